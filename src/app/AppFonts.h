#pragma once

#include <QFont>

namespace qorvel {

// Tahoma of the given pixel height where it is installed, else a font of
// the same height that has Japanese glyphs.
QFont appFont(int pixelSize);

// The status bar's: Segoe UI or Tahoma where installed, else a Japanese
// font whose digits are narrow enough for an object id in 60 pixels.
QFont statusBarFont(int pixelSize);

}  // namespace qorvel
