#pragma once

// The fake server's sample drawing and its registration, shared by the COM
// tests and by fakecad.exe, which stands in for a running nanoCAD beside the
// real program.

#include "FakeDrawing.h"

#include <string>
#include <vector>

namespace fake {

// A 2 x 2 table: a closed frame, an open horizontal rule, a vertical line,
// three texts (alignment codes 0, 1 and 2), and two objects of other kinds.
struct SampleIds {
    std::int32_t frame;     // closed polyline
    std::int32_t rowRule;   // open polyline
    std::int32_t divider;   // line
    std::int32_t name;      // text, code 0
    std::int32_t quantity;  // text, code 1
    std::int32_t part;      // text, code 2
    std::int32_t circle;    // not let through by the filter
    std::int32_t mline;     // let through, but none of the kinds read
};

FAKE_NANOCAD_API Entity entityOf(std::string dxfType, std::u16string className);
FAKE_NANOCAD_API Entity polyline(std::vector<double> coordinates, bool closed);
FAKE_NANOCAD_API Entity line(Point start, Point end);
FAKE_NANOCAD_API Entity text(std::u16string string, std::int32_t alignment, Point insertion, Point aligned);

// Replaces the drawing with the sample; the user's pick is every entity.
FAKE_NANOCAD_API SampleIds loadSampleDrawing();

// "nanoCAD.Application" and the server's class under HKEY_CLASSES_ROOT,
// served by this DLL. ERROR_SUCCESS or the registry's error.
FAKE_NANOCAD_API LSTATUS registerServer();
FAKE_NANOCAD_API void unregisterProgId();
FAKE_NANOCAD_API void unregisterServer();

}  // namespace fake
