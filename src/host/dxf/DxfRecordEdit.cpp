/*
 * Edits a DXF text by recording changes against the original text and applying them all in one
 * pass when result is called. Tag positions come from the tag reader, so every tag passed in must
 * be read from the same text that the edit holds. New tags copy the line ending and code padding
 * of a neighbouring tag. result sorts the changes by start and drops any that begins inside one
 * already applied.
 */
#include "DxfRecordEdit.h"

#include "host/HostError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qorvel {

std::string dxfRealText(double value)
{
    // NaN and infinities cannot be written and are refused.
    if (!std::isfinite(value)) throw HostError("座標が有限の数ではありません");
    char text[64];
    // to_chars writes the shortest form that reads back the same value; ".0" is added before any
    // exponent when there is no point, so 3 becomes "3.0" and 1e+20 becomes "1.0e+20".
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string result(text, end);
    std::size_t exponent = result.find('e');
    if (result.find('.') == std::string::npos)
        result.insert(exponent == std::string::npos ? result.size() : exponent, ".0");
    return result;
}

std::vector<DxfTag> recordTags(std::string_view unitText)
{
    std::vector<DxfTag> tags;
    readRecordTags(unitText, tags);
    return tags;
}

void readRecordTags(std::string_view unitText, std::vector<DxfTag>& tags)
{
    tags.clear();
    DxfTagReader reader(unitText, 1, false);
    DxfTag tag;
    while (reader.next(tag)) {
        // Stops at the second code-0 tag, so only the first record is read; a leading code-0 tag
        // is kept.
        if (tag.code == 0 && !tags.empty()) break;
        tags.push_back(tag);
    }
}

void DxfRecordEdit::replaceValue(const DxfTag& tag, std::string_view value)
{
    // Only the value's span is replaced; the code line and the line ending stay.
    changes_.push_back({tag.valueBegin, tag.valueEnd(), std::string(value)});
}

std::string_view DxfRecordEdit::lineEnding(const DxfTag& tag) const
{
    // The code line runs up to the value and includes its ending, which is read as CRLF, CR, or
    // else LF.
    std::string_view codeLine = text_.substr(tag.begin, tag.valueBegin - tag.begin);
    return codeLine.size() >= 2 && codeLine.substr(codeLine.size() - 2) == "\r\n" ? "\r\n"
           : !codeLine.empty() && codeLine.back() == '\r'                         ? "\r"
                                                                                 : "\n";
}

std::string DxfRecordEdit::tagText(const DxfTag& like, int code, std::string_view value) const
{
    const std::string_view ending = lineEnding(like);
    char codeText[16];
    // A code line starting with a space is taken as right-aligned in three columns, like " 10",
    // and the new code is padded the same way.
    std::snprintf(codeText, sizeof codeText, text_.substr(like.begin, 1) == " " ? "%3d" : "%d", code);
    std::string text = codeText;
    text += ending;
    text += value;
    text += ending;
    return text;
}

void DxfRecordEdit::insertAfter(const DxfTag& tag, int code, std::string_view value)
{
    std::string inserted = tagText(tag, code, value);
    const std::string_view ending = lineEnding(tag);
    std::string_view valueLine = text_.substr(tag.valueBegin, tag.end - tag.valueBegin);
    // The last line of a file may lack its ending; the new tag then starts on a line of its own.
    if (valueLine.empty() || valueLine.back() != ending.back()) inserted.insert(0, ending);
    changes_.push_back({tag.end, tag.end, std::move(inserted)});
}

void DxfRecordEdit::insertBefore(const DxfTag& tag, int code, std::string_view value)
{
    // Inserted at the tag's start, so it lands before the tag's code line.
    changes_.push_back({tag.begin, tag.begin, tagText(tag, code, value)});
}

void DxfRecordEdit::remove(std::size_t begin, std::size_t end)
{
    changes_.push_back({begin, end, {}});
}

std::string DxfRecordEdit::result() const
{
    std::vector<Change> changes = changes_;
    // The stable sort keeps the call order among changes that start at the same place, so two
    // inserts there come out in that order.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.begin < b.begin; });
    std::string out;
    out.reserve(text_.size() + 64);
    std::size_t pos = 0;
    for (const Change& change : changes) {
        // A change that starts before the end of one already applied is dropped; a zero-length
        // insert at that end still applies.
        if (change.begin < pos) continue;
        out.append(text_.substr(pos, change.begin - pos));
        out += change.replacement;
        pos = change.end;
    }
    // The text after the last change is copied unchanged.
    out.append(text_.substr(pos));
    return out;
}

}  // namespace qorvel
