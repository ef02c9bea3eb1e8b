/*
 * Maps each Conversion to the routine name zenHanUtil uses and back, and sends a conversion to its
 * routine. conversionNamed finds a name by trying each value of allConversions through
 * conversionName. The two switches and that array must therefore list the same ten values.
 */
#include "Conversion.h"

#include "zenHanUtil.h"

#include <algorithm>

namespace qorvel {

std::string_view conversionName(Conversion conversion)
{
    switch (conversion) {
    case Conversion::zenToHan: return "zenToHan";
    case Conversion::hanToZen: return "hanToZen";
    case Conversion::hanKanaToZen: return "hanKanaToZen";
    case Conversion::hanDigitToZen: return "hanDigitToZen";
    case Conversion::hanAlphaToZen: return "hanAlphaToZen";
    case Conversion::hanSymbolToZen: return "hanSymbolToZen";
    case Conversion::zenKanaToHan: return "zenKanaToHan";
    case Conversion::zenDigitToHan: return "zenDigitToHan";
    case Conversion::zenAlphaToHan: return "zenAlphaToHan";
    case Conversion::zenSymbolToHan: return "zenSymbolToHan";
    }
    // Reached only for a value outside the ten enumerators.
    return {};
}

std::optional<Conversion> conversionNamed(std::string_view name)
{
    // A linear search over the ten names; a name not spelled exactly as conversionName gives it
    // yields nullopt.
    const auto found = std::find_if(allConversions.begin(), allConversions.end(),
                                    [name](Conversion c) { return conversionName(c) == name; });
    if (found == allConversions.end()) return std::nullopt;
    return *found;
}

void convertText(Conversion conversion, std::u16string& text, PendingEvents* events)
{
    switch (conversion) {
    // The two system-mapping routines take no events, so events is dropped for them.
    case Conversion::zenToHan: zenToHan(text); return;
    case Conversion::hanToZen: hanToZen(text); return;
    case Conversion::hanKanaToZen: hanKanaToZen(text, events); return;
    case Conversion::hanDigitToZen: hanDigitToZen(text, events); return;
    case Conversion::hanAlphaToZen: hanAlphaToZen(text, events); return;
    case Conversion::hanSymbolToZen: hanSymbolToZen(text, events); return;
    case Conversion::zenKanaToHan: zenKanaToHan(text, events); return;
    case Conversion::zenDigitToHan: zenDigitToHan(text, events); return;
    case Conversion::zenAlphaToHan: zenAlphaToHan(text, events); return;
    case Conversion::zenSymbolToHan: zenSymbolToHan(text, events); return;
    }
}

}  // namespace qorvel
