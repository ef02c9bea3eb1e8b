/*
 * Checks the eight table routines that convert kana, digits, letters or symbols between half and
 * full width using paired tables, each taking an optional PendingEvents to poll while it works.
 * pairByPair applies the pairs one after another as a plain reference, and a random test over
 * characters drawn from the tables demands the single-pass routines give the same text. Other
 * tests pin table entries and edge cases, a symbol round trip, and how polling is driven by time.
 */
#include "text/zenHanUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace qorvel;

namespace {

using Routine = void (*)(std::u16string&, PendingEvents*);

// Binds a routine to the tables it must follow: entry i of from becomes entry i of to.
struct TableRoutine {
    const char* name;
    Routine routine;
    std::span<const std::u16string_view> from;
    std::span<const std::u16string_view> to;
};

// Built once and kept static, since alphabet and the random test both walk it.
const std::vector<TableRoutine>& tableRoutines()
{
    static const std::vector<TableRoutine> routines{
        {"hanKanaToZen", hanKanaToZen, hanKanaTbl, zenKanaTbl},
        {"hanDigitToZen", hanDigitToZen, hanDigitTbl, zenDigitTbl},
        {"hanAlphaToZen", hanAlphaToZen, hanAlphaTbl, zenAlphaTbl},
        {"hanSymbolToZen", hanSymbolToZen, hanSymbolTbl, zenSymbolTbl},
        {"zenKanaToHan", zenKanaToHan, zenKanaTbl, hanKanaTbl},
        {"zenDigitToHan", zenDigitToHan, zenDigitTbl, hanDigitTbl},
        {"zenAlphaToHan", zenAlphaToHan, zenAlphaTbl, hanAlphaTbl},
        {"zenSymbolToHan", zenSymbolToHan, zenSymbolTbl, hanSymbolTbl},
    };
    return routines;
}

// The conversion word for word: for each pair in table order, every
// occurrence left to right, the inserted text skipped.
std::u16string pairByPair(std::u16string text, const TableRoutine& table)
{
    // Each pass works on the output of the pairs before it, so later pairs may match text earlier
    // ones produced; in hanKanaToZen, ﾊﾟ at entry 21 becomes パ before the single ﾊ among entries
    // 26 to 81 could become ハ.
    for (std::size_t i = 0; i < table.from.size(); ++i) {
        std::u16string next;
        std::size_t from = 0;
        for (std::size_t found = text.find(table.from[i]); found != std::u16string::npos;
             found = text.find(table.from[i], from)) {
            next.append(text, from, found - from);
            next.append(table.to[i]);
            // Searching resumes after the match in the old text, so the same pair never searches
            // its own inserted text.
            from = found + table.from[i].size();
        }
        next.append(text, from);
        text = std::move(next);
    }
    return text;
}

// Every unit of every table, its code point neighbours, the sound marks in
// all their forms and a few characters no table lists.
std::vector<char16_t> alphabet()
{
    // Extra units: the sound marks in half-width, spacing and combining forms, characters the edge
    // cases keep unchanged, a tab and a kanji no table lists.
    std::set<char16_t> units{u'ﾞ', u'ﾟ', u'゛', u'゜', 0x3099, 0x309A, u'ヶ', u'・', u'ヰ', u'漢', u'\t', u'＼', u'＂'};
    for (const TableRoutine& table : tableRoutines()) {
        for (const auto half : {table.from, table.to}) {
            for (const std::u16string_view entry : half) {
                for (const char16_t unit : entry) {
                    units.insert(unit);
                    // Neighbours one code unit away add near misses of every entry; the set drops
                    // duplicates and keeps units sorted.
                    units.insert(static_cast<char16_t>(unit - 1));
                    units.insert(static_cast<char16_t>(unit + 1));
                }
            }
        }
    }
    return {units.begin(), units.end()};
}

std::u16string run(Routine routine, std::u16string text)
{
    routine(text, nullptr);
    return text;
}

}  // namespace

TEST(TableRoutines, OnePassEqualsPairByPairOnRandomTexts)
{
    const std::vector<char16_t> units = alphabet();
    // A fixed seed makes a reported sample number reproduce the same text.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<std::size_t> pick(0, units.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int sample = 0; sample < 20000; ++sample) {
        std::u16string text;
        // Lengths 0 to 24 include the empty text; each sample then goes through all eight
        // routines.
        for (int n = length(random); n > 0; --n) text.push_back(units[pick(random)]);
        for (const TableRoutine& table : tableRoutines()) {
            // ASSERT stops at the first mismatch, reporting routine and sample.
            ASSERT_EQ(run(table.routine, text), pairByPair(text, table)) << table.name << " sample " << sample;
        }
    }
}

