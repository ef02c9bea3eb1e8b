#pragma once

// The file system side of a drawing: reading it whole, and writing it so that a
// failure never leaves a broken file behind.

#include <functional>
#include <string>
#include <string_view>

namespace qorvel {

using DxfSink = std::function<void(std::string_view)>;

// Throws DxfError when the file cannot be read or is absurdly large.
std::string readDxfFile(const std::string& path);
// Whether the file holds exactly these bytes; throws DxfError like readDxfFile.
bool fileHolds(const std::string& path, std::string_view bytes);

// Writes what produce emits to a temporary file beside path (beside the file a
// symbolic link path leads to: the link stays), flushes it to the disk, runs
// beforeReplace and renames it over that file. Throws HostSaveError
// (path, reason) and removes the temporary file when any step fails; what
// beforeReplace throws leaves the same way.
void writeFileAtomically(const std::string& path, const std::function<void(const DxfSink&)>& produce,
                         const std::function<void()>& beforeReplace = {});

// Keeps other programs from writing or replacing the file while held, where
// the platform can (Windows); elsewhere holds nothing. Throws HostSaveError
// when another program has the file open for writing.
class FileWriteHold {
public:
    explicit FileWriteHold(const std::string& path);
    ~FileWriteHold();
    FileWriteHold(const FileWriteHold&) = delete;
    FileWriteHold& operator=(const FileWriteHold&) = delete;
    // Lets go early: a file held so cannot be replaced, not even by us.
    void release();

private:
    void* handle_ = nullptr;
};

// The file a save of path replaces: path, or the file its symbolic link leads to.
std::string savedPath(const std::string& path);

// path with its extension replaced by ".bak", as CAD programs name backups.
std::string backupPath(const std::string& path);

// The file's name without its folders.
std::string fileName(const std::string& path);

}  // namespace qorvel
