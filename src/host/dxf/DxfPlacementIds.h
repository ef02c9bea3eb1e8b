#pragma once

// Ids of what block references place that name the same entity each time
// the drawing is read: an entity is known by the path that places it (the
// model-space INSERT, by its id, which follows its handle; the INSERTs
// nested in blocks and the MINSERT copies, by handle and row and column)
// and its own handle in its block, so that another program's INSERT read
// in before it shifts nothing. An id, once given, is never another's.

#include <cstdint>
#include <unordered_map>

namespace qorvel {

class DxfPlacementIds {
public:
    static constexpr std::int32_t firstId = 0x60000000;

    // The number of a copy of a block: the copy holding the INSERT placing
    // it (-1 for model space), that INSERT (its id in model space, its key
    // in a block), and its row and column in a MINSERT.
    std::int32_t copyNumber(std::int32_t outer, std::uint64_t insert, std::int64_t row, std::int64_t column);
    // The id of an entity of a block (by its key there) as a copy places it.
    // Throws HostError when ids run out.
    std::int32_t entityId(std::int32_t copy, std::uint64_t entity);

private:
    struct Key {
        std::int64_t first = 0;
        std::uint64_t second = 0;
        std::int64_t third = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, std::int32_t, KeyHash> copies_;
    std::unordered_map<Key, std::int32_t, KeyHash> entities_;
    std::int32_t nextCopy_ = 0;
    std::int32_t nextId_ = firstId;
};

}  // namespace qorvel
