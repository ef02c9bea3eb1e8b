/*
 * Writes a register as CSV text and reads one back into a Register. formatRegisterCsv builds
 * UTF-16 text row by row, quoting fields through csvField, and converts it once to UTF-8 behind a
 * byte-order mark. parseRegister decodes the bytes with decodeText and picks the delimiter from
 * the first line. It then walks the records from splitRecords: each is checked for an unclosed
 * quote, split, skipped when all its fields are empty, and has CR removed before LF inside its
 * fields. The first record kept is the header, checked by checkHeader and divided into labels and
 * an optional fingerprint column; every later record must match its field count, and each error is
 * a RegisterError naming the record's starting line.
 */
#include "RegisterFile.h"

#include "FieldLabels.h"
#include "grid/DelimitedText.h"
#include "host/dxf/DxfTextCodec.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <set>

namespace qorvel {

namespace {

constexpr int kShiftJis = 932;

std::u16string csvField(std::u16string_view field)
{
    // A field with no comma, quote, CR or LF is written bare. Any other field is quoted and each
    // inner quote is doubled, so a"b becomes "a""b".
    if (field.find_first_of(u",\"\r\n") == std::u16string_view::npos) return std::u16string(field);
    std::u16string quoted = u"\"";
    for (const char16_t c : field) {
        quoted += c;
        if (c == u'"') quoted += u'"';
    }
    return quoted + u'"';
}

// Pairs bytes low byte first into UTF-16 units. An odd trailing byte is dropped, so 5 bytes give 2
// units.
std::u16string utf16Le(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

std::u16string decodeText(std::string_view bytes)
{
    // The UTF-16 mark is tested first. A UTF-8 mark is stripped and the rest must then be UTF-8.
    // Only unmarked text that fails as UTF-8 is tried as Shift-JIS, so a marked file that is not
    // UTF-8 throws.
    if (bytes.starts_with("\xFF\xFE")) return utf16Le(bytes.substr(2));
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    if (marked) bytes.remove_prefix(3);
    if (std::optional<std::u16string> text = fromUtf8(bytes)) return std::move(*text);
    if (!marked && isValidInCodePage(kShiftJis, bytes)) return codePageToUtf16(kShiftJis, bytes);
    throw RegisterError("UTF-8 でも Shift-JIS でもありません");
}

std::u16string withoutCarriageReturns(std::u16string field)
{
    std::u16string kept;
    kept.reserve(field.size());
    // Drops only a CR directly followed by LF, so CR LF line breaks inside a value become LF. A
    // lone CR, or one at the field's end, stays.
    for (std::size_t i = 0; i < field.size(); ++i)
        if (!(field[i] == u'\r' && i + 1 < field.size() && field[i + 1] == u'\n')) kept += field[i];
    return kept;
}

// A field that opens a quote and never closes it: a file cut short or broken.
bool hasUnclosedQuote(std::u16string_view record, char16_t delimiter)
{
    // A quote opens only at a field's start, that is the record's start or just after a delimiter
    // outside quotes; a quote in the middle of a bare field is plain text. Inside quotes, a
    // doubled quote is skipped as one literal character and any other quote closes the field.
    bool fieldStart = true;
    bool quoted = false;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char16_t c = record[i];
        if (quoted && c == u'"') {
            if (i + 1 < record.size() && record[i + 1] == u'"')
                ++i;
            else
                quoted = false;
        } else if (!quoted && fieldStart && c == u'"') {
            quoted = true;
        }
        // A new field starts after this character only if it was a delimiter outside quotes.
        fieldStart = !quoted && c == delimiter;
    }
    return quoted;
}

std::string lineText(int line) { return std::to_string(line) + " 行目: "; }

// A header cell names a fixed column or a label; two spellings of one label
// are one column twice.
void checkHeader(const std::vector<std::u16string>& header, int line)
{
    // The first cell must be the drawing column exactly. The other cells are compared by labelKey,
    // so two spellings with one key count as a repeat, and a cell whose key is empty is refused
    // with its 1-based column number.
    if (header.empty() || header.front() != kDrawingColumn)
        throw RegisterError(lineText(line) + "最初の列の見出しが「図面」ではありません");
    std::set<std::u16string> keys;
    for (std::size_t c = 1; c < header.size(); ++c) {
        const std::u16string key = labelKey(header[c]);
        if (key.empty()) throw RegisterError(lineText(line) + std::to_string(c + 1) + " 列目の見出しが空です");
        if (!keys.insert(key).second)
            throw RegisterError(lineText(line) + "見出し「" + toUtf8(header[c]) + "」が2つあります");
    }
}

}  // namespace

std::string formatRegisterCsv(const Register& table)
{
    std::u16string text;
    auto row = [&text](const std::vector<std::u16string_view>& fields) {
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k > 0) text += u',';
            text += csvField(fields[k]);
        }
        text += u"\r\n";
    };
    std::vector<std::u16string_view> header{kDrawingColumn};
    header.insert(header.end(), table.labels.begin(), table.labels.end());
    // The fingerprint column comes last, after the labels. A row without a fingerprint writes an
    // empty cell there, so every row has the header's width.
    if (table.hasFingerprints) header.push_back(kFingerprintColumn);
    row(header);
    for (const Register::Row& r : table.rows) {
        std::vector<std::u16string_view> fields{r.path};
        fields.insert(fields.end(), r.values.begin(), r.values.end());
        if (table.hasFingerprints) fields.push_back(r.fingerprint ? std::u16string_view(*r.fingerprint) : u"");
        row(fields);
    }
    // Every row, the header included, already ends in CR LF; the mark is put before the converted
    // text.
    return "\xEF\xBB\xBF" + toUtf8(text);
}

