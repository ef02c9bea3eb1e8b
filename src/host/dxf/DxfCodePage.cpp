/*
 * Maps code page names as DXF headers and users write them to Windows code page numbers, and back
 * again. Names are trimmed and upper-cased, then tried as "ANSI_", "DOS" or "ISO8859-" followed by
 * a listed number, then against a few fixed names. dxfCodePageName reverses the mapping and
 * prefers the ANSI form.
 */
#include "DxfCodePage.h"

#include "DxfTags.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace qorvel {

namespace {

constexpr std::array<int, 15> ansiCodePages{874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361};
// 932 is in both lists: "DOS932" is accepted when reading, but writing gives "ANSI_932" because
// the ANSI list is checked first.
constexpr std::array<int, 13> dosCodePages{437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 866, 869, 932};
constexpr int asciiCodePage = 20127;
// ISO8859-5, for example, gives 28590 + 5 = 28595.
constexpr int iso8859CodePages = 28590;  // + n for ISO8859-n
constexpr std::array<int, 10> isoParts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int macintoshCodePage = 10000;

struct NamedPage {
    std::string_view name;
    int codePage;
};
constexpr std::array<NamedPage, 7> namedPages{{
    {"ASCII", asciiCodePage},
    {"MACINTOSH", macintoshCodePage},
    {"BIG5", 950},
    {"GB2312", 936},
    {"KSC5601", 949},
    {"JOHAB", 1361},
    {"UTF8", utf8CodePage},
}};

template <std::size_t n>
bool listed(const std::array<int, n>& list, int codePage)
{
    return std::find(list.begin(), list.end(), codePage) != list.end();
}

// Only ASCII letters change; bytes beyond ASCII pass through as they are.
std::string capitals(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The whole rest of the name has to be the number: "ANSI_932x" and an empty remainder both give
// none.
std::optional<int> number(std::string_view digits)
{
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The number after prefix when name starts with it and it is listed.
template <std::size_t n>
std::optional<int> numbered(std::string_view name, std::string_view prefix, const std::array<int, n>& list)
{
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::optional<int> codePage = number(name.substr(prefix.size()));
    if (codePage && listed(list, *codePage)) return codePage;
    return std::nullopt;
}

}  // namespace

std::optional<int> dxfCodePage(std::string_view name)
{
    // Example: " ansi_1252 " becomes "ANSI_1252", and its tail 1252 is in the ANSI list.
    const std::string upper = capitals(trimBlanks(name));
    if (auto codePage = numbered(upper, "ANSI_", ansiCodePages)) return codePage;
    if (auto codePage = numbered(upper, "DOS", dosCodePages)) return codePage;
    if (auto part = numbered(upper, "ISO8859-", isoParts)) return iso8859CodePages + *part;
    for (const NamedPage& page : namedPages)
        if (upper == page.name) return page.codePage;
    return std::nullopt;
}

std::optional<int> namedCodePage(std::string_view name)
{
    // The hyphenated spelling is accepted only here; "UTF8" reaches utf8CodePage through
    // dxfCodePage, so both give 0.
    if (capitals(trimBlanks(name)) == "UTF-8") return utf8CodePage;
    return dxfCodePage(name);
}

std::string dxfCodePageName(int codePage)
{
    if (codePage == utf8CodePage) return "UTF-8";
    if (codePage == asciiCodePage) return "ASCII";
    if (codePage == macintoshCodePage) return "MACINTOSH";
    // The range test matches parts 1 to 10, the same ones dxfCodePage accepts.
    if (codePage > iso8859CodePages && codePage <= iso8859CodePages + 10)
        return "ISO8859-" + std::to_string(codePage - iso8859CodePages);
    // Any other number gets "DOS" unless it is in the ANSI list: 850 gives "DOS850".
    return (listed(ansiCodePages, codePage) ? "ANSI_" : "DOS") + std::to_string(codePage);
}

}  // namespace qorvel
