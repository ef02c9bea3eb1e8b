#pragma once

#include "TableData.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qorvel {

// findTextIndex over textList without a scan per cell: the first record
// holding an object id. Told of every record the write-back deletes or
// appends, it keeps giving what a scan from the first record would give.
class TextIndex {
public:
    explicit TextIndex(const std::vector<TQorvelText>& textList);

    int findTextIndex(std::int32_t id) const;  // -1 when no record holds id
    void recordDeleted(int index, std::int32_t formerId);
    void recordAppended(int index, std::int32_t id);

private:
    std::unordered_map<std::int32_t, std::vector<int>> indexesById_;  // ascending
};

}  // namespace qorvel
