/*
 * Splits DXF text into tags of two lines each, keeping every tag's byte offsets, and converts
 * value lines to numbers. DxfTagReader::next first tries readPlainCode, which accepts the plain
 * right-aligned group codes most files use. For anything else it falls back to readLine and
 * parseCode. It then reads the value line and, when validating, checks numeric groups against the
 * valueKinds table with isDxfNumber. dxfReal tries plainDecimal's exact short-decimal division
 * before std::from_chars, and both dxfInteger and isDxfNumber build on it. Error messages are
 * built in out-of-line throwing functions so the reading path stays small.
 */
#include "DxfTags.h"

#include "DxfError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace qorvel {

namespace {

// No DXF line comes near this; a longer one is a damaged or foreign file.
constexpr std::size_t maxLineLength = 1 << 20;
// Group codes outside -5 to 1071 are rejected, and the valueKinds table is indexed by code minus
// -5.
constexpr int lowestCode = -5;
constexpr int highestCode = 1071;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A group code: blanks, an optional minus, at most six digits, blanks.
bool parseCode(std::string_view text, int& code)
{
    // The digit loop stops after six digits, so a seventh is left over and fails the end check.
    // "1234567" is rejected and " -12 " gives -12, while a line of only blanks or a lone minus
    // gives false.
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
    // Error messages show at most 40 bytes of the value and mark a cut with an ellipsis.
    constexpr std::size_t shownLength = 40;
    std::string s(value.substr(0, shownLength));
    if (value.size() > shownLength) s += "…";
    return "\"" + s + "\"";
}

enum class DxfValueKind { String, Real, Integer };

constexpr DxfValueKind valueKindOf(int code)
{
    // Codes in these ranges hold reals, and those in the next test hold integers. Every other
    // code, including those the reader rejects, counts as a string and is not checked.
    if ((code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239)
        || (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059))
        return DxfValueKind::Real;
    if ((code >= 60 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 299)
        || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429)
        || (code >= 440 && code <= 459) || (code >= 1060 && code <= 1071))
        return DxfValueKind::Integer;
    return DxfValueKind::String;
}

// Every tag asks: a table answers at once.
constexpr auto valueKinds = [] {
    std::array<DxfValueKind, highestCode - lowestCode + 1> kinds{};
    // Entry code - lowestCode holds that code's kind: code -5 is entry 0 and code 10 is entry 15.
    for (int code = lowestCode; code <= highestCode; ++code) kinds[static_cast<std::size_t>(code - lowestCode)] = valueKindOf(code);
    return kinds;
}();

// The first byte equal to c in [p, last), or last. Lines are a few bytes
// long: eight bytes at a time, with none of memchr's set-up.
const char* findByte(const char* p, const char* last, char c)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    // pattern holds c in every byte, so XOR leaves a zero byte exactly where the word matches c.
    // memcpy reads the eight bytes with no alignment demand, and fewer than eight remaining bytes
    // are scanned one at a time after the loop.
    const std::uint64_t pattern = ones * static_cast<unsigned char>(c);
    while (last - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t x = word ^ pattern;
        // Marks every byte of x that is zero; borrows mark only bytes above the first.
        const std::uint64_t zeros = (x - ones) & ~x & highs;
        if (zeros) {
            // On little-endian machines the first byte in memory is the lowest, so trailing zero
            // bits count the bytes before the match. Example: a match only at the third byte sets
            // bit 23, and 23 >> 3 = 2 is its offset. Big-endian machines count leading zeros
            // instead.
            if constexpr (std::endian::native == std::endian::little) return p + (std::countr_zero(zeros) >> 3);
            else return p + (std::countl_zero(zeros) >> 3);
        }
        p += 8;
    }
    while (p != last && *p != c) ++p;
    return p;
}

}  // namespace

// Only spaces and tabs are blanks; other whitespace stays.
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
        // Only the value is folded to capitals, so name must already be written in capitals to
        // match.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return true;
}

