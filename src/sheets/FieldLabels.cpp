/*
 * Builds the table that maps each spelling of a title-block label to the name of its field.
 * labelKey normalises a spelling with nfkc and strips every isLabelSpace character; the
 * FieldLabels constructor fills byKey_ from user-named fields and the built-in groups, and match
 * and matchLine look cell text up by that key.
 */
#include "FieldLabels.h"

#include "Nfkc.h"

#include <algorithm>

namespace qorvel {

const std::vector<std::vector<std::u16string>>& builtInFieldLabels()
{
    // A function-local static built once on first call; each group's first spelling is the field
    // name that match returns.
    static const std::vector<std::vector<std::u16string>> labels{
        // the drawing
        {u"図面名称", u"図面名", u"図名"},
        {u"図面番号", u"図番", u"図面No.", u"DWG No.", u"図面№"},
        {u"図面種別"},
        {u"縮尺", u"尺度", u"SCALE"},
        // the project
        {u"工事名称", u"工事名", u"件名"},
        {u"工事番号"},
        {u"会社名"},
        {u"管理番号"},
        {u"提出回数"},
        // dates and revisions
        {u"作成年月日", u"日付", u"年月日", u"作成日"},
        {u"改訂", u"版"},
        // who drew, checked and approved it
        {u"設計", u"設計者"},
        {u"製図", u"作図"},
        {u"担当", u"担当者"},
        {u"管理者"},
        {u"照査", u"検図"},
        {u"審査"},
        {u"承認", u"承認者"},
    };
    return labels;
}

std::u16string fieldSpec(const std::vector<std::u16string>& spellings)
{
    // spellings must not be empty: {"図面名称","図面名","図名"} gives "図面名称=図面名|図名", and a single spelling
    // gives the name alone.
    std::u16string fieldText = spellings.front();
    for (std::size_t k = 1; k < spellings.size(); ++k) fieldText += (k == 1 ? u"=" : u"|") + spellings[k];
    return fieldText;
}

std::vector<std::u16string> spellingsOf(std::u16string_view fieldText)
{
    const std::size_t equals = fieldText.find(u'=');
    std::vector<std::u16string> spellings{std::u16string(fieldText.substr(0, equals))};
    if (equals == std::u16string_view::npos) return spellings;
    for (std::size_t start = equals + 1;;) {
        const std::size_t bar = fieldText.find(u'|', start);
        // When no bar is left the substring runs to the end: "a=b|c" yields a, b, c, and "a="
        // yields a and an empty spelling.
        spellings.emplace_back(fieldText.substr(start, bar == std::u16string_view::npos ? bar : bar - start));
        if (bar == std::u16string_view::npos) return spellings;
        start = bar + 1;
    }
}

bool isLabelSpace(char16_t c)
{
    // NFKC leaves the other width spaces and the no-break ones as spaces of their own.
    return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\u00A0' || (c >= u'\u2000' && c <= u'\u200B') ||
           c == u'\u202F' || c == u'\u205F' || c == u'\uFEFF';
}

std::u16string labelKey(std::u16string_view text)
{
    std::u16string key = nfkc(text);
    key.erase(std::remove_if(key.begin(), key.end(), isLabelSpace), key.end());
    return key;
}

FieldLabels::FieldLabels(const std::vector<std::u16string>& named)
{
    const auto builtInGroup = [](const std::u16string& key) -> const std::vector<std::u16string>* {
        for (const std::vector<std::u16string>& group : builtInFieldLabels())
            for (const std::u16string& spelling : group)
                if (labelKey(spelling) == key) return &group;
        return nullptr;
    };
    // emplace never replaces a key, so the three passes rank in this order: the named fields' own
    // spellings, then built-in groups under a named name, then the built-in names.
    for (const std::u16string& fieldText : named) {
        const std::vector<std::u16string> spellings = spellingsOf(fieldText);
        for (const std::u16string& spelling : spellings) byKey_.emplace(labelKey(spelling), spellings.front());
    }
    // Naming one spelling of a built-in field names the field, but not the
    // spellings named themselves (a register with columns 図番 and 図面番号).
    for (const std::u16string& fieldText : named) {
        const std::u16string name = spellingsOf(fieldText).front();
        // Example: naming "図番" alone maps 図番 in the first pass, and here 図面番号, 図面No. and the rest
        // of its group to 図番 as well.
        if (const auto* group = builtInGroup(labelKey(name)))
            for (const std::u16string& spelling : *group) byKey_.emplace(labelKey(spelling), name);
    }
    for (const std::vector<std::u16string>& group : builtInFieldLabels())
        for (const std::u16string& spelling : group) byKey_.emplace(labelKey(spelling), group.front());
}

std::optional<std::u16string> FieldLabels::match(std::u16string_view text) const
{
    const std::u16string key = labelKey(text);
    // A text of spaces only gives an empty key and is never a label, even if an empty spelling was
    // stored.
    if (key.empty()) return std::nullopt;
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return std::nullopt;
    return found->second;
}

std::optional<LabelMatch> FieldLabels::matchLine(std::u16string_view line) const
{
    if (std::optional<std::u16string> whole = match(line)) return LabelMatch{std::move(*whole)};
    // The shortest label that spaces part from a value: "縮 尺　1/100" is 縮尺.
    for (std::size_t k = 1; k < line.size(); ++k) {
        if (!isLabelSpace(line[k]) || isLabelSpace(line[k - 1])) continue;
        std::size_t value = k;
        while (value < line.size() && isLabelSpace(line[value])) ++value;
        // Spaces run to the end, so there is no value, and the whole line already failed to match.
        if (value == line.size()) return std::nullopt;
        if (std::optional<std::u16string> label = match(line.substr(0, k))) return LabelMatch{std::move(*label), value};
    }
    return std::nullopt;
}

}  // namespace qorvel
