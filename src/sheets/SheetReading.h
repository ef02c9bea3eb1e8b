#pragma once

#include "FieldLabels.h"
#include "SheetDrawing.h"
#include "SheetFields.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

// What the register learns of one drawing: its fields and fingerprint, or
// why it could not be read.
struct SheetReading {
    std::string error;  // UTF-8; empty when the drawing was read
    std::string fingerprint;
    SheetFields fields;
    // Its strings read better in this code page than in the one in use, as
    // doubt says (DxfTextCodec::doubt).
    std::optional<int> likelyCodePage;
    std::string doubt;

    // The value of a label's field; empty where the drawing lacks it.
    std::u16string value(const std::u16string& label) const;
};

// How drawings are opened and read.
struct SheetOptions {
    DxfEncoding encoding;       // --codepage, --encoding
    bool allAttributes = false;         // every block reference's attributes, not only title blocks'
};

// The fields of an open drawing.
SheetReading readSheet(const SheetDrawing& drawing, const FieldLabels& labels, bool allAttributes);
// Opens the drawing and reads it; a drawing that cannot be read gives its error.
SheetReading readSheet(const std::filesystem::path& path, const FieldLabels& labels, const SheetOptions& options);

// Each drawing read, on every core.
std::vector<SheetReading> readSheets(const std::vector<std::filesystem::path>& paths, const FieldLabels& labels,
                                     const SheetOptions& options);

}  // namespace qorvel
