/*
 * Gives stable numbers to block copies and to the entities they place. Each number is kept in one
 * of two maps under a three-part key, so asking again with the same key returns the number first
 * given. Copy numbers count up from 0 and entity ids from firstId; running out throws.
 */
#include "DxfPlacementIds.h"

#include "host/HostError.h"

#include <limits>

namespace qorvel {

std::size_t DxfPlacementIds::KeyHash::operator()(const Key& key) const
{
    // Mixes each of the three parts into a running 64-bit value by xor, multiply and folding in
    // the high bits, so keys differing in any part spread apart.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(key.first), key.second, static_cast<std::uint64_t>(key.third)})
        hash = ((hash ^ part) * 1099511628211ull) ^ (hash >> 29);
    return static_cast<std::size_t>(hash);
}

namespace {

// The number a key has, or the next one, which it takes.
template <typename Map, typename Key>
std::int32_t numberOf(Map& map, const Key& key, std::int32_t& next, const char* tooMany)
{
    if (const auto found = map.find(key); found != map.end()) return found->second;
    // Throws before the counter would overflow; the maximum value itself is never handed out.
    if (next == std::numeric_limits<std::int32_t>::max()) throw HostDrawingRefused(tooMany);
    map.emplace(key, next);
    return next++;
}

}  // namespace

std::int32_t DxfPlacementIds::copyNumber(std::int32_t outer, std::uint64_t insert, std::int64_t row, std::int64_t column)
{
    // The row goes into the upper 32 bits and the column into the lower ones: row 2, column 3
    // gives 8589934595.
    return numberOf(copies_, Key{outer, insert, row * (std::int64_t{1} << 32) + column}, nextCopy_,
                    "ブロックの配置が多すぎます");
}

std::int32_t DxfPlacementIds::entityId(std::int32_t copy, std::uint64_t entity)
{
    // Entity keys leave the third part at 0.
    return numberOf(entities_, Key{copy, entity, 0}, nextId_, "ブロックの置く図形が多すぎます");
}

}  // namespace qorvel
