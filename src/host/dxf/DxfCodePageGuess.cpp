#include "DxfCodePageGuess.h"

#include "DxfCodePage.h"
#include "DxfTextCodec.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace qorvel {

namespace {

// What a character says about the reading. Half-width katakana are common
// in runs of their own, as Japanese drawings write them; right beside a
// double-byte character they are unlikely, and beside an ASCII letter or
// bracket, or alone, plain: that is what another code page's pairs (whose
// second bytes run from 0x40) and lone signs ("30°") become in Shift-JIS.
enum class Kind { Common, Plain, Unlikely, HalfKana };

struct Character {
    Kind kind;
    bool doubleByte;
    char ascii = 0;  // the character when ASCII
};

bool isTrailLikeAscii(char c)
{
    return (c >= '@' && c <= '~') && !(c >= '0' && c <= '9');
}

Kind halfKanaKind(const std::vector<Character>& characters, std::size_t i)
{
    const Character* before = i > 0 ? &characters[i - 1] : nullptr;
    const Character* after = i + 1 < characters.size() ? &characters[i + 1] : nullptr;
    if ((before && before->doubleByte) || (after && after->doubleByte)) return Kind::Unlikely;
    if ((before && isTrailLikeAscii(before->ascii)) || (after && isTrailLikeAscii(after->ascii))) return Kind::Plain;
    const bool inRun = (before && before->kind == Kind::HalfKana) || (after && after->kind == Kind::HalfKana);
    return inRun ? Kind::Common : Kind::Plain;
}

constexpr double unlikelyWeight = -1;
constexpr double undefinedWeight = -3;

bool inRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// The Asian code pages: the kind of a single byte (lead == 0) or of a pair,
// by the layout of the code page's own character set, which orders the
// everyday characters first.
Kind shiftJisKind(unsigned char lead, unsigned char trail)
{
    if (lead == 0) return inRange(trail, 0xA1, 0xDF) ? Kind::HalfKana : Kind::Plain;
    if (lead == 0x81 || lead == 0x82 || lead == 0x87) return Kind::Common;  // symbols, kana, ①, ㎜
    if (lead == 0x83) return trail <= 0x96 ? Kind::Common : Kind::Plain;       // katakana, then Greek
    if (lead == 0x84) return Kind::Plain;                                       // Cyrillic, box drawing
    if ((lead == 0x88 && trail >= 0x9F) || inRange(lead, 0x89, 0x97) || (lead == 0x98 && trail <= 0x72))
        return Kind::Common;                                                    // JIS level 1
    if (inRange(lead, 0x98, 0x9F) || inRange(lead, 0xE0, 0xEA)) return Kind::Plain;  // JIS level 2
    return Kind::Unlikely;  // vendor extensions, user-defined
}

Kind gbkKind(unsigned char lead, unsigned char trail)
{
    if (lead == 0) return Kind::Plain;
    if (trail >= 0xA1) {
        if (lead == 0xA1 || lead == 0xA3) return Kind::Common;   // punctuation, full-width ASCII
        if (inRange(lead, 0xA2, 0xA9)) return Kind::Plain;        // numbers, kana, Greek, Cyrillic, pinyin
        if (inRange(lead, 0xB0, 0xD7)) return Kind::Common;       // GB2312 level 1
        if (inRange(lead, 0xD8, 0xF7)) return Kind::Plain;        // GB2312 level 2
        return Kind::Unlikely;                                    // user-defined
    }
    if (lead == 0xA8 || lead == 0xA9) return Kind::Plain;        // GBK symbols
    return Kind::Unlikely;                                        // GBK's added ideographs, user-defined
}

Kind big5Kind(unsigned char lead, unsigned char trail)
{
    if (lead == 0) return Kind::Plain;
    if (inRange(lead, 0xA1, 0xA3)) return Kind::Common;                              // symbols
    if (inRange(lead, 0xA4, 0xC5) || (lead == 0xC6 && trail <= 0x7E)) return Kind::Common;  // frequent hanzi
    if (inRange(lead, 0xC6, 0xF9)) return Kind::Plain;                               // less frequent hanzi
    return Kind::Unlikely;                                                           // user-defined
}

Kind koreanKind(unsigned char lead, unsigned char trail)
{
    if (lead == 0) return Kind::Plain;
    if (trail >= 0xA1) {
        if (lead == 0xA1 || lead == 0xA3) return Kind::Common;  // punctuation, full-width ASCII
        if (inRange(lead, 0xA2, 0xAF)) return Kind::Plain;      // symbols, jamo, kana, Cyrillic
        if (inRange(lead, 0xB0, 0xC8)) return Kind::Common;     // the 2350 everyday hangul
        if (inRange(lead, 0xCA, 0xFD)) return Kind::Plain;      // hanja
        return Kind::Unlikely;                                  // user-defined
    }
    return Kind::Unlikely;  // Unified Hangul Code's rare syllables
}

struct DoubleBytePage {
    int codePage;
    Kind (*kind)(unsigned char lead, unsigned char trail);
    bool (*isLead)(unsigned char b);
    bool (*isTrail)(unsigned char b);
};

const std::array<DoubleBytePage, 4> doubleBytePages{{
    {932, shiftJisKind, [](unsigned char b) { return inRange(b, 0x81, 0x9F) || inRange(b, 0xE0, 0xFC); },
     [](unsigned char b) { return inRange(b, 0x40, 0x7E) || inRange(b, 0x80, 0xFC); }},
    {936, gbkKind, [](unsigned char b) { return inRange(b, 0x81, 0xFE); },
     [](unsigned char b) { return inRange(b, 0x40, 0x7E) || inRange(b, 0x80, 0xFE); }},
    {950, big5Kind, [](unsigned char b) { return inRange(b, 0x81, 0xFE); },
     [](unsigned char b) { return inRange(b, 0x40, 0x7E) || inRange(b, 0xA1, 0xFE); }},
    {949, koreanKind, [](unsigned char b) { return inRange(b, 0x81, 0xFE); },
     [](unsigned char b) { return inRange(b, 0x41, 0x5A) || inRange(b, 0x61, 0x7A) || inRange(b, 0x81, 0xFE); }},
}};

const DoubleBytePage* doubleBytePage(int codePage)
{
    for (const DoubleBytePage& page : doubleBytePages)
        if (page.codePage == codePage) return &page;
    return nullptr;
}

void addDoubleByte(const DoubleBytePage& page, std::string_view bytes, std::vector<Character>& out)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            out.push_back({Kind::Plain, false, static_cast<char>(b)});  // ASCII: neither for nor against, but a neighbour
            ++i;
            continue;
        }
        if (page.isLead(b) && i + 1 < bytes.size() && page.isTrail(static_cast<unsigned char>(bytes[i + 1]))) {
            out.push_back({page.kind(b, static_cast<unsigned char>(bytes[i + 1])), true});
            i += 2;
            continue;
        }
        out.push_back({page.kind(0, b), false});
        ++i;
    }
}

