/*
 * Converts between byte strings in Windows-numbered code pages and UTF-16 through ICU, on every
 * platform but Windows. Each entry point first gets its converter from converterFor, which keeps
 * one open converter per thread for the last code page asked for and resets it before each use.
 * Because that converter is shared by calls, each conversion installs the callback it needs:
 * codePageToUtf16 writes U+FFFD for undefined sequences, while isValidInCodePage and
 * utf16ToCodePage stop at the first one. A code page ICU cannot open yields a null converter,
 * which the callers report as unavailable, as false, or as one U+FFFD per input byte.
 */
#ifndef _WIN32

#include "DxfTextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>
#include <string>

namespace qorvel {

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's names for the Windows code page numbers.
std::string icuName(int codePage)
{
    if (codePage == 20127) return "US-ASCII";
    if (codePage == 10000) return "macintosh";
    // Code pages 28591 to 28600 become ISO-8859-1 to ISO-8859-10; for example, 28595 gives
    // "ISO-8859-5".
    if (codePage > 28590 && codePage <= 28600) return "ISO-8859-" + std::to_string(codePage - 28590);
    // Numbers from 874 up take the "windows-" prefix (1252 gives "windows-1252"); lower ones take
    // "ibm-" (437 gives "ibm-437").
    return (codePage >= 874 ? "windows-" : "ibm-") + std::to_string(codePage);
}

// ICU's own substitute is U+001A for single-byte code pages and U+FFFD for
// the others; one substitute everywhere.
void substituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* status)
{
    // Reasons after UCNV_IRREGULAR (reset, close, clone) report the converter's lifecycle, not bad
    // bytes, so they are left alone. For unassigned, illegal or irregular input, the error is
    // cleared so that conversion goes on past the sequence.
    if (reason > UCNV_IRREGULAR) return;
    *status = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

// Opening a converter per string costs more than the conversion; a drawing
// reads thousands of strings in one code page. nullptr for a code page ICU
// lacks (Johab).
UConverter* converterFor(int codePage)
{
    // thread_local gives each thread its own converter, because a UConverter carries conversion
    // state between calls. The value -1 matches no code page, so the first call always opens one.
    thread_local int cachedCodePage = -1;
    thread_local Converter cached;
    if (cachedCodePage != codePage) {
        UErrorCode status = U_ZERO_ERROR;
        cached.reset(ucnv_open(icuName(codePage).c_str(), &status));
        if (U_FAILURE(status)) cached.reset();
        cachedCodePage = codePage;
    }
    // Clears state that a previous, possibly interrupted conversion left behind, such as a pending
    // lead byte.
    if (cached) ucnv_reset(cached.get());
    return cached.get();
}

}  // namespace

bool isCodePageAvailable(int codePage) { return converterFor(codePage) != nullptr; }

std::u16string codePageToUtf16(int codePage, std::string_view bytes)
{
    UConverter* converter = converterFor(codePage);
    if (!converter) return std::u16string(bytes.size(), u'\uFFFD');
    std::u16string out(bytes.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter, substituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
    int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()),
                                   static_cast<int32_t>(out.size()), bytes.data(),
                                   static_cast<int32_t>(bytes.size()), &status);
    // On any failure the caller gets one U+FFFD per input byte, never a partial result.
    if (U_FAILURE(status)) return std::u16string(bytes.size(), u'\uFFFD');
    out.resize(static_cast<std::size_t>(length));
    return out;
}

bool isValidInCodePage(int codePage, std::string_view bytes)
{
    UConverter* converter = converterFor(codePage);
    if (!converter) return false;
    UErrorCode status = U_ZERO_ERROR;
    // With the STOP callback, the first undefined or illegal sequence leaves a failure in status,
    // so success means that every byte is defined.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::u16string out(bytes.size() * 2 + 1, u'\0');
    ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), bytes.data(),
                  static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status);
}

bool utf16ToCodePage(int codePage, std::u16string_view text, std::string& out)
{
    UConverter* converter = converterFor(codePage);
    if (!converter) return false;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // Four bytes per UTF-16 unit plus four. Overflow is reported as a failure, and the function
    // returns false.
    std::string bytes(text.size() * 4 + 4, '\0');
    int32_t length = ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                                     reinterpret_cast<const UChar*>(text.data()),
                                     static_cast<int32_t>(text.size()), &status);
    // On failure, out is left as it was.
    if (U_FAILURE(status)) return false;
    out.assign(bytes.data(), static_cast<std::size_t>(length));
    return true;
}

}  // namespace qorvel

#endif
