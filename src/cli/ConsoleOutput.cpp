/*
 * Turns UTF-8 stream output into UTF-16 for a Windows console. Utf16StreamBuffer holds bytes until
 * they form whole characters, converts them leniently and passes them to a writer, flushing at
 * 4096 pending bytes or on sync. On Windows, when the handle is a console, ConsoleOutput swaps
 * that buffer into the stream for its lifetime and restores the old buffer afterwards.
 */
#include "ConsoleOutput.h"

#include "unicode/Utf8.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

namespace qorvel {

namespace {

// Where the last character of the bytes begins, when it lacks bytes still to come.
std::size_t incompleteTail(const std::string& bytes)
{
    const std::size_t size = bytes.size();
    // Three steps back are enough: a UTF-8 character is at most four bytes, so at most three can
    // be missing.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = (byte & 0xE0) == 0xC0 ? 2 : (byte & 0xF0) == 0xE0 ? 3 : (byte & 0xF8) == 0xF0 ? 4 : 1;
        // Ending "E3 81": 0x81 is a continuation byte, 0xE3 begins a three-byte character but only
        // two are present, so it returns size - 2.
        return length > back ? size - back : size;
    }
    // Only continuation bytes in the last three: the lenient decoder deals with them.
    return size;
}

constexpr std::size_t kFlushAt = 4096;

}  // namespace

Utf16StreamBuffer::~Utf16StreamBuffer()
{
    sync();
    // What sync held back is the start of an unfinished character; it goes out now, decoded
    // leniently.
    if (!pending_.empty()) write_(fromUtf8Lenient(pending_));
}

Utf16StreamBuffer::int_type Utf16StreamBuffer::overflow(int_type ch)
{
    // EOF is not a character; returning not_eof tells the stream the call succeeded.
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    const char byte = traits_type::to_char_type(ch);
    xsputn(&byte, 1);
    return ch;
}

std::streamsize Utf16StreamBuffer::xsputn(const char* bytes, std::streamsize count)
{
    pending_.append(bytes, static_cast<std::size_t>(count));
    if (pending_.size() >= kFlushAt) sync();
    return count;
}

int Utf16StreamBuffer::sync()
{
    const std::size_t whole = incompleteTail(pending_);
    // Everything pending begins an unfinished character: nothing to write yet.
    if (whole == 0) return 0;
    write_(fromUtf8Lenient(std::string_view(pending_).substr(0, whole)));
    pending_.erase(0, whole);
    return 0;
}

#ifdef _WIN32

namespace {

void writeConsole(HANDLE console, std::u16string_view text)
{
    while (!text.empty()) {
        DWORD written = 0;
        // At most 16384 UTF-16 units per call; a failed call or a zero count stops the loop, so it
        // never spins.
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), 16384));
        if (!WriteConsoleW(console, text.data(), count, &written, nullptr) || written == 0) return;
        text.remove_prefix(written);
    }
}

}  // namespace

ConsoleOutput::ConsoleOutput(std::ostream& stream, bool standardError) : stream_(stream)
{
    HANDLE handle = GetStdHandle(standardError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Only a console answers GetConsoleMode; files and pipes take the bytes.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return;
    // Flushed first, so bytes already buffered go out through the old buffer before the swap.
    stream.flush();
    console_ = std::make_unique<Utf16StreamBuffer>([handle](std::u16string_view text) { writeConsole(handle, text); });
    original_ = stream.rdbuf(console_.get());
}

#else

// Elsewhere the stream is left unchanged and the destructor does nothing.
ConsoleOutput::ConsoleOutput(std::ostream& stream, bool) : stream_(stream) {}

#endif

ConsoleOutput::~ConsoleOutput()
{
    if (!console_) return;
    stream_.flush();
    stream_.rdbuf(original_);
}

}  // namespace qorvel
