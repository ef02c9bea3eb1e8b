/*
 * Normalises text to NFKC through ICU's C API on platforms other than Windows, returning the text
 * unchanged if ICU fails.
 */
#ifndef _WIN32

#include "Nfkc.h"

#include <unicode/unorm2.h>

namespace qorvel {

std::u16string nfkc(std::u16string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = unorm2_getNFKCInstance(&status);
    if (U_FAILURE(status)) return std::u16string(text);
    // NFKC grows a string by at most 18 times (U+FDFA), rarely by more than a few.
    std::u16string out(text.size() * 3 + 8, u'\0');
    for (;;) {
        status = U_ZERO_ERROR;
        const int32_t length =
            unorm2_normalize(normalizer, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                             reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()), &status);
        // On overflow ICU reports the length it needs, so the buffer is resized to that and the
        // text normalised again.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(status)) return std::u16string(text);
        // length is the normalised length, so the buffer's spare tail is cut.
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
}

}  // namespace qorvel

#endif
