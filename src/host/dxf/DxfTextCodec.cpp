/*
 * Converts the strings of a DXF file between its bytes and UTF-16, in the code page the
 * constructor settles on. The constructor picks that code page in a fixed order: the one the user
 * named, then UTF-8 from "AC1021" on, then the header's, then the undeclared setting. It then sets
 * readable_ and asciiOnly_, which steer every later encode. judge may swap in a code page the
 * strings read better in, or keep it in likely_ for doubt and checkWritable to report. decode runs
 * decodeCharacters and then decodeEscapes, and both encoders share encodeText, which escapes
 * backslashes only for encode.
 */
#include "DxfTextCodec.h"

#include "DxfCodePage.h"
#include "DxfCodePageGuess.h"
#include "DxfTags.h"
#include "host/HostError.h"
#include "unicode/Utf8.h"

#include <algorithm>

namespace qorvel {

namespace {

// \M+n: the Asian code pages AutoCAD numbers 1 to 5.
int multibyteCodePage(char16_t n)
{
    switch (n) {
    case u'1': return 932;
    case u'2': return 950;
    case u'3': return 949;
    case u'4': return 1361;
    case u'5': return 936;
    default: return 0;
    }
}

// Returns -1 for anything but a hex digit, so that hexValue can reject the whole escape.
int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// One bad digit makes the whole value -1; four digits give at most 0xFFFF, so the int never
// overflows.
int hexValue(std::u16string_view digits)
{
    int value = 0;
    for (char16_t c : digits) {
        int d = hexDigit(c);
        if (d < 0) return -1;
        value = value * 16 + d;
    }
    return value;
}

std::u16string decodeEscapes(std::u16string text)
{
    // With no backslash there can be no escape, and the text is returned as it came.
    if (text.find(u'\\') == std::u16string::npos) return text;
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that starts no valid escape (wrong marker, bad hex, unknown n) is kept as a
        // plain character: "\U+0041x" gives "Ax", but "\U+00G1" stays as written.
        if (const std::optional<DxfEscape> escape = readDxfEscape(std::u16string_view(text).substr(i))) {
            out += escape->character;
            // The loop's own ++i adds the last unit, so an escape moves i by 7 for \U+ and by 8
            // for \M+ in all.
            i += escape->length - 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

void appendEscape(std::string& out, char16_t unit)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\U+";
    // Four hex digits, high nibble first: the unit 0x0007 becomes "\U+0007".
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// A backslash before these would read back as an escape: it is written as one.
bool startsEscape(std::u16string_view rest)
{
    // rest begins after the backslash; substr clamps, so a rest shorter than two units never
    // matches.
    std::u16string_view marker = rest.substr(0, 2);
    return marker == u"U+" || marker == u"u+" || marker == u"M+" || marker == u"m+";
}

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<DxfEscape> readDxfEscape(std::u16string_view text)
{
    const std::u16string_view marker = text.substr(0, 3);
    if (text.size() >= 7 && (marker == u"\\U+" || marker == u"\\u+")) {
        // Four units are there to read, since the size is at least 7.
        const int value = hexValue(text.substr(3, 4));
        if (value >= 0) return DxfEscape{std::u16string(1, static_cast<char16_t>(value)), 7};
    }
    if (text.size() >= 8 && (marker == u"\\M+" || marker == u"\\m+")) {
        // text[3] is the digit n; an unknown digit gives 0 and is rejected below.
        const int codePage = multibyteCodePage(text[3]);
        const int value = hexValue(text.substr(4, 4));
        if (codePage != 0 && value >= 0 && isCodePageAvailable(codePage)) {
            // The four hex digits are the lead byte and then the trail byte: 0xABCD gives the
            // bytes 0xAB, 0xCD.
            const std::string bytes{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
            std::u16string decoded = codePageToUtf16(codePage, bytes);
            // The escape is taken only when the two bytes make exactly one code unit that is not
            // the replacement character; otherwise the text stays literal.
            if (decoded.size() == 1 && decoded != u"\uFFFD") return DxfEscape{std::move(decoded), 8};
        }
    }
    return std::nullopt;
}

DxfTextCodec::DxfTextCodec(std::string_view acadVersion, std::string_view codePage, const DxfEncoding& encoding)
{
    // $ACADVER strings of equal length compare in version order, so "AC1021" and later ones read
    // as UTF-8; a string of another length never does.
    constexpr std::string_view firstUtf8Version = "AC1021";
    const std::optional<int> declared = dxfCodePage(codePage);
    if (encoding.named) {
        codePage_ = *encoding.named;
        source_ = DxfEncodingSource::Named;
    } else if (acadVersion.size() == firstUtf8Version.size() && acadVersion >= firstUtf8Version) {
        codePage_ = utf8CodePage;
        source_ = DxfEncodingSource::Declared;
    } else if (declared) {
        codePage_ = *declared;
        source_ = DxfEncodingSource::Declared;
    } else {
        codePage_ = encoding.undeclared;
        source_ = DxfEncodingSource::Setting;
        // A missing $DWGCODEPAGE trims to an empty name, so only a name dxfCodePage rejects makes
        // writing ASCII-only.
        unknownName_ = trimBlanks(codePage);
    }
    // UTF-8 counts as readable whatever the platform converts.
    readable_ = isUtf8() || isCodePageAvailable(codePage_);
    asciiOnly_ = !unknownName_.empty() || !readable_;
    // A code page the user named is never replaced by judge.
    byStrings_ = encoding.byStrings && !encoding.named;
}

std::u16string DxfTextCodec::decode(std::string_view bytes) const
{
    return decodeEscapes(decodeCharacters(bytes));
}

std::u16string DxfTextCodec::decodeCharacters(std::string_view bytes) const
{
    // Pure ASCII is widened unit by unit, the same in every encoding.
    if (isAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
    if (isUtf8()) return fromUtf8Lenient(bytes);
    if (readable_) return codePageToUtf16(codePage_, bytes);
    std::u16string out;
    // Without a converter, each non-ASCII byte becomes its own U+FFFD.
    for (const char c : bytes) out += static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'\uFFFD';
    return out;
}

std::string DxfTextCodec::name() const
{
    return isUtf8() ? "UTF-8" : dxfCodePageName(codePage_);
}

bool DxfTextCodec::isWellFormed(std::string_view bytes) const
{
    // The strict fromUtf8 is used here, while decode uses the lenient reader.
    if (isUtf8()) return fromUtf8(bytes).has_value();
    return readable_ ? isValidInCodePage(codePage_, bytes) : isAscii(bytes);
}

std::vector<std::string> DxfTextCodec::logLines() const
{
    // Indexed by DxfEncodingSource in its declared order; reordering the enum mislabels the log.
    static constexpr const char* sources[] = {" (図面の宣言)", " (設定)", " (指定)", " (文字列から判断)"};
    std::vector<std::string> lines{"文字コード: " + name() + sources[static_cast<int>(source_)]};
    if (!unknownName_.empty())
        lines.push_back("図面の文字コード " + unknownName_ + " は不明です: 書き換える文字列の ASCII 以外の文字は \\U+XXXX で書きます");
    else if (!readable_)
        lines.push_back("文字コード " + name() + " をこの環境では変換できません: 書き換える文字列の ASCII 以外の文字は \\U+XXXX で書きます");
    return lines;
}

void DxfTextCodec::judge(std::span<const std::string_view> strings)
{
    // likely_ is worked out again on every call, and never for a code page the platform cannot
    // convert.
    likely_ = readable_ ? betterCodePage(strings, codePage_) : std::nullopt;
    // Without byStrings, the guess only stays in likely_ for doubt and checkWritable.
    if (!byStrings_ || !likely_) return;
    codePage_ = *likely_;
    source_ = DxfEncodingSource::Strings;
    unknownName_.clear();
    readable_ = true;
    asciiOnly_ = false;
    // Once the strings' code page is in use, nothing contradicts it any more, so writing is
    // allowed again.
    likely_.reset();
}

std::string DxfTextCodec::doubt() const
{
    if (!likely_) return {};
    static constexpr const char* readings[] = {"図面の宣言", "設定の文字コード", "指定の文字コード", ""};
    return std::string("文字列は") + readings[static_cast<int>(source_)] + "（" +
           codePageCaption(isUtf8() ? utf8CodePage : codePage_) + "）ではなく " + codePageCaption(*likely_) +
           " のようです";
}

void DxfTextCodec::checkWritable(std::u16string_view text) const
{
    // Text that is all ASCII passes even while the strings contradict the code page.
    if (!likely_ || std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) return;
    throw HostContradictedCodePage("ASCII 以外の文字は書き込めません: " + doubt() + "。" + codePageCaption(*likely_) +
                                   " (" + dxfCodePageName(*likely_) + ") で読み直してから書き換えてください");
}

std::string DxfTextCodec::encode(std::u16string_view text) const { return encodeText(text, true); }

std::string DxfTextCodec::encodeCharacters(std::u16string_view text) const { return encodeText(text, false); }

std::string DxfTextCodec::encodeText(std::u16string_view text, bool escapeBackslashes) const
{
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        // Control characters and DEL are always escaped. A backslash is escaped only in encode,
        // and only when "U+", "u+", "M+" or "m+" follows it.
        if (c < 0x20 || c == 0x7F || (escapeBackslashes && c == u'\\' && startsEscape(text.substr(i + 1)))) {
            appendEscape(out, c);
            ++i;
            continue;
        }
        std::size_t length = 1;
        // A valid surrogate pair is taken as one character so that it converts whole; a lone
        // surrogate stays length 1.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            length = 2;
        std::u16string_view character = text.substr(i, length);
        if (asciiOnly_) {
            // Each non-ASCII unit, including each half of a pair, gets its own \U+ escape.
            if (c < 0x80) out += static_cast<char>(c);
            else
                for (char16_t unit : character) appendEscape(out, unit);
        } else if (isUtf8()) {
            // A lone surrogate has no UTF-8 form, so it is escaped.
            if (length == 1 && isSurrogate(c)) appendEscape(out, c);
            else out += toUtf8(character);
        } else {
            std::string bytes;
            // When the code page has no exact counterpart, the character's units are escaped
            // instead.
            if (utf16ToCodePage(codePage_, character, bytes)) out += bytes;
            else
                for (char16_t unit : character) appendEscape(out, unit);
        }
        i += length;
    }
    return out;
}

}  // namespace qorvel
