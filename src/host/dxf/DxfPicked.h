#pragma once

#include "host/Host.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace qorvel {

// A stretch of a line or of one polyline edge, cut where the outline of a
// pick crosses it: a frame line taken only as far as the title block it
// bounds, a rule taken as far as a window reaches.
struct DxfPiece {
    std::int32_t id = 0;  // the line or polyline it comes from
    HostPoint st{};
    HostPoint ed{};
};

// What the user picked: entities taken whole, and pieces of others.
struct DxfPicked {
    DxfPicked() = default;
    DxfPicked(std::vector<std::int32_t> whole) : ids(std::move(whole)) {}  // NOLINT: a plain list of ids is a pick

    std::vector<std::int32_t> ids;
    std::vector<DxfPiece> pieces;
};

}  // namespace qorvel
