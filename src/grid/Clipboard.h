#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace qorvel {

// The clipboard's own kind of failure: it cannot be opened, read or written,
// typically because another program holds it. The text (UTF-8) is for the user.
class ClipboardError : public std::runtime_error {
public:
    explicit ClipboardError(const std::string& message) : std::runtime_error(message) {}
};

// Plain Unicode text on the system clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Throws ClipboardError when the text could not be placed.
    virtual void setText(const std::u16string& text) = 0;
    // Empty when the clipboard holds no text; throws ClipboardError when it
    // cannot be read.
    virtual std::u16string text() = 0;
};

// How the retries wait; the program blocks, tests only count.
using ClipboardWait = std::function<void(std::chrono::milliseconds)>;
void blockingWait(std::chrono::milliseconds duration);

inline constexpr std::chrono::milliseconds kClipboardRetryWait{250};

// Tries up to `attempts` times, waiting after every busy try, the last one
// included. Only ClipboardError is retried; any other failure passes through.
// True when the text was placed.
bool putClipboardText(Clipboard& clipboard, const std::u16string& text, std::uint32_t attempts,
                      const ClipboardWait& wait = blockingWait);

}  // namespace qorvel