bool isLetter(char16_t c)
{
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7)  // Latin with accents
           || (c >= 0x370 && c <= 0x3FF)                      // Greek
           || (c >= 0x400 && c <= 0x4FF)                      // Cyrillic
           || (c >= 0x5D0 && c <= 0x5EA)                      // Hebrew
           || (c >= 0x620 && c <= 0x64A)                      // Arabic
           || (c >= 0xE01 && c <= 0xE5B);                     // Thai
}

// Accented Latin letters stand among ASCII ones, seldom among each other.
bool isLatin(char16_t c) { return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7; }

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool isUpperLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
           (c >= 0x400 && c <= 0x42F) || (c >= 0x100 && c <= 0x17F && c % 2 == 0) || c == 0x152 || c == 0x160 ||
           c == 0x178 || c == 0x17D;
}

bool isLowerLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || (c >= 0x3AC && c <= 0x3CE) ||
           (c >= 0x430 && c <= 0x45F) || (c >= 0x100 && c <= 0x17F && c % 2 == 1);
}

// Signs that go with numbers: "25°C", "±0.1", "×2", "12 €".
bool isNumberSign(char16_t c)
{
    constexpr std::u16string_view signs = u"\u00A2\u00A3\u00A5\u00A7\u00B0\u00B1\u00B2\u00B3\u00B5\u00BC\u00BD"
                                          u"\u00BE\u00D7\u00F7\u20AC";
    return signs.find(c) != std::u16string_view::npos;
}

