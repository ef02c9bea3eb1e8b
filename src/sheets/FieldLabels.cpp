#include "FieldLabels.h"

#include "Nfkc.h"

#include <algorithm>

namespace qorvel {

const std::vector<std::u16string>& builtInFieldLabels()
{
    static const std::vector<std::u16string> labels{
        // the drawing
        u"図番", u"図面番号", u"図面№", u"図名", u"図面名", u"図面名称", u"図面種別", u"縮尺", u"尺度",
        // the project
        u"工事名", u"工事名称", u"工事番号", u"件名", u"会社名",
        // dates and revisions
        u"日付", u"作成日", u"作成年月日", u"改訂", u"版",
        // who drew, checked and approved it
        u"設計", u"設計者", u"製図", u"作図", u"担当", u"担当者", u"管理者", u"検図", u"照査", u"審査", u"承認",
    };
    return labels;
}

std::u16string labelKey(std::u16string_view text)
{
    std::u16string key = nfkc(text);
    // NFKC leaves the other width spaces and the no-break ones as spaces of their own.
    const auto isSpace = [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\u00A0' || (c >= u'\u2000' && c <= u'\u200B') ||
               c == u'\u202F' || c == u'\u205F' || c == u'\uFEFF';
    };
    key.erase(std::remove_if(key.begin(), key.end(), isSpace), key.end());
    return key;
}

FieldLabels::FieldLabels(const std::vector<std::u16string>& named)
{
    for (const std::u16string& label : named) byKey_.emplace(labelKey(label), label);
    for (const std::u16string& label : builtInFieldLabels()) byKey_.emplace(labelKey(label), label);
}

std::optional<std::u16string> FieldLabels::match(std::u16string_view text) const
{
    const std::u16string key = labelKey(text);
    if (key.empty()) return std::nullopt;
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return std::nullopt;
    return found->second;
}

}  // namespace qorvel
