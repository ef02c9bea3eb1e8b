#pragma once

#include <stdexcept>
#include <string>

namespace qorvel {

// A host operation that failed; the text (UTF-8) is the host's own where it gave one.
class HostError : public std::runtime_error {
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

// The user cancelled picking on screen; the selection set is as it was.
class HostPickCancelled : public HostError {
public:
    HostPickCancelled() : HostError("pick cancelled") {}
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

}  // namespace qorvel
