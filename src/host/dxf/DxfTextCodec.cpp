#include "DxfTextCodec.h"

#include <charconv>

namespace qorvel {

namespace {

constexpr int defaultCodePage = 1252;

// $DWGCODEPAGE names: ANSI_932, DOS437, ... ; unknown names fall back to the
// ANSI code page AutoCAD itself assumes.
int codePageNumber(std::string_view name)
{
    std::size_t digits = name.find_first_of("0123456789");
    if (digits == std::string_view::npos) return defaultCodePage;
    int number = 0;
    auto [end, error] = std::from_chars(name.data() + digits, name.data() + name.size(), number);
    if (error != std::errc() || number <= 0) return defaultCodePage;
    return number;
}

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

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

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
    if (text.find(u'\\') == std::u16string::npos) return text;
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::u16string_view rest(text.data() + i, text.size() - i);
        if (rest.size() >= 7 && (rest.substr(0, 3) == u"\\U+" || rest.substr(0, 3) == u"\\u+")) {
            int value = hexValue(rest.substr(3, 4));
            if (value >= 0) {
                out += static_cast<char16_t>(value);
                i += 6;
                continue;
            }
        }
        if (rest.size() >= 8 && (rest.substr(0, 3) == u"\\M+" || rest.substr(0, 3) == u"\\m+")) {
            int codePage = multibyteCodePage(rest[3]);
            int value = hexValue(rest.substr(4, 4));
            if (codePage != 0 && value >= 0) {
                std::string bytes{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
                std::u16string decoded = codePageToUtf16(codePage, bytes);
                if (decoded.size() == 1) {
                    out += decoded;
                    i += 7;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

void appendEscape(std::string& out, char16_t unit)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

DxfTextCodec::DxfTextCodec(std::string_view acadVersion, std::string_view codePage)
{
    constexpr std::string_view firstUtf8Version = "AC1021";
    bool utf8 = acadVersion.size() == firstUtf8Version.size() && acadVersion >= firstUtf8Version;
    codePage_ = utf8 ? 0 : codePageNumber(codePage);
}

std::u16string DxfTextCodec::decode(std::string_view bytes) const
{
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    std::u16string text = ascii ? std::u16string(bytes.begin(), bytes.end())
                          : isUtf8() ? utf8ToUtf16(bytes)
                                     : codePageToUtf16(codePage_, bytes);
    return decodeEscapes(std::move(text));
}

std::string DxfTextCodec::encode(std::u16string_view text) const
{
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        if (c < 0x20 || c == 0x7F) {
            appendEscape(out, c);
            ++i;
            continue;
        }
        std::size_t length = 1;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            length = 2;
        std::u16string_view character = text.substr(i, length);
        if (isUtf8()) {
            if (length == 1 && isSurrogate(c)) appendEscape(out, c);
            else out += utf16ToUtf8(character);
        } else {
            std::string bytes;
            if (utf16ToCodePage(codePage_, character, bytes)) out += bytes;
            else
                for (char16_t unit : character) appendEscape(out, unit);
        }
        i += length;
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    auto continuation = [&](std::size_t k) {
        return k < bytes.size() && (static_cast<unsigned char>(bytes[k]) & 0xC0) == 0x80;
    };
    while (i < bytes.size()) {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        char32_t cp = 0xFFFD;
        std::size_t length = 1;
        if (b < 0x80) {
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0 && continuation(i + 1)) {
            cp = ((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0 && continuation(i + 1) && continuation(i + 2)) {
            cp = ((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F);
            length = 3;
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        } else if (b >= 0xF0 && b < 0xF5 && continuation(i + 1) && continuation(i + 2) && continuation(i + 3)) {
            cp = ((b & 0x07) << 18) | ((bytes[i + 1] & 0x3F) << 12) | ((bytes[i + 2] & 0x3F) << 6)
                 | (bytes[i + 3] & 0x3F);
            length = 4;
            if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace qorvel
