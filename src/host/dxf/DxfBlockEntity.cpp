/*
 * Serves an entity placed by a block reference through the host's polyline, line and text
 * interfaces. Its own DXF groups are read from the placement's source, and points go through the
 * placement's transform into world coordinates. Every write or delete throws via refuse, because
 * the block definition is shared. A copy instead yields a fresh model-space text entity.
 * dxfHostEntity chooses between this class and DxfEntity by id.
 */
#include "DxfBlockEntity.h"

#include "DxfHostObjects.h"
#include "DxfText.h"
#include "DxfWorldText.h"
#include "unicode/Utf8.h"

#include <cmath>

namespace qorvel {

namespace {

constexpr double pi = 3.14159265358979323846;

}  // namespace

// The transform is looked up once, from the placement copy this entity belongs to, and reused by
// every point read.
DxfBlockEntity::DxfBlockEntity(DxfDrawing& drawing, std::int32_t id, const DxfPlacedEntity& placed)
    : drawing_(drawing), id_(id), placed_(placed), transform_(drawing.placements().copy(placed.copy).transform)
{
}

void DxfBlockEntity::refuse() const
{
    throw HostError("ブロック内の文字は変更できません（ブロック名: " +
                    toUtf8(drawing_.placements().blockName(drawing_, placed_)) + "）");
}

void DxfBlockEntity::deleteObject() { refuse(); }

// Copying is allowed even though editing is not: the result is a DxfEntity for the model-space
// text that addWorldText adds.
std::unique_ptr<HostEntity> DxfBlockEntity::copyObject()
{
    return std::make_unique<DxfEntity>(drawing_, addWorldText(drawing_, id_));
}

std::u16string DxfBlockEntity::getObjectName() { return hostClassName(drawing_, placed_.source); }

// Accepts either of two class names; passing the same name twice requires exactly that one.
void DxfBlockEntity::requireClass(std::u16string_view a, std::u16string_view b, const char* interfaceName)
{
    const std::u16string name = getObjectName();
    if (name != a && name != b) throw HostError(toUtf8(name) + " の図形は " + interfaceName + " ではありません");
}

std::unique_ptr<HostPolyline> DxfBlockEntity::queryPolyline()
{
    requireClass(u"AcDbPolyline", u"AcDbPolyline", "ポリライン");
    // The queried interface is a copy of this object, with the same id, placement and transform.
    return std::make_unique<DxfBlockEntity>(*this);
}

std::unique_ptr<HostLine> DxfBlockEntity::queryLine()
{
    requireClass(u"AcDbLine", u"AcDbLine", "線分");
    return std::make_unique<DxfBlockEntity>(*this);
}

std::unique_ptr<HostText> DxfBlockEntity::queryText()
{
    // MText, text and attributes all qualify as text.
    if (getObjectName() != u"AcDbMText") requireClass(u"AcDbText", u"AcDbAttribute", "文字");
    return std::make_unique<DxfBlockEntity>(*this);
}

HostCoordinates DxfBlockEntity::getCoordinates() { return worldVertices(drawing_, id_); }

// Bit 1 of group 70 marks the polyline closed; a missing group reads as open.
bool DxfBlockEntity::getClosed() { return (drawing_.integer(placed_.source, 70).value_or(0) & 1) != 0; }

HostPoint DxfBlockEntity::getStartPoint()
{
    // A missing start point reads as the block's local origin, which the transform then maps to
    // the world.
    return transform_.apply(drawing_.point(placed_.source, 10).value_or(HostPoint{0, 0, 0}));
}

HostPoint DxfBlockEntity::getEndPoint()
{
    return transform_.apply(drawing_.point(placed_.source, 11).value_or(HostPoint{0, 0, 0}));
}

std::u16string DxfBlockEntity::getTextString() { return textString(drawing_, placed_.source); }
void DxfBlockEntity::putTextString(const std::u16string&) { refuse(); }
std::int32_t DxfBlockEntity::getAlignment() { return textAlignment(drawing_, placed_.source); }
HostPoint DxfBlockEntity::getAlignmentPoint() { return transform_.apply(textAlignmentPoint(drawing_, placed_.source)); }
void DxfBlockEntity::putAlignmentPoint(const HostPoint&) { refuse(); }
HostPoint DxfBlockEntity::getInsertionPoint() { return transform_.apply(textInsertionPoint(drawing_, placed_.source)); }
void DxfBlockEntity::putInsertionPoint(const HostPoint&) { refuse(); }

// The text's up direction, taken from its group 50 rotation in degrees, goes through the
// transform. Its length in the XY plane scales the stored height. Example: with rotation 0, up is
// (0, 1, 0); a transform that doubles Y gives length 2, so a height of 2.5 reads as 5.
double DxfBlockEntity::getHeight()
{
    const double radians = drawing_.real(placed_.source, 50).value_or(0.0) * pi / 180;
    const HostPoint up = transform_.applyToVector({-std::sin(radians), std::cos(radians), 0});
    return textHeight(drawing_, placed_.source) * std::hypot(up[0], up[1]);
}

std::u16string DxfBlockEntity::getBlockName() { return drawing_.placements().blockName(drawing_, placed_); }

std::u16string DxfBlockEntity::getAttributeTag()
{
    // Only ATTRIB entities have a tag in group 2; every other kind returns an empty tag.
    if (drawing_.typeName(placed_.source) != "ATTRIB") return {};
    return drawing_.string(placed_.source, 2).value_or(std::u16string());
}

// Ids from DxfPlacements::firstId are first looked up as placements. An id no placement claims
// falls through and must be the drawing's own below firstBlockEntityId, otherwise it throws.
std::unique_ptr<HostEntity> dxfHostEntity(DxfDrawing& drawing, std::int32_t id)
{
    if (id >= DxfPlacements::firstId)
        if (const DxfPlacedEntity* placed = drawing.placements().find(id))
            return std::make_unique<DxfBlockEntity>(drawing, id, *placed);
    if (!drawing.contains(id) || id >= DxfDrawing::firstBlockEntityId)
        throw HostError("無効なオブジェクト ID です: " + std::to_string(id));
    return std::make_unique<DxfEntity>(drawing, id);
}

}  // namespace qorvel