// Typography that stands anywhere; the pairs of double-byte code pages
// read so too in a single-byte one, so it proves nothing.
bool isTypography(char16_t c)
{
    constexpr std::u16string_view signs = u"\u00A0\u00A9\u00AB\u00AE\u00B7\u00BB\u2013\u2014\u2018\u2019\u201C"
                                          u"\u201D\u2022\u2026";
    return signs.find(c) != std::u16string_view::npos;
}

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A single-byte code page's characters beyond ASCII: a letter inside a word
// of ASCII letters is common ("Café", "Größe"), so is a Greek or Cyrillic
// letter beside another, and so is a sign beside a digit ("25°C"): no
// double-byte code page pairs a byte with a digit. Signs and typography
// elsewhere are plain; accented Latin letters only among each other ("Éè"),
// a capital right after a small letter, and any other sign are unlikely
// (Shift-JIS pairs read as "•\Ž¦").
void addSingleByte(std::u16string_view text, std::vector<Character>& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x80) {
            out.push_back({Kind::Plain, false});
            continue;
        }
        const char16_t before = i > 0 ? text[i - 1] : u' ';
        const char16_t after = i + 1 < text.size() ? text[i + 1] : u' ';
        Kind kind = Kind::Unlikely;
        if (c == u'\uFFFD') kind = Kind::Plain;  // counted as undefined
        else if (isLetter(c)) {
            if (isUpperLetter(c) && isLowerLetter(before)) kind = Kind::Unlikely;
            else if (isAsciiLetter(before) || isAsciiLetter(after)) kind = Kind::Common;
            else if (!isLatin(c)) kind = isLetter(before) || isLetter(after) ? Kind::Common : Kind::Plain;
            else kind = isLatin(before) || isLatin(after) ? Kind::Unlikely : Kind::Plain;
        } else if (isNumberSign(c)) {
            kind = isAsciiDigit(before) || isAsciiDigit(after) ? Kind::Common : Kind::Plain;
        } else if (isTypography(c) || c >= 0x3000) {
            kind = Kind::Plain;  // typography, or the characters of a double-byte code page such as Johab
        }
        out.push_back({kind, false});
    }
}

// UTF-8 holds every script, and bytes of another code page are seldom
// well-formed UTF-8 by chance: what decodes is common, but control
// characters and private use.
void addUtf8(std::u16string_view text, std::vector<Character>& out)
{
    for (const char16_t c : text) {
        Kind kind = Kind::Common;
        if (c < 0x80 || c == u'\uFFFD') kind = Kind::Plain;  // U+FFFD: counted as undefined
        else if (c < 0xA0 || (c >= 0xE000 && c <= 0xF8FF)) kind = Kind::Unlikely;
        out.push_back({kind, false});
    }
}

std::size_t countReplacements(std::u16string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), u'\uFFFD'));
}

bool hasHighByte(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Drawings are mostly ASCII: eight bytes at a time.
std::size_t firstHighByte(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & highBits) break;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
    return std::string_view::npos;
}

// Hangul's everyday syllables are GB2312's everyday hanzi byte for byte;
// Chinese text also holds hanzi Korean reads as hanja and Korean text none,
// so where the two read equally well Korean goes first.
constexpr std::array<int, 6> candidates{932, 949, 936, 950, utf8CodePage, 1252};

}  // namespace

