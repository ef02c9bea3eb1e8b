/*
 * On Windows, maps text to half or full width by LCMapStringW with the system default locale,
 * sizing the buffer with a first call.
 */
#ifdef _WIN32

#include "SystemWidthMap.h"

#include <windows.h>

#include <climits>

namespace qorvel {

bool systemWidthMap(std::u16string& text, WidthTarget target)
{
    if (text.empty()) return true;
    // LCMapStringW takes an int length, so a longer text is refused as a failure.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const DWORD flag = target == WidthTarget::half ? LCMAP_HALFWIDTH : LCMAP_FULLWIDTH;
    const auto* source = reinterpret_cast<LPCWSTR>(text.data());
    const int length = static_cast<int>(text.size());

    const int needed = LCMapStringW(LOCALE_SYSTEM_DEFAULT, flag, source, length, nullptr, 0);
    if (needed <= 0) return false;
    std::u16string mapped(static_cast<std::size_t>(needed), u'\0');
    const int written = LCMapStringW(LOCALE_SYSTEM_DEFAULT, flag, source, length,
                                     reinterpret_cast<LPWSTR>(mapped.data()), needed);
    if (written <= 0) return false;
    // The result may differ in length from the source, so the buffer is cut to what was written.
    mapped.resize(static_cast<std::size_t>(written));
    text = std::move(mapped);
    return true;
}

}  // namespace qorvel

#endif
