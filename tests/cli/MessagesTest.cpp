/*
 * Tests how the command-line tool's messages are chosen and filled in. It picks Japanese or
 * English from the locale variables and keeps the message catalogue in step across both languages.
 * It places numbered arguments and writes coordinates at a precision taken from the drawing, with
 * at most three decimals.
 */
#include "cli/MessageCatalogue.h"
#include "cli/Messages.h"
#include "cli/TableList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

using namespace qorvel;

#ifndef _WIN32
// Cases here and beside compare the English messages; the tool's language
// follows the locale, which is fixed before any case runs. (On Windows the
// user's UI language decides: Wine's follows the locale it was started in.)
static const bool englishMessages = [] { return ::setenv("LC_ALL", "C.UTF-8", 1) == 0; }();
#endif

// The first set, non-empty value among LC_ALL, LC_MESSAGES and LANG decides the language. It gives
// Japanese only when its language part is exactly "ja", which is why "jam_JM" stays English.
TEST(Messages, LanguageOfTheLocaleThatDecides)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", Language::japanese},
        {nullptr, nullptr, "ja", Language::japanese},
        {nullptr, nullptr, "ja_JP.eucJP", Language::japanese},
        {nullptr, "ja_JP.UTF-8", "C.UTF-8", Language::japanese},
        {"C", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::english},  // LC_ALL decides
        {"", "", "ja_JP.UTF-8", Language::japanese},              // empty means unset
        {nullptr, nullptr, "en_US.UTF-8", Language::english},
        {nullptr, nullptr, "jam_JM", Language::english},
        {nullptr, nullptr, nullptr, Language::english},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-") << ' ' << (c.lang ? c.lang : "-");
}

// Entry k must carry id k, so that a message can be looked up by its position.
TEST(Messages, EveryEntryInItsPlaceWithTheSameArgumentsInBothLanguages)
{
    const auto catalogue = messageCatalogue();
    // The arguments are compared as sets, because a language may order them differently. With
    // {"1", "2", "a.dxf"}, the Japanese text puts a.dxf before the point, and the English text
    // puts it after.
    const std::regex argument(R"(\{[1-9]\})");
    for (std::size_t k = 0; k < catalogue.size(); ++k) {
        const CatalogueEntry& entry = catalogue[k];
        EXPECT_EQ(static_cast<std::size_t>(entry.id), k);
        EXPECT_FALSE(entry.english.empty()) << k;
        auto arguments = [&](std::string_view text) {
            std::set<std::string> found;
            const std::string s(text);
            for (auto it = std::sregex_iterator(s.begin(), s.end(), argument); it != std::sregex_iterator(); ++it)
                found.insert(it->str());
            return found;
        };
        EXPECT_EQ(arguments(entry.english), arguments(entry.japanese)) << k;
    }
}

TEST(Messages, ArgumentsTakeTheirPlacesInEachLanguage)
{
    EXPECT_EQ(message(Language::english, Message::noTableAround, {"1", "2", "a.dxf"}),
              "qorvel-table: no table around 1 2 in a.dxf: no cell of a table holds that point");
    EXPECT_EQ(message(Language::japanese, Message::noTableAround, {"1", "2", "a.dxf"}),
              "qorvel-table: a.dxf の 1 2 に表はありません: その点を含む表のセルがありません");
    // substr counts bytes: the three kanji take three bytes each in UTF-8, and the colon one more,
    // which makes ten.
    EXPECT_EQ(message(Language::japanese, Message::usage).substr(0, 10), "使い方:");
}

// A value is rounded to the decimals, and then trailing zeros and a bare point are dropped. A
// minus sign is never printed before a zero. For example, 4012.509999999992 becomes 4012.510 and
// then "4012.51", and -0.0004 becomes "0".
TEST(TableList, CoordinatesAtTheDrawingsPrecision)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {4012.509999999992, 3, "4012.51"}, {2e-15, 3, "0"},   {-2e-15, 3, "0"},       {-0.0, 3, "0"},
        {-0.0004, 3, "0"},                 {100.0, 3, "100"}, {12.3456, 2, "12.35"},  {-3.14159, 3, "-3.142"},
        {1234.5678, 0, "1235"},            {0.5004, 3, "0.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(coordinateText(c.value, c.decimals), c.expected) << c.value;
}

// No precision gives 3, and any other precision is held to the range 0 to 3.
TEST(TableList, DecimalsFromThePrecisionAtMostThree)
{
    EXPECT_EQ(listedDecimals(std::nullopt), 3);
    EXPECT_EQ(listedDecimals(8), 3);
    EXPECT_EQ(listedDecimals(2), 2);
    EXPECT_EQ(listedDecimals(0), 0);
    EXPECT_EQ(listedDecimals(-1), 0);
}
