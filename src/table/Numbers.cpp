/*
 * Converts between numbers and UTF-16 text where only the decimal separator depends on the locale:
 * parsing rewrites the input as ASCII for std::from_chars, and formatting uses std::to_chars and
 * then swaps the '.' back.
 */
#include "Numbers.h"

#include <charconv>
#include <cmath>

namespace qorvel {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::optional<double> parseDecimal(const std::u16string& text, char16_t decimalSeparator)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;

    // Rewritten in ASCII with '.' so that from_chars, which knows no locale, reads it.
    std::string ascii;
    // Only '-' is copied; a leading '+' is dropped because from_chars does not accept it.
    std::size_t k = begin;
    if (k < end && (text[k] == u'+' || text[k] == u'-')) {
        if (text[k] == u'-') ascii += '-';
        ++k;
    }
    bool digits = false;
    bool separator = false;
    for (; k < end; ++k) {
        if (isDigit(text[k])) {
            ascii += static_cast<char>(text[k]);
            digits = true;
        } else if (text[k] == decimalSeparator && !separator) {
            ascii += '.';
            separator = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (k < end && (text[k] == u'e' || text[k] == u'E')) {
        ascii += 'e';
        ++k;
        if (k < end && (text[k] == u'+' || text[k] == u'-')) ascii += static_cast<char>(text[k++]);
        const std::size_t exponentStart = k;
        while (k < end && isDigit(text[k])) ascii += static_cast<char>(text[k++]);
        // An 'e' without exponent digits, as in "2e", is rejected.
        if (k == exponentStart) return std::nullopt;
    }
    if (k != end) return std::nullopt;

    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Overflowing input such as "1e999" yields result_out_of_range or a non-finite value and is
    // rejected.
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::u16string formatSeconds(std::uint32_t milliseconds, char16_t decimalSeparator)
{
    char buffer[32];
    // Fixed with three decimals: 1500 ms gives "1.500", then "1.500 sec" with the '.' replaced by
    // the separator.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, milliseconds / 1000.0,
                                         std::chars_format::fixed, 3);
    std::u16string out;
    for (const char* p = buffer; p != ptr; ++p) out += *p == '.' ? decimalSeparator : char16_t(*p);
    return out + u" sec";
}

std::u16string decimalText(long long n)
{
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace qorvel
