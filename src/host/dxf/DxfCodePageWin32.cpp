#ifdef _WIN32

#include "DxfTextCodec.h"

#include <windows.h>

namespace qorvel {

std::u16string codePageToUtf16(int codePage, std::string_view bytes)
{
    if (bytes.empty()) return {};
    int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (length <= 0) return std::u16string(bytes.size(), u'\uFFFD');
    std::u16string out(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()),
                        reinterpret_cast<wchar_t*>(out.data()), length);
    return out;
}

bool isValidInCodePage(int codePage, std::string_view bytes)
{
    if (bytes.empty()) return true;
    return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               0) > 0;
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
