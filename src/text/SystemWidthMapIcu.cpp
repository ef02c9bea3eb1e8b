/*
 * Builds the half- and full-width mapping from ICU's Unicode data, on platforms other than
 * Windows. One WidthTables instance is built on first use. It holds per-unit BMP tables filled
 * from the wide and narrow decompositions and then overwritten by the extra entries, plus katakana
 * split and join maps derived from those tables. toHalf maps unit by unit and may split one unit
 * into two. toFull joins surrogate pairs and half-width letter-plus-mark pairs before falling back
 * to the per-unit table.
 */
#ifndef _WIN32

#include "SystemWidthMap.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <numeric>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel {
namespace {

constexpr char16_t kVoicedMark = 0x3099;
constexpr char16_t kSemiVoicedMark = 0x309A;
constexpr char16_t kHalfVoicedMark = 0xFF9E;
constexpr char16_t kHalfSemiVoicedMark = 0xFF9F;

// What LCMapStringW does with LCMAP_HALFWIDTH and LCMAP_FULLWIDTH, rebuilt from
// Unicode's data as Windows (and Wine) build it: the <wide> and <narrow>
// compatibility decompositions but the wide backslash; the typographic quotes
// and spacing sound marks that Windows adds; and the katakana voiced forms,
// split into a half-width letter and sound mark, or joined from them.
class WidthTables {
public:
    static const WidthTables& instance()
    {
        // A function-local static is constructed once, on the first call, and the language runs
        // that construction only once even across threads; it scans every code point, so it is
        // costly.
        static const WidthTables tables;
        return tables;
    }

    std::u16string toHalf(std::u16string_view text) const;
    std::u16string toFull(std::u16string_view text) const;

private:
    struct Split {
        char16_t letter;
        char16_t mark;
    };

    WidthTables();
    void addDecompositions();
    void addWindowsExtras();
    void addVoicedForms();

    const icu::Normalizer2* nfc_ = nullptr;
    const icu::Normalizer2* nfkc_ = nullptr;
    std::vector<char16_t> half_;
    std::vector<char16_t> full_;
    // Supplementary code points are too many for an indexed table, so their full-width targets
    // live in this map, which only toFull reads.
    std::unordered_map<UChar32, UChar32> fullBeyondBmp_;
    std::unordered_map<char16_t, Split> voicedSplit_;
    std::unordered_map<char16_t, char16_t> voicedJoin_;      // keyed by the letter before ﾞ
    std::unordered_map<char16_t, char16_t> semiVoicedJoin_;  // keyed by the letter before ﾟ
};

// One entry per UTF-16 unit, filled with the identity by iota, so that any unit without a mapping
// maps to itself.
WidthTables::WidthTables() : half_(0x10000), full_(0x10000)
{
    UErrorCode status = U_ZERO_ERROR;
    nfc_ = icu::Normalizer2::getNFCInstance(status);
    nfkc_ = icu::Normalizer2::getNFKCInstance(status);
    // status carries over between the two calls, so this single check throws if either lookup
    // failed.
    if (U_FAILURE(status)) throw std::runtime_error("ICU normalization data is not available");
    std::iota(half_.begin(), half_.end(), char16_t{0});
    std::iota(full_.begin(), full_.end(), char16_t{0});
    // Order matters: the Windows extras must overwrite decomposition entries, and addVoicedForms
    // reads half_ and full_, so it runs last.
    addDecompositions();
    addWindowsExtras();
    addVoicedForms();
}

// The single code point a character decomposes to by one step, or -1.
UChar32 singleDecomposition(const icu::Normalizer2& normalizer, UChar32 c)
{
    icu::UnicodeString mapping;
    // Mappings to more than one code point, such as a letter plus a mark, are rejected, so only
    // one-to-one width pairs enter the tables.
    if (!normalizer.getRawDecomposition(c, mapping) || mapping.countChar32() != 1) return -1;
    return mapping.char32At(0);
}

void WidthTables::addDecompositions()
{
    for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
        const auto type = static_cast<UDecompositionType>(u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE));
        if (type == U_DT_NONE) continue;
        if (type == U_DT_CANONICAL) {
            // CJK compatibility ideographs beyond the BMP widen to their unified twin.
            if (ublock_getCode(c) != UBLOCK_CJK_COMPATIBILITY_IDEOGRAPHS_SUPPLEMENT) continue;
            const UChar32 target = singleDecomposition(*nfc_, c);
            if (target >= 0) fullBeyondBmp_[c] = target;
            continue;
        }
        const UChar32 target = singleDecomposition(*nfkc_, c);
        if (target < 0) continue;
        // A narrow character decomposes to its full-width form: ｱ gives ア, so half_ at ア becomes ｱ
        // and full_ at ｱ becomes ア.
        if (type == U_DT_NARROW && c <= 0xFFFF && target <= 0xFFFF) {
            half_[target] = static_cast<char16_t>(c);
            full_[c] = static_cast<char16_t>(target);
        } else if (type == U_DT_WIDE && c <= 0xFFFF && target <= 0xFFFF) {
            if (target == u'\\') continue;  // ＼ and \ stay as they are
            full_[target] = static_cast<char16_t>(c);
            half_[c] = static_cast<char16_t>(target);
        } else if ((type == U_DT_FONT || type == U_DT_SQUARE || type == U_DT_CIRCLE) && c > 0xFFFF) {
            fullBeyondBmp_[c] = target;
        }
    }
}

