/*
 * Converts text between UTF-16 and UTF-8. toUtf8 walks the UTF-16 units, joins each valid
 * surrogate pair and writes every code point through appendUtf8. fromUtf8 and fromUtf8Lenient both
 * step through the bytes with decodeAt, which moves the shared index past whatever it consumed,
 * and write each code point through appendUtf16. The strict form returns nothing at the first
 * ill-formed sequence, while the lenient one writes U+FFFD there and carries on.
 */
#include "Utf8.h"

#include <cstdint>

namespace qorvel {

namespace {

// The byte count follows the code point's range. For example, U+00E9 is below 0x800, so
// 0xC0|(0xE9>>6) gives C3 and 0x80|(0xE9&0x3F) gives A9.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A code point above the basic plane becomes a surrogate pair. For U+1F600, subtracting 0x10000
// leaves 0xF600, so the high unit is 0xD800+0x3D = D83D and the low unit is 0xDC00+0x200 = DE00.
void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Decodes one code point at bytes[k]; none for an ill-formed sequence.
std::optional<char32_t> decodeAt(std::string_view bytes, std::size_t& k)
{
    // The callers keep k below bytes.size(). A byte that is neither ASCII nor a valid lead, such
    // as a stray continuation byte, is skipped on its own.
    const auto lead = static_cast<std::uint8_t>(bytes[k]);
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++k;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++k;
        return std::nullopt;
    }
    std::size_t p = k + 1;
    for (int n = 1; n < length; ++n, ++p) {
        if (p >= bytes.size() || (static_cast<std::uint8_t>(bytes[p]) & 0xC0) != 0x80) {
            // k stops on the byte that broke the sequence rather than past it, so if that byte is
            // a lead it is decoded afresh on the next call.
            k = p;
            return std::nullopt;
        }
        cp = (cp << 6) | (static_cast<std::uint8_t>(bytes[p]) & 0x3F);
    }
    k = p;
    // Overlong forms, values past U+10FFFF and encoded surrogates are rejected only after k has
    // moved past the whole sequence.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

}  // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        char32_t cp = text[k];
        // Only a high surrogate followed by a low one is joined; a lone surrogate of either kind
        // becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && k + 1 < text.size() && text[k + 1] >= 0xDC00 && text[k + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[k + 1] - 0xDC00);
            ++k;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::optional<std::u16string> fromUtf8(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t k = 0; k < bytes.size();) {
        const std::optional<char32_t> cp = decodeAt(bytes, k);
        if (!cp) return std::nullopt;
        appendUtf16(out, *cp);
    }
    return out;
}

std::u16string fromUtf8Lenient(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());  // never fewer bytes than UTF-16 units
    for (std::size_t k = 0; k < bytes.size();) appendUtf16(out, decodeAt(bytes, k).value_or(U'\uFFFD'));
    return out;
}

}  // namespace qorvel
