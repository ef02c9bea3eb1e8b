#ifndef _WIN32

#include "DxfTextCodec.h"

#include <unicode/ucnv.h>

#include <memory>
#include <string>

namespace qorvel {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU names the Windows ANSI code pages windows-N and the DOS ones ibm-N.
Converter openConverter(int codePage)
{
    UErrorCode status = U_ZERO_ERROR;
    std::string name = (codePage >= 874 ? "windows-" : "ibm-") + std::to_string(codePage);
    Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        converter.reset(ucnv_open("windows-1252", &status));
    }
    return converter;
}

// Opening a converter per string costs more than the conversion; a drawing
// reads thousands of strings in one code page.
UConverter* converterFor(int codePage)
{
    thread_local int cachedCodePage = 0;
    thread_local Converter cached;
    if (!cached || cachedCodePage != codePage) {
        cached = openConverter(codePage);
        cachedCodePage = codePage;
    }
    ucnv_reset(cached.get());
    return cached.get();
}

}  // namespace

std::u16string codePageToUtf16(int codePage, std::string_view bytes)
{
    UConverter* converter = converterFor(codePage);
    std::u16string out(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
    int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()),
                                   static_cast<int32_t>(out.size()), bytes.data(),
                                   static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return std::u16string(bytes.size(), u'\uFFFD');
    out.resize(static_cast<std::size_t>(length));
    return out;
}

bool isValidInCodePage(int codePage, std::string_view bytes)
{
    UConverter* converter = converterFor(codePage);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::u16string out(bytes.size() * 2 + 1, u'\0');
    ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status);
}

bool utf16ToCodePage(int codePage, std::u16string_view text, std::string& out)
{
    UConverter* converter = converterFor(codePage);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string bytes(text.size() * 4 + 4, '\0');
    int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                                     reinterpret_cast<const UChar*>(text.data()),
                                     static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status)) return false;
    out.assign(bytes.data(), static_cast<std::size_t>(length));
    return true;
}

}  // namespace qorvel

#endif
