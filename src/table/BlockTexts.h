#pragma once

// The captured texts that a block definition holds, by object id: the grid
// marks their cells, since the write-back leaves them as drawn.

#include "TableData.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorvel {

class BlockTexts {
public:
    void refresh(const std::vector<TQorvelText>& textList);
    // The block holding the text; empty for a text of its own or id 0.
    std::u16string blockOf(std::int32_t id) const;

private:
    std::unordered_map<std::int32_t, std::u16string> names_;
};

}  // namespace qorvel
