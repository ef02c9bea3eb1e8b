/*
 * Parses tab-separated text into rows of cells and writes rows back as such text. TsvReader walks
 * the string once, keeping a position and a line counter. read takes cells until a row end.
 * readCell reads plain text up to a TAB or row end. readQuotedCell undoes quote doubling and turns
 * embedded line breaks into LF, counting lines for its error messages. formatTsv leaves each
 * cell's quoting to appendTabTextCell.
 */
#include "Tsv.h"

#include "grid/TabText.h"

namespace qorvel {

namespace {

class TsvReader {
public:
    explicit TsvReader(std::u16string_view text) : text_(text) {}

    TsvRows read()
    {
        TsvRows rows;
        // Empty text gives no rows, and a row end at the very end leaves pos_ at the end, so no
        // empty row follows.
        while (pos_ < text_.size()) {
            std::vector<std::u16string> row;
            bool rowEnded = false;
            while (!rowEnded) {
                row.push_back(readCell());
                if (pos_ >= text_.size()) break;
                if (text_[pos_] == u'\t') {
                    ++pos_;
                } else {
                    skipRowEnd();
                    rowEnded = true;
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    bool atRowEnd() const
    {
        // A lone CR outside quotes is not a row end and stays in the cell's text.
        return text_[pos_] == u'\n' || (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n');
    }

    void skipRowEnd()
    {
        pos_ += text_[pos_] == u'\r' ? 2 : 1;
        ++line_;
    }

    std::u16string readCell()
    {
        if (pos_ < text_.size() && text_[pos_] == u'"') return readQuotedCell();
        std::u16string cell;
        while (pos_ < text_.size() && text_[pos_] != u'\t' && !atRowEnd()) cell += text_[pos_++];
        return cell;
    }

    std::u16string readQuotedCell()
    {
        // The error for an unclosed quote names the line where the cell opened, not where the text
        // ran out.
        const int openedAt = line_;
        ++pos_;
        std::u16string cell;
        for (;;) {
            if (pos_ >= text_.size())
                throw TsvError("line " + std::to_string(openedAt) + ": a quoted cell is never closed");
            const char16_t ch = text_[pos_++];
            if (ch == u'"') {
                // A doubled quote inside the quotes stands for one quote: "a""b" reads as a"b.
                if (pos_ < text_.size() && text_[pos_] == u'"') {
                    cell += u'"';
                    ++pos_;
                    continue;
                }
                break;
            }
            if (ch == u'\r' || ch == u'\n') {
                // CR LF and a lone CR break the line as LF does.
                if (ch == u'\r' && pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
                ++line_;
                cell += u'\n';
                continue;
            }
            cell += ch;
        }
        if (pos_ < text_.size() && text_[pos_] != u'\t' && !atRowEnd())
            throw TsvError("line " + std::to_string(line_) + ": text after the closing quote of a cell");
        return cell;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::u16string formatTsv(const TsvRows& rows)
{
    std::u16string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += u'\t';
            appendTabTextCell(out, row[c]);
        }
        // The last row also gets CR LF, which parseTsv takes as ending that row without adding
        // another.
        out += u"\r\n";
    }
    return out;
}

TsvRows parseTsv(std::u16string_view text) { return TsvReader(text).read(); }

}  // namespace qorvel