Register parseRegister(std::string_view bytes)
{
    const std::u16string text = decodeText(bytes);
    const std::u16string_view headerLine = std::u16string_view(text).substr(0, text.find(u'\n'));
    // Only the first line is searched for a tab. If it holds one, the whole file is split on tabs;
    // if not, on commas.
    const char16_t delimiter = headerLine.find(u'\t') != std::u16string_view::npos ? u'\t' : u',';

    Register table;
    std::vector<std::u16string> header;
    std::size_t fingerprintColumn = 0;
    int line = 1;
    for (std::u16string_view record : splitRecords<char16_t>(text, u'\n', delimiter)) {
        const int recordLine = line;
        // line counts physical lines, so a record whose quoted field holds two line breaks moves
        // it on by 3 and the next record still gets its true line number.
        line += 1 + static_cast<int>(std::count(record.begin(), record.end(), u'\n'));
        // With CR LF endings the CR stays on the record; it is cut before the quote check and the
        // split.
        if (record.ends_with(u'\r')) record.remove_suffix(1);
        if (hasUnclosedQuote(record, delimiter)) throw RegisterError(lineText(recordLine) + "引用符 (\") が閉じていません");
        std::vector<std::u16string> fields = splitDelimited<char16_t>(record, delimiter);
        // A blank line, or one of nothing but delimiters, is skipped, whether it comes before or
        // after the header.
        if (std::all_of(fields.begin(), fields.end(), [](const std::u16string& f) { return f.empty(); })) continue;
        for (std::u16string& field : fields) field = withoutCarriageReturns(std::move(field));
        if (header.empty()) {
            header = std::move(fields);
            checkHeader(header, recordLine);
            // The fingerprint column may stand anywhere after the first column and is not a label.
            // fingerprintColumn stays 0 when it is absent, since column 0 is always the drawing's.
            for (std::size_t c = 1; c < header.size(); ++c) {
                if (header[c] == kFingerprintColumn)
                    fingerprintColumn = c;
                else
                    table.labels.push_back(header[c]);
            }
            table.hasFingerprints = fingerprintColumn != 0;
            continue;
        }
        // Values line up with labels by position, so every row must have exactly the header's
        // field count.
        if (fields.size() != header.size())
            throw RegisterError(lineText(recordLine) + "欄の数 " + std::to_string(fields.size()) + " が見出しの " +
                                std::to_string(header.size()) + " と違います");
        if (fields.front().empty()) throw RegisterError(lineText(recordLine) + "図面のパスが空です");
        Register::Row& row = table.rows.emplace_back();
        row.line = recordLine;
        row.path = fields.front();
        for (std::size_t c = 1; c < fields.size(); ++c) {
            if (c == fingerprintColumn) {
                // An empty fingerprint cell leaves the optional empty, the same as a register with
                // no such column.
                if (!fields[c].empty()) row.fingerprint = fields[c];
            } else {
                row.values.push_back(fields[c]);
            }
        }
    }
    // A file with no records, or only empty ones, never sets a header and is refused.
    if (header.empty()) throw RegisterError("見出しの行がありません");
    return table;
}

}  // namespace qorvel
