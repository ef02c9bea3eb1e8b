#pragma once

#include <string>

namespace qorvel {

enum class WidthTarget { half, full };

// The operating system's width mapping (LCMapStringW on Windows; elsewhere our
// own mapping that gives the same result). Returns false, the text unchanged,
// when the system reports a failure.
bool systemWidthMap(std::u16string& text, WidthTarget target);

}  // namespace qorvel
