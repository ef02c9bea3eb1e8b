#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qorvel {

// Numbers as the user's locale writes them; only the decimal separator varies.

// Optional sign, digits with at most one separator, optional exponent;
// surrounding spaces allowed. NaN and infinities are no decimal numbers.
std::optional<double> parseDecimal(const std::u16string& text, char16_t decimalSeparator);

// "%.3f sec" with the locale's separator.
std::u16string formatSeconds(std::uint32_t milliseconds, char16_t decimalSeparator);

std::u16string decimalText(long long n);

}  // namespace qorvel
