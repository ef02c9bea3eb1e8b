#pragma once

#include "StringGrid.h"

namespace qorvel {

// Suspends a grid's repaint for a batch of changes; one repaint at the end,
// also when the batch stops half way.
class GridUpdateScope {
public:
    explicit GridUpdateScope(StringGrid& grid) : grid_(grid) { grid_.beginUpdate(); }
    ~GridUpdateScope() { grid_.endUpdate(); }
    GridUpdateScope(const GridUpdateScope&) = delete;
    GridUpdateScope& operator=(const GridUpdateScope&) = delete;

private:
    StringGrid& grid_;
};

}  // namespace qorvel
