#pragma once

#include <QRect>
#include <QSize>

namespace qorvel {

// The window's frame grown by `extra` (never shrunk) up to the size of
// `available`, and moved inside `available` where the grown frame would
// stick out; a direction it does not grow in keeps its place.
QRect grownFrame(const QRect& frame, const QSize& extra, const QRect& available);

}  // namespace qorvel
