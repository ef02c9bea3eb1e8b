#pragma once

// The code pages a drawing names in $DWGCODEPAGE ("ANSI_932", "DOS850"), and
// the one assumed for drawings before R2007 that name none: Japanese CAD
// programs write R12 in Shift-JIS without saying so.

#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

constexpr int defaultUndeclaredCodePage = 932;

// The Windows code page a name stands for, in any letter case; none for a
// name that is not one of the code pages DXF files use.
std::optional<int> dxfCodePage(std::string_view name);

// The name DXF files use for a code page dxfCodePage knows: 932 -> "ANSI_932".
std::string dxfCodePageName(int codePage);

}  // namespace qorvel
