#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace qorvel {

// Rectangles met so far, by their four sides: a flat table of their bit
// patterns, so a million of them cost a few allocations.
class RectangleSet {
public:
    using Sides = std::array<double, 4>;

    // True when the rectangle was not there yet.
    bool insert(const Sides& sides)
    {
        if (2 * (count_ + 1) > slots_.size()) grow();
        const Key key = keyOf(sides);
        for (std::size_t k = slotOf(key);; k = (k + 1) & (slots_.size() - 1)) {
            if (!used_[k]) {
                used_[k] = 1;
                slots_[k] = key;
                ++count_;
                return true;
            }
            if (slots_[k] == key) return false;
        }
    }

private:
    using Key = std::array<std::uint64_t, 4>;

    // -0 and 0 are one side.
    static Key keyOf(const Sides& sides)
    {
        Key key;
        for (std::size_t i = 0; i < 4; ++i) key[i] = std::bit_cast<std::uint64_t>(sides[i] + 0.0);
        return key;
    }
    // Coordinates of a drawing often end in zero bits: every bit of each
    // is mixed into the low bits that pick the slot.
    std::size_t slotOf(const Key& key) const
    {
        std::uint64_t h = 0;
        for (std::uint64_t v : key) {
            h = (h ^ v) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 32;
        }
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        return static_cast<std::size_t>(h) & (slots_.size() - 1);
    }
    void grow()
    {
        std::vector<Key> old;
        old.swap(slots_);
        std::vector<char> oldUsed;
        oldUsed.swap(used_);
        const std::size_t size = old.empty() ? 64 : 2 * old.size();
        slots_.assign(size, Key{});
        used_.assign(size, 0);
        for (std::size_t k = 0; k < old.size(); ++k)
            if (oldUsed[k])
                for (std::size_t s = slotOf(old[k]);; s = (s + 1) & (size - 1))
                    if (!used_[s]) {
                        used_[s] = 1;
                        slots_[s] = old[k];
                        break;
                    }
    }

    std::vector<Key> slots_;
    std::vector<char> used_;
    std::size_t count_ = 0;
};

}  // namespace qorvel
