#pragma once

#include <QString>

namespace qorvel {

// How "取得" starts, for the empty log: on the drawing open, else on
// Windows on nanoCAD's drawing, elsewhere on a DXF drawing chosen first.
QString captureHint(bool drawingOpen);

// Why "取得" offers a DXF drawing on Windows: nanoCAD is not installed, or
// it does not run.
QString cadNotRegisteredMessage();
QString cadNotRunningMessage();

}  // namespace qorvel
