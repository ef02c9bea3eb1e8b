/*
 * Provides the ten width routines behind the Conversion menu. zenToHan and hanToZen hand the whole
 * text to the system width mapping. The other eight rewrite it through a TableConversion over two
 * of the parallel tables here, built on the routine's first call, and then poll events once for
 * that text.
 */
#include "zenHanUtil.h"

#include "SystemWidthMap.h"
#include "TableConversion.h"

namespace qorvel {

// Each zen table and its han twin are parallel: entry i of one converts to entry i of the other,
// in either direction, so both must keep the same length and order.
const std::array<std::u16string_view, 10> zenDigitTbl{
    u"０", u"１", u"２", u"３", u"４", u"５", u"６", u"７", u"８", u"９"};
const std::array<std::u16string_view, 10> hanDigitTbl{
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};

const std::array<std::u16string_view, 52> zenAlphaTbl{
    u"Ａ", u"Ｂ", u"Ｃ", u"Ｄ", u"Ｅ", u"Ｆ", u"Ｇ", u"Ｈ", u"Ｉ", u"Ｊ", u"Ｋ", u"Ｌ", u"Ｍ",
    u"Ｎ", u"Ｏ", u"Ｐ", u"Ｑ", u"Ｒ", u"Ｓ", u"Ｔ", u"Ｕ", u"Ｖ", u"Ｗ", u"Ｘ", u"Ｙ", u"Ｚ",
    u"ａ", u"ｂ", u"ｃ", u"ｄ", u"ｅ", u"ｆ", u"ｇ", u"ｈ", u"ｉ", u"ｊ", u"ｋ", u"ｌ", u"ｍ",
    u"ｎ", u"ｏ", u"ｐ", u"ｑ", u"ｒ", u"ｓ", u"ｔ", u"ｕ", u"ｖ", u"ｗ", u"ｘ", u"ｙ", u"ｚ"};
const std::array<std::u16string_view, 52> hanAlphaTbl{
    u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I", u"J", u"K", u"L", u"M",
    u"N", u"O", u"P", u"Q", u"R", u"S", u"T", u"U", u"V", u"W", u"X", u"Y", u"Z",
    u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l", u"m",
    u"n", u"o", u"p", u"q", u"r", u"s", u"t", u"u", u"v", u"w", u"x", u"y", u"z"};

// Entries 2, 7, 8, 28 and 33 are the typographic quotes, the ideographic
// space and the full-width yen sign, not the U+FF01 block twins.
const std::array<std::u16string_view, 33> zenSymbolTbl{
    u"！", u"\u201D", u"＃", u"＄", u"％", u"＆", u"\u2019", u"\u3000", u"（", u"）", u"＊",
    u"＋", u"，", u"－", u"．", u"／", u"：", u"；", u"＜", u"＝", u"＞", u"？",
    u"＠", u"［", u"］", u"＾", u"＿", u"\u2018", u"｛", u"｝", u"｜", u"～", u"\uFFE5"};
// Paired with zenSymbolTbl. Going to full width, the space becomes the ideographic space, the
// quote marks and backquote become typographic quotes, and the backslash becomes the full-width
// yen sign.
const std::array<std::u16string_view, 33> hanSymbolTbl{
    u"!", u"\"", u"#", u"$", u"%", u"&", u"'", u" ", u"(", u")", u"*",
    u"+", u",", u"-", u".", u"/", u":", u";", u"<", u"=", u">", u"?",
    u"@", u"[", u"]", u"^", u"_", u"`", u"{", u"}", u"|", u"~", u"\\"};

// The voiced and semi-voiced letters come first, so that their two-character
// half-width forms are taken whole before the single letters.
const std::array<std::u16string_view, 84> zenKanaTbl{
    u"ヴ", u"ガ", u"ギ", u"グ", u"ゲ", u"ゴ", u"ザ", u"ジ", u"ズ", u"ゼ", u"ゾ", u"ダ", u"ヂ", u"ヅ", u"デ", u"ド",
    u"バ", u"ビ", u"ブ", u"ベ", u"ボ", u"パ", u"ピ", u"プ", u"ペ", u"ポ", u"ヲ", u"ァ", u"ィ", u"ゥ", u"ェ", u"ォ",
    u"ャ", u"ュ", u"ョ", u"ッ", u"ー", u"ア", u"イ", u"ウ", u"エ", u"オ", u"カ", u"キ", u"ク", u"ケ", u"コ", u"サ",
    u"シ", u"ス", u"セ", u"ソ", u"タ", u"チ", u"ツ", u"テ", u"ト", u"ナ", u"ニ", u"ヌ", u"ネ", u"ノ", u"ハ", u"ヒ",
    u"フ", u"ヘ", u"ホ", u"マ", u"ミ", u"ム", u"メ", u"モ", u"ヤ", u"ユ", u"ヨ", u"ラ", u"リ", u"ル", u"レ", u"ロ",
    u"ワ", u"ン", u"「", u"」"};
// Going to full width, ｶﾞ is taken whole as ガ because its entry precedes ｶ. Going to half width, ガ
// becomes the two units ｶﾞ, so the text can grow.
const std::array<std::u16string_view, 84> hanKanaTbl{
    u"ｳﾞ", u"ｶﾞ", u"ｷﾞ", u"ｸﾞ", u"ｹﾞ", u"ｺﾞ", u"ｻﾞ", u"ｼﾞ", u"ｽﾞ", u"ｾﾞ", u"ｿﾞ", u"ﾀﾞ", u"ﾁﾞ",
    u"ﾂﾞ", u"ﾃﾞ", u"ﾄﾞ", u"ﾊﾞ", u"ﾋﾞ", u"ﾌﾞ", u"ﾍﾞ", u"ﾎﾞ", u"ﾊﾟ", u"ﾋﾟ", u"ﾌﾟ", u"ﾍﾟ", u"ﾎﾟ",
    u"ｦ", u"ｧ", u"ｨ", u"ｩ", u"ｪ", u"ｫ", u"ｬ", u"ｭ", u"ｮ", u"ｯ", u"ｰ", u"ｱ", u"ｲ", u"ｳ", u"ｴ", u"ｵ",
    u"ｶ", u"ｷ", u"ｸ", u"ｹ", u"ｺ", u"ｻ", u"ｼ", u"ｽ", u"ｾ", u"ｿ", u"ﾀ", u"ﾁ", u"ﾂ", u"ﾃ", u"ﾄ", u"ﾅ",
    u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ", u"ﾊ", u"ﾋ", u"ﾌ", u"ﾍ", u"ﾎ", u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ", u"ﾔ", u"ﾕ",
    u"ﾖ", u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ", u"ﾜ", u"ﾝ", u"｢", u"｣"};

namespace {

// events is polled once after the whole text is converted, so polling happens once per text, not
// within it.
void convertBy(const TableConversion& conversion, std::u16string& text, PendingEvents* events)
{
    conversion.apply(text);
    if (events) events->poll();
}

}  // namespace

void zenToHan(std::u16string& text)
{
    // The boolean result is ignored; on failure the text is left as it was.
    systemWidthMap(text, WidthTarget::half);
}

void hanToZen(std::u16string& text)
{
    systemWidthMap(text, WidthTarget::full);
}

void hanKanaToZen(std::u16string& text, PendingEvents* events)
{
    // The function-local static builds the table's index once, on the first call; the arrays it
    // refers to are namespace-scope and outlive it.
    static const TableConversion table(hanKanaTbl, zenKanaTbl);
    convertBy(table, text, events);
}

void hanDigitToZen(std::u16string& text, PendingEvents* events)
{
    static const TableConversion table(hanDigitTbl, zenDigitTbl);
    convertBy(table, text, events);
}

void hanAlphaToZen(std::u16string& text, PendingEvents* events)
{
    static const TableConversion table(hanAlphaTbl, zenAlphaTbl);
    convertBy(table, text, events);
}

void hanSymbolToZen(std::u16string& text, PendingEvents* events)
{
    static const TableConversion table(hanSymbolTbl, zenSymbolTbl);
    convertBy(table, text, events);
}

void zenKanaToHan(std::u16string& text, PendingEvents* events)
{
    // Swapping the halves reuses the same parallel tables for the opposite direction.
    static const TableConversion table(zenKanaTbl, hanKanaTbl);
    convertBy(table, text, events);
}

void zenDigitToHan(std::u16string& text, PendingEvents* events)
{
    static const TableConversion table(zenDigitTbl, hanDigitTbl);
    convertBy(table, text, events);
}

void zenAlphaToHan(std::u16string& text, PendingEvents* events)
{
    static const TableConversion table(zenAlphaTbl, hanAlphaTbl);
    convertBy(table, text, events);
}

void zenSymbolToHan(std::u16string& text, PendingEvents* events)
{
    static const TableConversion table(zenSymbolTbl, hanSymbolTbl);
    convertBy(table, text, events);
}

}  // namespace qorvel
