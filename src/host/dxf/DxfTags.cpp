#include "DxfTags.h"

#include "DxfError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace qorvel {

namespace {

// No DXF line comes near this; a longer one is a damaged or foreign file.
constexpr std::size_t maxLineLength = 1 << 20;
constexpr int lowestCode = -5;
constexpr int highestCode = 1071;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A group code: blanks, an optional minus, at most six digits, blanks.
bool parseCode(std::string_view text, int& code)
{
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = i < n && text[i] == '-';
    if (negative) ++i;
    std::size_t first = i;
    int value = 0;
    while (i < n && isDigit(text[i]) && i - first < 6) value = value * 10 + (text[i++] - '0');
    if (i == first) return false;
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i != n) return false;
    code = negative ? -value : value;
    return true;
}

std::string shown(std::string_view value)
{
    constexpr std::size_t shownLength = 40;
    std::string s(value.substr(0, shownLength));
    if (value.size() > shownLength) s += "…";
    return "\"" + s + "\"";
}

}  // namespace

DxfValueKind dxfValueKind(int code)
{
    if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239)
        || (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
        return DxfValueKind::Real;
    if ((code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 299)
        || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429)
        || (code >= 440 && code <= 459) || (code >= 1060 && code <= 1071))
        return DxfValueKind::Integer;
    return DxfValueKind::String;
}

std::string_view trimBlanks(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    return value;
}

bool isName(std::string_view value, std::string_view name)
{
    value = trimBlanks(value);
    if (value.size() != name.size()) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return true;
}

bool isDxfNumber(std::string_view value)
{
    value = trimBlanks(value);
    std::size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < value.size() && isDigit(value[i])) ++i, ++digits;
    if (i < value.size() && value[i] == '.') {
        ++i;
        while (i < value.size() && isDigit(value[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
        ++i;
        if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < value.size() && isDigit(value[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
        return i == value.size() && std::isfinite(dxfReal(value));
    }
    // Hundreds of digits overflow a double: a damaged value, not a drawing's.
    return i == value.size() && digits <= 300;
}

double dxfReal(std::string_view value)
{
    value = trimBlanks(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double result = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc()) return HUGE_VAL;
    return result;
}

std::int64_t dxfInteger(std::string_view value)
{
    double real = dxfReal(value);
    constexpr double limit = 9.0e18;
    if (!(real > -limit && real < limit)) return 0;
    return static_cast<std::int64_t>(real);
}

std::optional<std::uint64_t> dxfHandle(std::string_view value)
{
    value = trimBlanks(value);
    if (value.empty() || value.size() > 16) return std::nullopt;
    std::uint64_t handle = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), handle, 16);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return handle;
}

DxfTagReader::DxfTagReader(std::string_view text, std::size_t firstLine, bool validate)
    : text_(text), line_(firstLine), validate_(validate)
{
    constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
    if (text_.substr(0, utf8Mark.size()) == utf8Mark) pos_ = utf8Mark.size();
    std::size_t firstEnd = text_.find_first_of("\r\n", pos_);
    if (firstEnd != std::string_view::npos && text_[firstEnd] == '\r' && text_.substr(firstEnd + 1, 1) != "\n")
        lineEnd_ = '\r';
}

std::string_view DxfTagReader::readLine(std::size_t& lineEnd)
{
    // Lines are a few bytes long: a plain loop beats memchr's set-up.
    const char* start = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    const char* p = start;
    const char ending = lineEnd_;
    while (p != last && *p != ending) ++p;
    auto length = static_cast<std::size_t>(p - start);
    lineEnd = pos_ + length + (p != last ? 1 : 0);
    if (length > maxLineLength) throw DxfError(line_, "行が長すぎます（" + std::to_string(length) + " バイト）");
    if (ending == '\n' && length > 0 && start[length - 1] == '\r') --length;
    return {start, length};
}

bool DxfTagReader::next(DxfTag& tag)
{
    if (pos_ >= text_.size()) return false;
    tag.begin = pos_;
    tag.line = line_;
    std::size_t lineEnd = 0;
    std::string_view codeText = readLine(lineEnd);
    int code = 0;
    if (!parseCode(codeText, code))
        throw DxfError(line_, "グループコードが数値ではありません: " + shown(trimBlanks(codeText)));
    if (code < lowestCode || code > highestCode)
        throw DxfError(line_, "グループコードが範囲外です: " + std::to_string(code));
    if (lineEnd >= text_.size() || text_[lineEnd - 1] != lineEnd_)
        throw DxfError(line_, "ファイルが途中で切れています（グループコード " + std::to_string(code) + " に値がありません）");
    pos_ = lineEnd;
    ++line_;
    tag.code = code;
    tag.valueBegin = pos_;
    tag.value = readLine(lineEnd);
    if (validate_ && dxfValueKind(code) != DxfValueKind::String && !isDxfNumber(tag.value))
        throw DxfError(line_, "グループコード " + std::to_string(code) + " の値が数値ではありません: " + shown(tag.value));
    pos_ = lineEnd;
    tag.end = pos_;
    ++line_;
    return true;
}

}  // namespace qorvel