void WidthTables::addWindowsExtras()
{
    half_[0x2018] = u'\'';
    half_[0x2019] = u'\'';
    half_[0x201C] = u'"';
    half_[0x201D] = u'"';
    half_[0x309B] = kHalfVoicedMark;
    half_[0x309C] = kHalfSemiVoicedMark;
    full_[0x309B] = kVoicedMark;
    full_[0x309C] = kSemiVoicedMark;
}

void WidthTables::addVoicedForms()
{
    for (char16_t c = 0x30A0; c <= 0x30FF; ++c) {
        icu::UnicodeString parts;
        if (!nfc_->getRawDecomposition(c, parts) || parts.length() != 2) continue;
        // ガ decomposes canonically into カ and the combining voiced mark, so it is stored as カ with
        // the half-width mark; toHalf then narrows カ through half_.
        if (parts[1] == kVoicedMark) voicedSplit_[c] = Split{parts[0], kHalfVoicedMark};
        if (parts[1] == kSemiVoicedMark) voicedSplit_[c] = Split{parts[0], kHalfSemiVoicedMark};
    }
    // A half-width mark joins a half-width letter, or a full-width katakana
    // that has no half-width form (ヽ, ヰ, ヱ), into its voiced letter.
    auto addJoins = [this](char16_t letter) {
        // full_ widens a half-width letter before composing: ｶ gives カ, and カ with the voiced mark
        // composes to ガ, so ｶ followed by ﾞ joins to ガ. A letter that composes with neither mark
        // gets no entry.
        const UChar32 voiced = nfc_->composePair(full_[letter], kVoicedMark);
        if (voiced >= 0) voicedJoin_[letter] = static_cast<char16_t>(voiced);
        const UChar32 semiVoiced = nfc_->composePair(full_[letter], kSemiVoicedMark);
        if (semiVoiced >= 0) semiVoicedJoin_[letter] = static_cast<char16_t>(semiVoiced);
    };
    for (char16_t c = 0xFF66; c <= 0xFF9D; ++c) addJoins(c);
    for (char16_t c = 0x30A0; c <= 0x30FF; ++c) {
        // half_ still holding the identity means this katakana has no half-width form.
        if (half_[c] == c) addJoins(c);
    }
}

std::u16string WidthTables::toHalf(std::u16string_view text) const
{
    std::u16string result;
    result.reserve(text.size());
    for (const char16_t unit : text) {
        // Each unit is narrowed alone; units with no entry, surrogate halves among them, pass
        // through the identity table unchanged.
        const auto split = voicedSplit_.find(unit);
        if (split != voicedSplit_.end()) {
            result.push_back(half_[split->second.letter]);
            result.push_back(split->second.mark);
        } else {
            result.push_back(half_[unit]);
        }
    }
    return result;
}

std::u16string WidthTables::toFull(std::u16string_view text) const
{
    std::u16string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t unit = text[i];
        const bool hasNext = i + 1 < text.size();
        // A well-formed surrogate pair is one code point; it is looked up in fullBeyondBmp_ and
        // written back as one or two units, depending on the target.
        if (hasNext && U16_IS_LEAD(unit) && U16_IS_TRAIL(text[i + 1])) {
            const UChar32 c = U16_GET_SUPPLEMENTARY(unit, text[i + 1]);
            const auto mapped = fullBeyondBmp_.find(c);
            const UChar32 target = mapped == fullBeyondBmp_.end() ? c : mapped->second;
            if (target > 0xFFFF) {
                result.push_back(U16_LEAD(target));
                result.push_back(U16_TRAIL(target));
            } else {
                result.push_back(static_cast<char16_t>(target));
            }
            i += 2;
            continue;
        }
        // A letter followed by a half-width mark is joined when the join map has that letter.
        // Otherwise the letter falls through to full_, and the mark is mapped on its own in the
        // next round.
        if (hasNext && (text[i + 1] == kHalfVoicedMark || text[i + 1] == kHalfSemiVoicedMark)) {
            const auto& joins = text[i + 1] == kHalfVoicedMark ? voicedJoin_ : semiVoicedJoin_;
            const auto joined = joins.find(unit);
            if (joined != joins.end()) {
                result.push_back(joined->second);
                i += 2;
                continue;
            }
        }
        result.push_back(full_[unit]);
        ++i;
    }
    return result;
}

}  // namespace

bool systemWidthMap(std::u16string& text, WidthTarget target)
{
    const WidthTables& tables = WidthTables::instance();
    // Always reports success; a missing ICU data set surfaces instead as the exception thrown by
    // the first construction.
    text = target == WidthTarget::half ? tables.toHalf(text) : tables.toFull(text);
    return true;
}

}  // namespace qorvel

#endif
