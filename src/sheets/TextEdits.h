#pragma once

#include "SheetDrawing.h"

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// What writing a field does to the drawing's texts, text by text.
struct TextEdits {
    int changed = 0;
    std::vector<std::u16string> deleted;  // the strings of the texts taken away
    std::vector<std::u16string> created;  // the strings of the new texts
    // A text of a block's definition the change would touch, which the
    // write-back leaves as drawn: the change cannot be written.
    bool blockText = false;

    TextEdits& operator+=(const TextEdits& other);
};

// The texts that putting cell into the table's cell (col, row) changes,
// deletes and creates, as the write-back does it: line by line over the
// cell's texts, lines left over as new texts.
TextEdits textEditsOf(const SheetTable& table, int col, int row, std::u16string_view cell);

// "変更 1 件、削除 0 件、新規 1 件"
std::u16string editCounts(const TextEdits& edits);

}  // namespace qorvel
