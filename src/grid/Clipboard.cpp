/*
 * Retries a clipboard write on ClipboardError, waiting through an injectable function after each
 * failed try.
 */
#include "Clipboard.h"

#include <thread>

namespace qorvel {

void blockingWait(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

bool putClipboardText(Clipboard& clipboard, const std::u16string& text, std::uint32_t attempts,
                      const ClipboardWait& wait)
{
    while (attempts > 0) {
        try {
            clipboard.setText(text);
            break;
        } catch (const ClipboardError&) {
            --attempts;
            wait(kClipboardRetryWait);
        }
    }
    // A success breaks out with attempts still above zero; attempts of 0 at the start gives false
    // without trying.
    return attempts > 0;
}

}  // namespace qorvel
