/*
 * Keeps an INI file as a list of lines, each with its own ending, so that reading or writing a
 * setting touches only the lines involved and bytes() otherwise gives back exactly what was
 * parsed. Anonymous helpers classify a line as a section header, a comment or a key line.
 * findSection gives a header's index and the end of its lines, findKey searches inside that span,
 * and value and setValue build on both. parseIniInteger reads integer settings from the text that
 * value returns.
 */
#include "IniDocument.h"

#include <algorithm>
#include <limits>

namespace qorvel {

namespace {

std::string_view trim(std::string_view s)
{
    // Only spaces, tabs, CR and LF count as blank; other whitespace stays part of the text.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Folds ASCII letters only, so bytes of other scripts must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The name of a "[section]" line, or nullopt for any other line.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    // "[ Qorvel ]" gives "Qorvel". Without a closing bracket the rest of the line is the name, and
    // "[]" gives an empty name.
    return trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

bool isComment(std::string_view line)
{
    line = trim(line);
    // Only a line whose first non-blank character is ';' is a comment.
    return !line.empty() && line.front() == ';';
}

// The key of a "key=value" line, or nullopt for any other line.
std::optional<std::string_view> keyName(std::string_view line)
{
    // A line without '=' is not a key line. The key is the trimmed text before the first '=', so
    // "a = b=c" has key "a".
    if (isComment(line) || sectionName(line)) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(line.substr(0, eq));
}

std::string oneLine(std::string_view value)
{
    std::string s(value);
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

}  // namespace

IniDocument IniDocument::parse(std::string_view bytes)
{
    IniDocument doc;
    bool endingSeen = false;
    // Splits at each LF. A CR is part of the ending only right before an LF, so a lone CR stays in
    // the content. Input ending in LF yields no extra empty line, and a last line without LF keeps
    // an empty ending, so bytes() reproduces the input.
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        Line line;
        if (lf == std::string_view::npos) {
            line.content = std::string(bytes);
            bytes = {};
        } else {
            const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
            line.content = std::string(bytes.substr(0, crlf ? lf - 1 : lf));
            line.ending = crlf ? "\r\n" : "\n";
            bytes.remove_prefix(lf + 1);
            // The first line break seen sets newline_ for lines added later; a file with none
            // keeps the "\r\n" default.
            if (!endingSeen) doc.newline_ = line.ending;
            endingSeen = true;
        }
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

std::optional<IniDocument::Span> IniDocument::findSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].content);
        if (!name || !sameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !sectionName(lines_[end].content)) ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::findKey(const Span& span, std::string_view key) const
{
    // Starts after the header. Together with findSection stopping at the first match, only the
    // first key of that name in the first section of that name is found.
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = keyName(lines_[i].content);
        if (name && sameName(*name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const auto span = findSection(section);
    if (!span) return std::nullopt;
    const auto at = findKey(*span, key);
    if (!at) return std::nullopt;
    const std::string_view line = lines_[*at].content;
    // The value is everything after the first '=', trimmed.
    std::string_view v = trim(line.substr(line.find('=') + 1));
    // One pair of matching quotes is removed: "\"a b\"" gives a b, while "\"a'" and a lone quote
    // stay as they are.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string text = oneLine(value);
    auto span = findSection(section);
    if (span) {
        if (const auto at = findKey(*span, key)) {
            std::string& line = lines_[*at].content;
            // Keeps the line up to and including '=', with the key's spelling and any spaces
            // before '=', and replaces the rest. Setting 584 on "Width = 10" gives "Width =584";
            // the line's ending is kept.
            line = line.substr(0, line.find('=') + 1) + text;
            return;
        }
    }
    // A last line without an ending gets newline_, or the added line would run on from it.
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newline_;
    if (!span) {
        lines_.push_back(Line{std::string("[").append(section).append("]"), newline_});
        // A new section's span holds only its header, so the key goes right after it.
        span = Span{lines_.size() - 1, lines_.size()};
    }
    // After the section's last line that is not blank, so blank lines that
    // separate it from the next section stay where they are.
    std::size_t at = span->end;
    while (at > span->header + 1 && trim(lines_[at - 1].content).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::string(key) + "=" + text, newline_});
}

std::string IniDocument::bytes() const
{
    std::string out;
    for (const Line& line : lines_) out += line.content + line.ending;
    return out;
}

std::optional<std::int32_t> parseIniInteger(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Needs a digit after "0x": "0x" alone is read as decimal and fails on 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) text.remove_prefix(2);
    // A lone sign or empty text is unreadable. Blanks around the number are too, since any
    // character that is not a digit fails the loop below.
    if (text.empty()) return std::nullopt;
    const unsigned base = hex ? 16 : 10;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f') digit = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F') digit = unsigned(c - 'A' + 10);
        else return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit, so long input stops before the 64-bit sum could overflow.
        if (magnitude > 0xFFFFFFFFull) return std::nullopt;
    }
    std::int64_t v;
    if (hex) {
        // Eight hex digits name the 32 bits, as "0xFFFFFFFF" for -1.
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    } else {
        v = static_cast<std::int64_t>(magnitude);
        // Decimal allows up to 2147483647, or 2147483648 when negative, so "-2147483648" reads as
        // the lowest int32 while "2147483648" fails.
        if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + (negative ? 1 : 0)) return std::nullopt;
    }
    // The sign applies to hex as well: "-0x1" gives -1.
    return static_cast<std::int32_t>(negative ? -v : v);
}

}  // namespace qorvel
