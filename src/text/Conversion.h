#pragma once

#include "PendingEvents.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

// The ten width conversions of the grid's popup menu, by routine.
enum class Conversion {
    zenToHan,
    hanToZen,
    hanKanaToZen,
    hanDigitToZen,
    hanAlphaToZen,
    hanSymbolToZen,
    zenKanaToHan,
    zenDigitToHan,
    zenAlphaToHan,
    zenSymbolToHan,
};

inline constexpr std::array<Conversion, 10> allConversions{
    Conversion::zenToHan,      Conversion::hanToZen,      Conversion::hanKanaToZen, Conversion::hanDigitToZen,
    Conversion::hanAlphaToZen, Conversion::hanSymbolToZen, Conversion::zenKanaToHan, Conversion::zenDigitToHan,
    Conversion::zenAlphaToHan, Conversion::zenSymbolToHan,
};

// The routine's name, as zenHanUtil spells it.
std::string_view conversionName(Conversion conversion);
std::optional<Conversion> conversionNamed(std::string_view name);

// Runs the routine on text. The system mappings process no events.
void convertText(Conversion conversion, std::u16string& text, PendingEvents* events = nullptr);

}  // namespace qorvel
