#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// Rows of cells as the clipboard carries them: TAB between cells, CR LF after
// every row.
using TabRows = std::vector<std::vector<std::u16string>>;

// Appends a cell as written: quoted (inner quotes doubled) when it starts with a
// double quote or holds a TAB, CR or LF, so that reading gives it back; every
// other cell as it is, which is what other programs expect of plain text.
void appendTabTextCell(std::u16string& text, std::u16string_view cell);

// Lines split at LF outside quoted cells; a last line that is blank once the
// characters U+0000 to U+0020 are trimmed off is dropped; CR outside quoted
// cells is removed; cells split at TAB and unquoted. An empty line gives a row
// without cells.
TabRows readTabText(std::u16string_view text);

}  // namespace qorvel
