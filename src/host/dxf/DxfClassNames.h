#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvel {

// The object class name a CAD program reports for an entity of this DXF type
// ("LINE" -> "AcDbLine"). polylineFlags is group 70 of a POLYLINE, which
// decides between its 2-D, 3-D and mesh kinds. Types of no known class keep
// their DXF name.
std::string dxfClassName(std::string_view type, std::int64_t polylineFlags);

}  // namespace qorvel