bool isDxfNumber(std::string_view value)
{
    value = trimBlanks(value);
    std::size_t i = 0;
    // At least one digit before or after the point is needed: ".5" and "5." pass, while "." and
    // "-" do not.
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < value.size() && isDigit(value[i])) ++i, ++digits;
    if (i < value.size() && value[i] == '.') {
        ++i;
        while (i < value.size() && isDigit(value[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    // With an exponent, the digit count says nothing of range, so the value is parsed and must be
    // finite: "1e400" fails.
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

namespace {

// "-123.4500" and the like, the way nearly every writer spells coordinates:
// with at most 15 digits the digits and the power of ten are exact doubles,
// so one division rounds as from_chars does.
std::optional<double> plainDecimal(std::string_view value)
{
    // Covers fractions of 0 to 15 digits, the most that plainDecimal accepts.
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    // Only a minus is taken as a sign here; dxfReal has already removed a plus.
    const bool negative = !value.empty() && value[0] == '-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = -1;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        // A second point, any non-digit or a sixteenth digit gives up, which leaves the value to
        // from_chars.
        if (!isDigit(c) || ++count > 15) return std::nullopt;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction >= 0) ++fraction;
    }
    if (count == 0) return std::nullopt;
    // Example: "-123.4500" gives digits 1234500 and fraction 4, so 1234500 / 1e4 = 123.45, which
    // is then negated. "7." has fraction 0 and divides by 1.
    const double magnitude = static_cast<double>(digits) / powers[std::max(fraction, 0)];
    return negative ? -magnitude : magnitude;
}

}  // namespace

double dxfReal(std::string_view value)
{
    value = trimBlanks(value);
    // from_chars accepts no plus sign, so one is dropped here.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    if (const std::optional<double> plain = plainDecimal(value)) return *plain;
    double result = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    // Unparsable or out-of-range text gives HUGE_VAL, which the finiteness test in isDxfNumber
    // rejects.
    if (error != std::errc()) return HUGE_VAL;
    return result;
}

std::int64_t dxfInteger(std::string_view value)
{
    double real = dxfReal(value);
    constexpr double limit = 9.0e18;
    // NaN and values outside ±9e18, including HUGE_VAL, give 0. Other values truncate toward zero:
    // "12.9" is 12 and "-3.7" is -3.
    if (!(real > -limit && real < limit)) return 0;
    return static_cast<std::int64_t>(real);
}

std::optional<std::uint64_t> dxfHandle(std::string_view value)
{
    value = trimBlanks(value);
    // At most 16 hex digits are allowed, so the handle fits 64 bits; empty text and trailing
    // characters give nullopt.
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
    // A UTF-8 byte order mark is skipped by starting reading past it.
    if (text_.substr(0, utf8Mark.size()) == utf8Mark) pos_ = utf8Mark.size();
    std::size_t firstEnd = text_.find_first_of("\r\n", pos_);
    // CR becomes the line ending only when the first line ends in a CR that is not followed by LF.
    // Otherwise LF is the ending, and readLine drops the CR of a CR LF pair. Text with no line
    // ending at all stays on LF.
    if (firstEnd != std::string_view::npos && text_[firstEnd] == '\r' && text_.substr(firstEnd + 1, 1) != "\n")
        lineEnd_ = '\r';
}

namespace {

[[noreturn, gnu::noinline]] void throwLongLine(std::size_t line, std::size_t length)
{
    // Marked noinline so the message-building code stays out of readLine and next.
    throw DxfError(line, "行が長すぎます（" + std::to_string(length) + " バイト）");
}

[[noreturn, gnu::noinline]] void throwBadCode(std::size_t line, std::string_view codeText)
{
    int code = 0;
    // Tells a code that is not a number from one out of range: "-7" parses, so it is reported as
    // out of range.
    if (!parseCode(codeText, code)) throw DxfError(line, "グループコードが数値ではありません: " + shown(trimBlanks(codeText)));
    throw DxfError(line, "グループコードが範囲外です: " + std::to_string(code));
}

[[noreturn, gnu::noinline]] void throwMissingValue(std::size_t line, int code)
{
    throw DxfError(line, "ファイルが途中で切れています（グループコード " + std::to_string(code) + " に値がありません）");
}

[[noreturn, gnu::noinline]] void throwBadNumber(std::size_t line, int code, std::string_view value)
{
    throw DxfError(line, "グループコード " + std::to_string(code) + " の値が数値ではありません: " + shown(value));
}

}  // namespace

// Every byte of a drawing passes here twice or more: kept small and inline,
// with the errors out of the way.
inline std::string_view DxfTagReader::readLine(std::size_t& lineEnd)
{
    const char* start = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    const char* p = findByte(start, last, lineEnd_);
    auto length = static_cast<std::size_t>(p - start);
    // lineEnd is one past the ending byte, or the text's end when the last line has no ending.
    lineEnd = pos_ + length + (p != last ? 1 : 0);
    if (length > maxLineLength) [[unlikely]]
        throwLongLine(line_, length);
    // In LF mode a CR before the LF is dropped, so "10\r\n" gives "10".
    if (lineEnd_ == '\n' && length > 0 && start[length - 1] == '\r') --length;
    return {start, length};
}

// The group code line as nearly every writer spells it: spaces, at most
// four digits, the line's end. Anything else takes the general way.
inline bool DxfTagReader::readPlainCode(int& code, std::size_t& lineEnd) const
{
    const char* p = text_.data() + pos_;
    const char* last = text_.data() + text_.size();
    // Three places, right-aligned ("  0", " 10", "330"): most writers' way.
    const std::size_t width = last - p >= 4 && p[3] == lineEnd_                                    ? 4
                              : last - p >= 5 && lineEnd_ == '\n' && p[3] == '\r' && p[4] == '\n' ? 5
                                                                                                  : 0;
    // Example: " 10\n" has width 4, with p[2] '0', p[1] '1' and p[0] a space, giving 10 and
    // lineEnd pos_ + 4; "  0\r\n" has width 5 and gives 0. Three digits reach at most 999, so this
    // branch needs no range check.
    if (width != 0 && isDigit(p[2])) {
        int value = p[2] - '0';
        if (isDigit(p[1])) {
            value += 10 * (p[1] - '0');
            if (isDigit(p[0])) value += 100 * (p[0] - '0');
            else if (p[0] != ' ') return false;
        } else if (p[1] != ' ' || p[0] != ' ') {
            return false;
        }
        code = value;
        lineEnd = pos_ + width;
        return true;
    }
    while (p != last && *p == ' ') ++p;
    // Otherwise the line may hold leading spaces, up to four digits, an optional CR in LF mode and
    // the ending. Tabs, a minus, trailing blanks or a fifth digit return false, so next uses
    // parseCode, which also builds the error.
    const char* digits = p;
    int value = 0;
    while (p != last && p - digits < 4 && static_cast<unsigned char>(*p - '0') < 10) value = value * 10 + (*p++ - '0');
    if (p == digits || p == last) return false;
    if (*p == '\r' && lineEnd_ == '\n' && p + 1 != last) ++p;
    // A code above 1071 is left to the general way, which rejects it with a message.
    if (*p != lineEnd_ || value > highestCode) return false;
    code = value;
    lineEnd = static_cast<std::size_t>(p + 1 - text_.data());
    return true;
}

bool DxfTagReader::next(DxfTag& tag)
{
    // With nothing left, false ends a caller's loop without any error.
    if (pos_ >= text_.size()) return false;
    tag.begin = pos_;
    tag.line = line_;
    std::size_t lineEnd = 0;
    int code = 0;
    if (!readPlainCode(code, lineEnd)) {
        std::string_view codeText = readLine(lineEnd);
        if (!parseCode(codeText, code) || code < lowestCode || code > highestCode) [[unlikely]]
            throwBadCode(line_, codeText);
    }
    // The code line must end in its own line ending and have at least one byte after it; text that
    // stops after the code line throws a missing-value error.
    if (lineEnd >= text_.size() || text_[lineEnd - 1] != lineEnd_) [[unlikely]]
        throwMissingValue(line_, code);
    pos_ = lineEnd;
    ++line_;
    tag.code = code;
    tag.valueBegin = pos_;
    tag.value = readLine(lineEnd);
    // Only numeric groups are checked. line_ has already moved to the value line, so a bad number
    // is reported at that line.
    if (validate_ && valueKinds[static_cast<std::size_t>(code - lowestCode)] != DxfValueKind::String &&
        !isDxfNumber(tag.value)) [[unlikely]]
        throwBadNumber(line_, code, tag.value);
    pos_ = lineEnd;
    tag.end = pos_;
    // Each tag moves line_ on by two, one for the code line and one for the value line.
    ++line_;
    return true;
}

}  // namespace qorvel
