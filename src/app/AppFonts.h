#pragma once

#include <QFont>

namespace qorvel {

// Tahoma of the given pixel height where it is installed, else a font of
// the same height that has Japanese glyphs.
QFont appFont(int pixelSize);

}  // namespace qorvel
