/*
 * Stores a text's block and attribute names only when one is set, and otherwise hands out one
 * shared empty string.
 */
#include "TableData.h"

namespace qorvel {

void TQorvelText::setOrigin(std::u16string blockName, std::u16string attributeTag)
{
    if (blockName.empty() && attributeTag.empty()) origin.reset();
    else origin = std::make_shared<const Origin>(Origin{std::move(blockName), std::move(attributeTag)});
}

const std::u16string& TQorvelText::noName()
{
    static const std::u16string none;
    return none;
}

}  // namespace qorvel
