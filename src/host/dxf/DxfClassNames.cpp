/*
 * Maps a DXF entity type to the class name CAD programs report for it. POLYLINE alone needs its
 * group 70 flags, and any type not in the table keeps its DXF name.
 */
#include "DxfClassNames.h"

#include <array>
#include <utility>

namespace qorvel {

std::string dxfClassName(std::string_view type, std::int64_t polylineFlags)
{
    // The bits are tested from 64 down to 8, so flags 72 (64 + 8) give the polyface mesh, not the
    // 3-D polyline.
    if (type == "POLYLINE") {
        if (polylineFlags & 64) return "AcDbPolyFaceMesh";
        if (polylineFlags & 16) return "AcDbPolygonMesh";
        if (polylineFlags & 8) return "AcDb3dPolyline";
        return "AcDb2dPolyline";
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 37> names{{
        {"LINE", "AcDbLine"},
        {"LWPOLYLINE", "AcDbPolyline"},
        {"TEXT", "AcDbText"},
        {"MTEXT", "AcDbMText"},
        {"SPLINE", "AcDbSpline"},
        {"XLINE", "AcDbXline"},
        {"RAY", "AcDbRay"},
        {"MLINE", "AcDbMline"},
        {"CIRCLE", "AcDbCircle"},
        {"ARC", "AcDbArc"},
        {"ELLIPSE", "AcDbEllipse"},
        {"POINT", "AcDbPoint"},
        {"INSERT", "AcDbBlockReference"},
        {"ATTDEF", "AcDbAttributeDefinition"},
        {"ATTRIB", "AcDbAttribute"},
        {"DIMENSION", "AcDbDimension"},
        {"LEADER", "AcDbLeader"},
        {"MULTILEADER", "AcDbMLeader"},
        {"MLEADER", "AcDbMLeader"},
        {"HATCH", "AcDbHatch"},
        {"SOLID", "AcDbSolid"},
        {"TRACE", "AcDbTrace"},
        {"3DFACE", "AcDbFace"},
        {"3DSOLID", "AcDb3dSolid"},
        {"REGION", "AcDbRegion"},
        {"BODY", "AcDbBody"},
        {"VIEWPORT", "AcDbViewport"},
        {"IMAGE", "AcDbRasterImage"},
        {"WIPEOUT", "AcDbWipeout"},
        {"TOLERANCE", "AcDbFcf"},
        {"SHAPE", "AcDbShape"},
        {"ACAD_TABLE", "AcDbTable"},
        {"OLE2FRAME", "AcDbOle2Frame"},
        {"OLEFRAME", "AcDbOleFrame"},
        {"HELIX", "AcDbHelix"},
        {"MESH", "AcDbSubDMesh"},
        {"SURFACE", "AcDbSurface"},
    }};
    // Linear search with an exact, case-sensitive match: "line" is not found and comes back
    // unchanged.
    for (const auto& [dxfType, className] : names)
        if (dxfType == type) return std::string(className);
    return std::string(type);
}

}  // namespace qorvel
