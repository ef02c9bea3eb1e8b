#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// The register's fixed columns: the drawing's path first, its fingerprint last.
inline constexpr std::u16string_view kDrawingColumn = u"図面";
inline constexpr std::u16string_view kFingerprintColumn = u"図面の版";

// A register file that cannot be used; the message (UTF-8) says why and where.
class RegisterError : public std::runtime_error {
public:
    explicit RegisterError(const std::string& message) : std::runtime_error(message) {}
};

// One table of drawings: a row per drawing, a column per field label.
struct Register {
    struct Row {
        std::u16string path;  // as written: relative to the register's folder
        std::vector<std::u16string> values;  // one per label
        std::optional<std::u16string> fingerprint;  // none without the column, or an empty cell
        int line = 0;  // where the row starts in the file, from 1
    };

    std::vector<std::u16string> labels;
    bool hasFingerprints = false;
    std::vector<Row> rows;
};

// The file as Excel's "CSV UTF-8" writes it: a byte-order mark, commas, CR LF
// after every row, a field with a comma, a quote or a line break in quotes
// (its inner quotes doubled), the lines of a value kept inside its field.
std::string formatRegisterCsv(const Register& table);

// Reads what formatRegisterCsv writes and what spreadsheets save from it:
// UTF-8 with or without the mark, Shift-JIS (a file that is not UTF-8),
// UTF-16 with its mark; commas, or tabs when the header row holds one; CR LF
// or LF; fields quoted or not. Rows of empty fields are skipped. Throws
// RegisterError for text in no such encoding, a header without "図面" first, an
// empty or repeated header, and a row whose field count is not the header's.
Register parseRegister(std::string_view bytes);

}  // namespace qorvel
