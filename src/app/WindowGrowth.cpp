#include "WindowGrowth.h"

#include <algorithm>

namespace qorvel {

namespace {

// Start and length of one side of the frame, grown and kept within the room.
std::pair<int, int> grownSpan(int start, int length, int extra, int roomStart, int roomLength)
{
    const int grown = std::max(length, std::min(length + std::max(extra, 0), roomLength));
    if (grown == length) return {start, length};
    return {std::clamp(start, roomStart, roomStart + roomLength - grown), grown};
}

}  // namespace

QRect grownFrame(const QRect& frame, const QSize& extra, const QRect& available)
{
    const auto [x, w] = grownSpan(frame.x(), frame.width(), extra.width(), available.x(), available.width());
    const auto [y, h] = grownSpan(frame.y(), frame.height(), extra.height(), available.y(), available.height());
    return QRect(x, y, w, h);
}

}  // namespace qorvel
