/*
 * Maps captured texts' object ids to their blocks' names. refresh rebuilds the map and skips id 0
 * and texts outside blocks, so blockOf gives empty for those; a repeated id keeps its first name.
 */
#include "BlockTexts.h"

namespace qorvel {

void BlockTexts::refresh(const std::vector<TQorvelText>& textList)
{
    names_.clear();
    for (const TQorvelText& text : textList)
        if (text.objID != 0 && !text.blockName().empty()) names_.emplace(text.objID, text.blockName());
}

std::u16string BlockTexts::blockOf(std::int32_t id) const
{
    const auto found = names_.find(id);
    return found == names_.end() ? std::u16string() : found->second;
}

}  // namespace qorvel
