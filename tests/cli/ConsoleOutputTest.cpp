/*
 * Tests Utf16StreamBuffer, a stream buffer that takes the UTF-8 bytes an ostream writes, turns
 * them into UTF-16 and hands them on to a callback. It hands on only whole characters. Bytes that
 * are not UTF-8, and a character left unfinished when the buffer ends, become U+FFFD.
 */
#include "cli/ConsoleOutput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace qorvel;

namespace {

// What a console receives from the stream when the pieces are written one
// after another with a flush after each.
std::vector<std::u16string> consoleWrites(const std::vector<std::string>& pieces)
{
    std::vector<std::u16string> writes;
    {
        // The inner block ends the buffer before writes is returned, so text handed on at its
        // destruction is counted too, such as the U+FFFD for a cut-off character.
        Utf16StreamBuffer buffer([&writes](std::u16string_view text) { writes.emplace_back(text); });
        std::ostream stream(&buffer);
        for (const std::string& piece : pieces) stream << piece << std::flush;
    }
    return writes;
}

}  // namespace

// A character split across flushes is held back until its last byte comes. For example, "ZAM\xE5"
// flushed gives only "ZAM", and "\x8F\xAF\n" then gives "可\n".
TEST(ConsoleOutput, HandsOnWholeCharactersOnly)
{
    const std::string zamKa = "ZAM\xE5\x8F\xAF";  // "ZAM可"
    const std::string yoshi = "\xF0\xA0\xAE\xB7";  // U+20BB7, outside the BMP
    const struct {
        const char* name;
        std::vector<std::string> pieces;
        std::vector<std::u16string> writes;
    } cases[] = {
        {"whole", {zamKa + "\r\n"}, {u"ZAM可\r\n"}},
        {"a character split after its first byte", {"ZAM\xE5", "\x8F\xAF\n"}, {u"ZAM", u"可\n"}},
        {"split after its second byte", {"\xE5\x8F", "\xAF"}, {u"可"}},
        {"a surrogate pair split in three", {yoshi.substr(0, 1), yoshi.substr(1, 2), yoshi.substr(3) + "!"}, {u"\U00020BB7!"}},
        {"bytes that are not UTF-8", {"a\xFF" "b"}, {u"a\uFFFDb"}},
        {"a cut-off character at the end", {"a\xE5\x8F"}, {u"a", u"\uFFFD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(consoleWrites(c.pieces), c.writes);
    }
}

// 3000 characters of three bytes each make 9000 bytes, more than one buffer's worth, so a flush
// inside the buffer must not cut a character.
TEST(ConsoleOutput, LongTextReachesTheConsoleWhole)
{
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "\xE8\xA1\xA8";  // 表, across the buffer's flush size
    std::u16string received;
    {
        Utf16StreamBuffer buffer([&received](std::u16string_view piece) { received += piece; });
        // The stream is never flushed, so whatever is still buffered has to be handed on by the
        // time the buffer is gone.
        std::ostream(&buffer) << text;
    }
    EXPECT_EQ(received, std::u16string(3000, u'表'));
}
