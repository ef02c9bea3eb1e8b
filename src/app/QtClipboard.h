#pragma once

#include "grid/Clipboard.h"

namespace qorvel {

// The system clipboard through Qt, as plain Unicode text.
class QtClipboard : public Clipboard {
public:
    // Qt reports no failure when it cannot take the clipboard; reading the
    // text back tells whether it holds what was set.
    void setText(const std::u16string& text) override;
    std::u16string text() override;
};

}  // namespace qorvel