std::vector<std::string_view> nonAsciiLines(std::string_view content, std::size_t byteBudget)
{
    std::vector<std::string_view> lines;
    std::size_t taken = 0;
    std::size_t from = 0;
    while (taken < byteBudget) {
        const std::size_t at = firstHighByte(content, from);
        if (at == std::string_view::npos) break;
        const std::size_t lineEnd = content.find_last_of("\r\n", at);
        const std::size_t begin = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
        std::size_t end = content.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = content.size();
        lines.push_back(content.substr(begin, end - begin));
        taken += end - begin;
        from = end;
    }
    return lines;
}

CodePageReading readingOf(int codePage, std::span<const std::string_view> strings)
{
    CodePageReading reading;
    std::vector<Character> characters;
    const DoubleBytePage* page = doubleBytePage(codePage);
    double total = 0;
    for (const std::string_view bytes : strings) {
        if (!hasHighByte(bytes)) continue;
        characters.clear();
        std::u16string text;
        if (codePage == utf8CodePage) {
            text = fromUtf8Lenient(bytes);
            addUtf8(text, characters);
        } else {
            text = codePageToUtf16(codePage, bytes);
            if (page) addDoubleByte(*page, bytes, characters);
            else addSingleByte(text, characters);
        }
        const std::size_t undefined = countReplacements(text);
        reading.undefined += undefined;
        total += undefinedWeight * static_cast<double>(undefined);
        for (std::size_t i = 0; i < characters.size(); ++i) {
            Kind kind = characters[i].kind;
            if (kind == Kind::HalfKana) kind = halfKanaKind(characters, i);
            if (kind == Kind::Common) total += 1;
            if (kind == Kind::Unlikely) {
                total += unlikelyWeight;
                ++reading.unlikely;
            }
        }
        for (const char16_t c : text) reading.characters += c >= 0x80 ? 1 : 0;
    }
    if (reading.characters > 0) reading.score = total / static_cast<double>(reading.characters);
    return reading;
}

std::span<const int> candidateCodePages() { return candidates; }

std::optional<int> betterCodePage(std::span<const std::string_view> strings, int codePage)
{
    constexpr double doubtBelow = 0.25;
    constexpr double goodFrom = 0.6;
    constexpr double clearMargin = 0.5;
    constexpr std::size_t fewestCharacters = 2;
    constexpr std::size_t fewestBytes = 4;
    // Bytes beyond ASCII, and the ASCII bytes right after them that pairs of
    // the Asian code pages end with.
    std::size_t highBytes = 0;
    for (const std::string_view bytes : strings)
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const bool afterHigh = i > 0 && static_cast<unsigned char>(bytes[i - 1]) >= 0x80;
            if (b >= 0x80 || (afterHigh && b >= 0x40 && b <= 0x7E)) ++highBytes;
        }
    if (highBytes < fewestBytes) return std::nullopt;
    const CodePageReading inUse = readingOf(codePage, strings);
    const bool doubtful = inUse.undefined > 0 || (inUse.unlikely > 0 && inUse.score < doubtBelow);
    if (!doubtful) return std::nullopt;
    std::optional<int> best;
    double bestScore = 0;
    for (const int candidate : candidates) {
        if (candidate == codePage || !(candidate == utf8CodePage || isCodePageAvailable(candidate))) continue;
        const CodePageReading reading = readingOf(candidate, strings);
        if (reading.undefined > 0 || reading.characters < fewestCharacters || reading.score < goodFrom ||
            reading.score < inUse.score + clearMargin)
            continue;
        if (!best || reading.score > bestScore) {
            best = candidate;
            bestScore = reading.score;
        }
    }
    return best;
}

std::string codePageCaption(int codePage)
{
    switch (codePage) {
    case 932: return "Shift-JIS";
    case 936: return "中国語 簡体字 GBK";
    case 950: return "中国語 繁体字 Big5";
    case 949: return "韓国語";
    case 1252: return "西ヨーロッパ言語";
    default: return codePage == utf8CodePage ? "UTF-8" : dxfCodePageName(codePage);
    }
}

}  // namespace qorvel
