#ifdef _WIN32

#include "DxfTextCodec.h"

#include <windows.h>

#include <algorithm>

namespace qorvel {

namespace {

constexpr int asciiCodePage = 20127;

bool isDoubleByte(int codePage)
{
    CPINFO info;
    return GetCPInfo(static_cast<UINT>(codePage), &info) != 0 && info.MaxCharSize == 2;
}

// Windows passes ASCII's upper half through without its top bit and gives
// double-byte code pages' unassigned single bytes as C1 controls; neither is
// a character of the code page.
bool definesAll(int codePage, std::string_view bytes, std::u16string_view text)
{
    if (codePage == asciiCodePage)
        return std::none_of(bytes.begin(), bytes.end(), [](char b) { return (static_cast<unsigned char>(b) & 0x80) != 0; });
    if (!isDoubleByte(codePage)) return true;
    return std::none_of(text.begin(), text.end(), [](char16_t ch) { return ch >= 0x80 && ch <= 0x9F; });
}

// The characters of bytes, or none when one of them is not defined.
bool convertStrictly(int codePage, std::string_view bytes, std::u16string& out)
{
    if (bytes.empty()) return true;
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                           static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                        reinterpret_cast<wchar_t*>(out.data() + at), length);
    if (definesAll(codePage, bytes, std::u16string_view(out).substr(at))) return true;
    out.resize(at);
    return false;
}

}  // namespace

bool isCodePageAvailable(int codePage) { return IsValidCodePage(static_cast<UINT>(codePage)) != 0; }

// Windows substitutes a code page's own default character for undefined
// bytes; every undefined character becomes U+FFFD here, as elsewhere.
std::u16string codePageToUtf16(int codePage, std::string_view bytes)
{
    std::u16string out;
    if (convertStrictly(codePage, bytes, out)) return out;
    out.clear();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const bool lead = IsDBCSLeadByteEx(static_cast<UINT>(codePage), static_cast<BYTE>(bytes[i])) &&
                          i + 1 < bytes.size();
        if (convertStrictly(codePage, bytes.substr(i, lead ? 2 : 1), out)) {
            i += lead ? 2 : 1;
            continue;
        }
        out += u'\uFFFD';
        // A lead byte before a byte no pair can end with stands alone.
        i += lead && static_cast<unsigned char>(bytes[i + 1]) >= 0x40 ? 2 : 1;
    }
    return out;
}

bool isValidInCodePage(int codePage, std::string_view bytes)
{
    std::u16string ignored;
    return convertStrictly(codePage, bytes, ignored);
}

bool utf16ToCodePage(int codePage, std::u16string_view text, std::string& out)
{
    if (text.empty()) {
        out.clear();
        return true;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    BOOL usedDefault = FALSE;
    int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(text.size()),
                                     nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return false;
    out.assign(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, static_cast<int>(text.size()), out.data(), length,
                        nullptr, &usedDefault);
    return !usedDefault;
}

}  // namespace qorvel

#endif
