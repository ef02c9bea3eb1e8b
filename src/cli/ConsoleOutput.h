#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace qorvel {

// A stream buffer that takes UTF-8 and hands it on as UTF-16, whole
// characters only: a character split between two writes waits for its rest.
// Bytes that are not UTF-8 become U+FFFD.
class Utf16StreamBuffer : public std::streambuf {
public:
    using Writer = std::function<void(std::u16string_view)>;
    explicit Utf16StreamBuffer(Writer write) : write_(std::move(write)) {}
    // Hands on what is left, a cut-off last character as U+FFFD.
    ~Utf16StreamBuffer() override;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    Writer write_;
    std::string pending_;
};

// Where standard output or standard error is a console window (Windows), the
// stream writes to it through the console's Unicode interface for as long as
// this object lives, so any character shows whatever the console's code page;
// redirected to a file or a pipe, and on other systems, it stays UTF-8 bytes.
class ConsoleOutput {
public:
    ConsoleOutput(std::ostream& stream, bool standardError);
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    std::ostream& stream_;
    std::streambuf* original_ = nullptr;
    std::unique_ptr<Utf16StreamBuffer> console_;
};

}  // namespace qorvel
