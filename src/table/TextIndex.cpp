/*
 * Maps each object id to the ascending textList indexes holding it, so a list's front is what a
 * scan from the first record would find.
 */
#include "TextIndex.h"

#include <algorithm>

namespace qorvel {

TextIndex::TextIndex(const std::vector<TQorvelText>& textList)
{
    indexesById_.reserve(textList.size());
    for (std::size_t i = 0; i < textList.size(); ++i)
        indexesById_[textList[i].objID].push_back(static_cast<int>(i));
}

int TextIndex::findTextIndex(std::int32_t id) const
{
    const auto found = indexesById_.find(id);
    return found == indexesById_.end() || found->second.empty() ? -1 : found->second.front();
}

void TextIndex::recordDeleted(int index, std::int32_t formerId)
{
    auto& indexes = indexesById_[formerId];
    indexes.erase(std::remove(indexes.begin(), indexes.end(), index), indexes.end());
    // A deleted record now holds id 0; the sorted insert keeps that list ascending too.
    auto& zero = indexesById_[0];
    zero.insert(std::lower_bound(zero.begin(), zero.end(), index), index);
}

void TextIndex::recordAppended(int index, std::int32_t id) { indexesById_[id].push_back(index); }

}  // namespace qorvel