TEST(TableRoutines, TablesHaveTheirSizesAndRuns)
{
    EXPECT_EQ(zenKanaTbl[0], u"ヴ");
    EXPECT_EQ(hanKanaTbl[0], u"ｳﾞ");
    EXPECT_EQ(hanKanaTbl[21], u"ﾊﾟ");
    // Entries 26 through 81 are 56 single units rising by one from U+FF66, so entry 26 + k is
    // U+FF66 + k.
    for (std::size_t i = 26; i < 82; ++i)
        EXPECT_EQ(hanKanaTbl[i], std::u16string(1, static_cast<char16_t>(0xFF66 + (i - 26)))) << i;
    EXPECT_EQ(zenKanaTbl[82], u"「");
    EXPECT_EQ(hanKanaTbl[83], u"｣");
    for (std::size_t i = 0; i < 52; ++i) {
        // The first 26 entries are capitals and the next 26 small letters, 0x20 above in both
        // ASCII and full width: i = 27 gives offset 0x21, b and ｂ.
        const auto offset = static_cast<char16_t>(i < 26 ? i : i - 26 + 0x20);
        EXPECT_EQ(hanAlphaTbl[i], std::u16string(1, static_cast<char16_t>(u'A' + offset)));
        EXPECT_EQ(zenAlphaTbl[i], std::u16string(1, static_cast<char16_t>(u'Ａ' + offset)));
    }
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(zenDigitTbl[i], std::u16string(1, static_cast<char16_t>(u'０' + i)));
    const std::u16string typographic[] = {u"\u201D", u"\u2019", u"\u3000", u"\u2018", u"\uFFE5"};
    const std::size_t at[] = {1, 6, 7, 27, 32};
    // Index 32 pairs U+FFE5 in zenSymbolTbl with the backslash in hanSymbolTbl.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(zenSymbolTbl[at[k]], typographic[k]);
    EXPECT_EQ(hanSymbolTbl[32], u"\\");
}

struct Case {
    const char* what;
    Routine routine;
    std::u16string input;
    std::u16string expected;
};

class TableRoutineCase : public testing::TestWithParam<Case> {};

TEST_P(TableRoutineCase, Converts)
{
    EXPECT_EQ(run(GetParam().routine, GetParam().input), GetParam().expected) << GetParam().what;
}

// Unlike the system map, hanKanaToZen leaves the mark after a letter with no voiced form
// half-width (ｱﾞ gives アﾞ, not ア plus U+3099), hanSymbolToZen turns the backslash into U+FFE5, and
// each digit or letter routine touches only its own class.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, TableRoutineCase,
    testing::Values(
        Case{"voiced and semi-voiced pairs", hanKanaToZen, u"ｶﾞｷﾞﾊﾟ", u"ガギパ"},
        Case{"vu", hanKanaToZen, u"ｳﾞ", u"ヴ"},
        Case{"a mark after a letter without voiced form stays", hanKanaToZen, u"ｱﾞ", u"アﾞ"},
        Case{"lone marks and half-width punctuation stay", hanKanaToZen, u"ﾞﾟ｡､･", u"ﾞﾟ｡､･"},
        Case{"corner brackets", hanKanaToZen, u"｢ｶﾀｶﾅ｣", u"「カタカナ」"},
        Case{"voiced letter splits in two", zenKanaToHan, u"ガ", u"ｶﾞ"},
        Case{"ヶ ・ ヰ ヱ ヵ stay", zenKanaToHan, u"ヶ・ヰヱヵ", u"ヶ・ヰヱヵ"},
        Case{"hiragana stays", zenKanaToHan, u"がぱ", u"がぱ"},
        Case{"typographic symbols to ASCII", zenSymbolToHan, u"\u3000\u201D\u2019\u2018\uFFE5", u" \"'`\\"},
        Case{"＼ and ＂ stay", zenSymbolToHan, u"＼＂＇｀", u"＼＂＇｀"},
        Case{"backslash becomes the yen sign", hanSymbolToZen, u"\\ ", u"\uFFE5\u3000"},
        Case{"digits only", zenDigitToHan, u"１２３ＡＢ！ｱ", u"123ＡＢ！ｱ"},
        Case{"digits only, other way", hanDigitToZen, u"12ab!", u"１２ab!"},
        Case{"letters both cases", hanAlphaToZen, u"aZ1", u"ａＺ1"},
        Case{"letters only", zenAlphaToHan, u"ａＺ１", u"aZ１"},
        Case{"empty stays empty", zenSymbolToHan, u"", u""}));

TEST(TableRoutines, HalfWidthSymbolsComeBackUnchanged)
{
    std::u16string symbols;
    // All half-width symbol entries in one text test the whole table at once; EXPECT_NE shows the
    // first conversion changed it before the reverse brings it back.
    for (const std::u16string_view entry : hanSymbolTbl) symbols += entry;
    std::u16string text = symbols;
    hanSymbolToZen(text);
    EXPECT_NE(text, symbols);
    zenSymbolToHan(text);
    EXPECT_EQ(text, symbols);
}

TEST(TableRoutines, EventsArePolledButRunOnlyByTime)
{
    using namespace std::chrono;
    steady_clock::time_point now{};
    int rounds = 0;
    PendingEvents events([&] { ++rounds; }, [&] { return now; });
    std::u16string text = u"ｶﾞ";
    // After the first call the text is ガ with nothing left to convert, yet each call still polls;
    // at a frozen clock 100 polls run nothing.
    for (int i = 0; i < 100; ++i) hanKanaToZen(text, &events);
    EXPECT_EQ(rounds, 0);
    now += PendingEvents::kInterval;
    hanKanaToZen(text, &events);
    // Advancing exactly kInterval lets one poll run the callback, and the next poll at the same
    // time does not.
    EXPECT_EQ(rounds, 1);
    hanKanaToZen(text, &events);
    EXPECT_EQ(rounds, 1);
}
