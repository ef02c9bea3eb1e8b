#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorvel {

// A host operation that failed; the text (UTF-8) is the host's own where it gave one.
class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

// The drawing holds something the host refuses to read (a block that
// inserts itself); the text names it for the user.
class HostDrawingRefused : public HostError {
public:
    using HostError::HostError;
};

// The CAD program's automation class is not registered: the program is not
// installed here.
class HostNotRegistered : public HostError {
public:
    using HostError::HostError;
};

// The user cancelled picking on screen; the selection set is as it was.
class HostPickCancelled : public HostError {
public:
    HostPickCancelled() : HostError("pick cancelled") {}
};

// An operation this host does not offer at all.
class HostUnsupported : public HostError {
public:
    using HostError::HostError;
};

// A string holds bytes the drawing's code page does not define; writing it
// would lose them, so it keeps them and is not changed.
class HostUnwritableString : public HostError {
public:
    using HostError::HostError;
};

// The drawing's strings read better in another code page than the one it is
// read in: a string beyond ASCII written now would be in the wrong one.
// Nothing is changed.
class HostContradictedCodePage : public HostError {
public:
    using HostError::HostError;
};

// Saving the drawing failed; the edits stay in memory.
class HostSaveError : public HostError {
public:
    HostSaveError(std::string path, std::string reason)
        : HostError(path + " (" + reason + ")"), path_(std::move(path)), reason_(std::move(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// Another program changed the drawing's file since it was read, in entities
// the edits touch (by their object ids): nothing was saved.
class HostDrawingChanged : public HostSaveError {
public:
    HostDrawingChanged(std::string path, std::vector<std::int32_t> ids)
        : HostSaveError(std::move(path), "ほかのプログラムが変更しました"), ids_(std::move(ids)) {}
    const std::vector<std::int32_t>& ids() const { return ids_; }

private:
    std::vector<std::int32_t> ids_;
};

}  // namespace qorvel
