#ifdef _WIN32

#include "Nfkc.h"

#include <windows.h>

namespace qorvel {

std::u16string nfkc(std::u16string_view text)
{
    if (text.empty()) return {};
    const auto* source = reinterpret_cast<LPCWSTR>(text.data());
    const int sourceLength = static_cast<int>(text.size());
    int size = NormalizeString(NormalizationKC, source, sourceLength, nullptr, 0);
    // The first answer is an estimate; a too small buffer says how much more it needs.
    for (int attempt = 0; size > 0 && attempt < 4; ++attempt) {
        std::u16string out(static_cast<std::size_t>(size), u'\0');
        const int length = NormalizeString(NormalizationKC, source, sourceLength, reinterpret_cast<LPWSTR>(out.data()), size);
        if (length > 0) {
            out.resize(static_cast<std::size_t>(length));
            return out;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        size = -length;
    }
    return std::u16string(text);
}

}  // namespace qorvel

#endif
