/*
 * Reads drawing files whole and writes them through a temporary file that is renamed over the
 * target. openForReading opens the file, rejects non-regular files (outside Windows) and files
 * over 1 GiB, and rewinds. readDxfFile reads into one string, splitting files of 8 MiB or more
 * between the calling thread and a second one that uses positional reads. fileHolds compares a
 * file with bytes one megabyte at a time. writeFileAtomically resolves a symbolic link through
 * savedPath, writes and flushes the temporary file, runs beforeReplace and renames; on Windows a
 * FileWriteHold must be released before that rename can succeed.
 */
#include "DxfFile.h"

#include "DxfError.h"
#include "host/HostError.h"

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <algorithm>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qorvel {

namespace {

// 1 GiB, the largest file openForReading accepts.
constexpr long long maxFileSize = 1LL << 30;

std::string lastError()
{
    // Reads errno, so it must be called before any other call can change it.
    return std::strerror(errno);
}

#ifdef _WIN32
std::wstring widePath(const std::string& path)
{
    // The first call measures the UTF-16 length and the second converts. The path is taken to be
    // UTF-8.
    int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    return wide;
}

std::FILE* openFile(const std::string& path, const wchar_t* mode)
{
    return _wfopen(widePath(path).c_str(), mode);
}
#endif

struct FileCloser {
    // Lets unique_ptr close the file on every way out, thrown errors included.
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

namespace {

using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// The file opened for reading, and its size.
std::pair<OpenFile, long long> openForReading(const std::string& path)
{
#ifdef _WIN32
    OpenFile file(openFile(path, L"rb"));
#else
    OpenFile file(std::fopen(path.c_str(), "rb"));
#endif
    if (!file) throw DxfError("ファイルを開けません: " + path + "（" + lastError() + "）");
#ifndef _WIN32
    struct stat info {};
    // Checks the descriptor already opened, so directories and devices are refused before their
    // size is read.
    if (::fstat(::fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        throw DxfError("ファイルではありません: " + path);
#endif
    if (std::fseek(file.get(), 0, SEEK_END) != 0) throw DxfError("ファイルを読めません: " + path + "（" + lastError() + "）");
#ifdef _WIN32
    long long size = _ftelli64(file.get());  // long has 32 bits on Windows
#else
    long long size = std::ftell(file.get());
#endif
    if (size < 0) throw DxfError("ファイルを読めません: " + path + "（" + lastError() + "）");
    if (size > maxFileSize) throw DxfError("ファイルが大きすぎます: " + path + "（" + std::to_string(size) + " バイト）");
    // Rewinds so that fileHolds's sequential freads start at the first byte.
    std::rewind(file.get());
    return {std::move(file), size};
}

// A large drawing's text in pages of 2 MB where the system offers them:
// thousands fewer page faults.
void preferLargePages(char* data, std::size_t size)
{
#ifdef __linux__
    constexpr std::size_t large = std::size_t(2) << 20;
    if (size < 4 * large) return;
    // Rounds the start up, and the end down, to 2 MiB boundaries, so only whole large pages inside
    // the buffer are advised. With data at 0x10000100 and 10 MiB, this covers 0x10200000 to
    // 0x10A00000, which is 8 MiB. Buffers under 8 MiB are left alone.
    const auto first = (reinterpret_cast<std::uintptr_t>(data) + large - 1) & ~(large - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(large - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// Reads bytes from the file's offset on; false when a read fails (errno
// tells) or the file ends first (errno 0).
bool readAt(std::FILE* file, char* bytes, std::size_t count, std::size_t offset)
{
    // Cleared so that a read cut short by end of file reports errno 0 rather than a stale error.
    errno = 0;
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
#else
    // pread leaves the shared file position alone, so both threads can read through one descriptor
    // at once.
    const int descriptor = ::fileno(file);
    while (count > 0) {
        const ssize_t got = ::pread(descriptor, bytes, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        // End of file before count bytes were read: the file shrank since its size was taken.
        if (got == 0) errno = 0;
        if (got <= 0) return false;
        bytes += got;
        offset += static_cast<std::size_t>(got);
        count -= static_cast<std::size_t>(got);
    }
    return true;
#endif
}

// From here on a drawing's second half is read on a second thread: its
// pages are faulted in and filled meanwhile.
constexpr std::size_t readInTwoFrom = std::size_t(8) << 20;

}  // namespace

std::string readDxfFile(const std::string& path)
{
    auto [file, size] = openForReading(path);
    // clang 14 cannot capture a structured binding: the threads share the handle itself.
    std::FILE* const handle = file.get();
    std::string content;
    content.reserve(static_cast<std::size_t>(size));
    // Advised after reserve and before resize, so the zero fill that resize writes is the first
    // touch of the pages.
    preferLargePages(content.data(), static_cast<std::size_t>(size));
    content.resize(static_cast<std::size_t>(size));
    std::size_t half = content.size();
#ifndef _WIN32
    // Only outside Windows, where readAt uses pread. The Windows readAt seeks the shared stream.
    if (content.size() >= readInTwoFrom) half = content.size() / 2;
#endif
    // True by default, so a file read in one piece passes the later check.
    bool laterRead = true;
    int laterError = 0;
    std::jthread later;
    if (half < content.size()) {
        try {
            later = std::jthread([&] {
                laterRead = readAt(handle, content.data() + half, content.size() - half, half);
                laterError = errno;
            });
        } catch (const std::system_error&) {
            // When no thread can be started, the whole file is read on this thread.
            half = content.size();
        }
    }
    const bool firstRead = readAt(handle, content.data(), half, 0);
    // errno is per thread, so each side records its own error right after its read.
    const int firstError = errno;
    if (later.joinable()) later.join();
    if (!firstRead || !laterRead) {
        // The first half's error wins when both reads failed.
        errno = firstRead ? laterError : firstError;
        throw DxfError("ファイルを読めません: " + path + "（" + (errno == 0 ? "読む間に短くなりました" : lastError()) + "）");
    }
    return content;
}

bool fileHolds(const std::string& path, std::string_view bytes)
{
    auto [file, size] = openForReading(path);
    // A size mismatch answers false without reading the file.
    if (static_cast<unsigned long long>(size) != bytes.size()) return false;
    // A piece at a time: a second copy of a large drawing is not needed to compare.
    constexpr std::size_t piece = 1 << 20;
    std::unique_ptr<char[]> buffer(new char[piece]);
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t want = std::min(piece, bytes.size() - done);
        // A short read here, after the sizes matched, means the file changed or failed, and it is
        // reported as an error.
        if (std::fread(buffer.get(), 1, want, file.get()) != want)
            throw DxfError("ファイルを読めません: " + path + "（" + lastError() + "）");
        if (std::memcmp(buffer.get(), bytes.data() + done, want) != 0) return false;
        done += want;
    }
    return true;
}

std::string backupPath(const std::string& path)
{
    // Slashes and backslashes both separate folders, and a dot counts only after the last one. So
    // "a/b.dxf" gives "a/b.bak", while "v.2/plan" gives "v.2/plan.bak".
    std::size_t slash = path.find_last_of("/\\");
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".bak";
    return path.substr(0, dot) + ".bak";
}

std::string fileName(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string savedPath(const std::string& path)
{
    // The path's bytes are taken as UTF-8 so non-ASCII names resolve.
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    // A path that is not a link, or cannot be examined, is returned as is.
    if (!std::filesystem::is_symlink(file, error)) return path;
    // canonical follows the whole chain of links to the final file.
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    if (error) return path;  // a link to nowhere: writing there tells
    const std::u8string utf8 = target.u8string();
    return std::string(utf8.begin(), utf8.end());
}

#ifdef _WIN32

FileWriteHold::FileWriteHold(const std::string& path)
{
    // Readers are welcome; writers, and programs that save by renaming over
    // the file, are kept out.
    HANDLE file = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION)
            throw HostSaveError(path, "ほかのプログラムが書き込み中です");
        return;  // not there or not ours to hold: the save itself will tell
    }
    // handle_ stays null when nothing could be held, and release then does nothing.
    handle_ = file;
}

FileWriteHold::~FileWriteHold() { release(); }

void FileWriteHold::release()
{
    // Safe to call twice: the handle is nulled after closing, and the destructor calls this again.
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
}

void writeFileAtomically(const std::string& path, const std::function<void(const DxfSink&)>& produce,
                         const std::function<void()>& beforeReplace)
{
    const std::string target = savedPath(path);
    // The process id keeps two running instances from sharing a temporary name beside the target.
    std::string temporary = target + ".qorvel-" + std::to_string(GetCurrentProcessId()) + ".tmp";
    std::FILE* file = openFile(temporary, L"wb");
    if (!file) throw HostSaveError(path, "一時ファイルを作れません: " + lastError());
    bool failed = false;
    // failed latches at the first short write, and the bytes produced after that are dropped.
    produce([&](std::string_view bytes) {
        if (!failed && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) failed = true;
    });
    // errno is taken right after the writes, before fflush and fclose can overwrite it.
    std::string reason = lastError();
    if (std::fflush(file) != 0 || std::ferror(file)) failed = true;
    if (std::fclose(file) != 0) failed = true;
    if (failed) {
        _wremove(widePath(temporary).c_str());
        throw HostSaveError(path, "書き込めません: " + reason);
    }
    if (beforeReplace) {
        try {
            beforeReplace();
        } catch (...) {
            _wremove(widePath(temporary).c_str());
            throw;
        }
    }
    // Replaces an existing target. With write-through, the call returns only after the move has
    // been flushed to disk.
    if (!MoveFileExW(widePath(temporary).c_str(), widePath(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        _wremove(widePath(temporary).c_str());
        throw HostSaveError(path, "ファイルを置き換えられません（エラー " + std::to_string(GetLastError()) + "）");
    }
}

#else

FileWriteHold::FileWriteHold(const std::string&) {}
FileWriteHold::~FileWriteHold() = default;
void FileWriteHold::release() {}

void writeFileAtomically(const std::string& path, const std::function<void(const DxfSink&)>& produce,
                         const std::function<void()>& beforeReplace)
{
    const std::string target = savedPath(path);
    // mkstemp fills in the Xs and creates the file exclusively, so an existing file is never
    // reused.
    std::string temporary = target + ".qorvel-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw HostSaveError(path, "一時ファイルを作れません: " + lastError());
    struct stat original {};
    // The replacement keeps the permission bits of the file it replaces. A new file gets 0644.
    if (::stat(target.c_str(), &original) == 0) ::fchmod(fd, original.st_mode & 07777);
    else ::fchmod(fd, 0644);

    std::string reason;
    auto fail = [&](const std::string& what) {
        // Only the first failure's reason is kept. Later steps check reason and skip their work.
        if (reason.empty()) reason = what + ": " + lastError();
    };
    constexpr std::size_t chunk = 1 << 16;
    std::string pending;
    pending.reserve(chunk);
    // Writes all of pending, retrying interrupted and partial writes. pending is cleared even
    // after a failure, so no bytes pile up.
    auto flush = [&] {
        std::size_t done = 0;
        while (reason.empty() && done < pending.size()) {
            ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) fail("書き込めません");
            else done += static_cast<std::size_t>(n);
        }
        pending.clear();
    };
    produce([&](std::string_view bytes) {
        // Output is grouped into writes of up to 64 KiB. With 60 KiB pending and a 10 KiB piece,
        // the 60 KiB are written first and the piece then starts a new buffer. A piece over 64 KiB
        // is written by itself.
        if (pending.size() + bytes.size() > chunk) flush();
        if (bytes.size() > chunk) {
            pending.assign(bytes);
            flush();
        } else {
            pending.append(bytes);
        }
    });
    flush();
    // The data reach the disk before the rename can make them the file.
    if (reason.empty() && ::fsync(fd) != 0) fail("ディスクに書き出せません");
    // The descriptor is closed on every path, even after a failure.
    if (::close(fd) != 0) fail("書き込めません");
    if (reason.empty() && beforeReplace) {
        try {
            beforeReplace();
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    // rename replaces the target in one step within the same directory, so readers see either the
    // old file or the new one.
    if (reason.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) fail("ファイルを置き換えられません");
    if (!reason.empty()) {
        ::unlink(temporary.c_str());
        throw HostSaveError(path, reason);
    }
}

#endif

}  // namespace qorvel
