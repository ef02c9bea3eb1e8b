#include "DxfCodePage.h"

#include "DxfTags.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace qorvel {

namespace {

// Those both ICU and Windows convert (ICU has no Johab, ANSI_1361).
constexpr std::array<int, 14> ansiCodePages{874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};
constexpr std::array<int, 13> dosCodePages{437, 850, 852, 855, 857, 860, 861, 863, 864, 865, 866, 869, 932};

template <std::size_t n>
bool listed(const std::array<int, n>& list, int codePage)
{
    return std::find(list.begin(), list.end(), codePage) != list.end();
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::optional<int> number(std::string_view digits)
{
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> dxfCodePage(std::string_view name)
{
    name = trimBlanks(name);
    if (startsWithIgnoringCase(name, "ANSI_")) {
        std::optional<int> codePage = number(name.substr(5));
        if (codePage && listed(ansiCodePages, *codePage)) return codePage;
    } else if (startsWithIgnoringCase(name, "DOS")) {
        std::optional<int> codePage = number(name.substr(3));
        if (codePage && listed(dosCodePages, *codePage)) return codePage;
    }
    return std::nullopt;
}

std::string dxfCodePageName(int codePage)
{
    return (listed(ansiCodePages, codePage) ? "ANSI_" : "DOS") + std::to_string(codePage);
}

}  // namespace qorvel
