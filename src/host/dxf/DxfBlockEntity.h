#pragma once

// An entity that a block reference places, as the host interfaces read it:
// in world coordinates, and read-only, since the block's definition is
// shared by each of its references. A copy of it is a new text of model
// space (DxfWorldText.h).

#include "DxfDrawing.h"
#include "DxfPlacements.h"

namespace qorvel {

class DxfBlockEntity final : public HostPolyline, public HostLine, public HostText {
public:
    DxfBlockEntity(DxfDrawing& drawing, std::int32_t id, const DxfPlacedEntity& placed);

    void deleteObject() override;
    std::int32_t getObjectId() override { return id_; }
    std::unique_ptr<HostEntity> copyObject() override;
    std::u16string getObjectName() override;
    std::unique_ptr<HostPolyline> queryPolyline() override;
    std::unique_ptr<HostLine> queryLine() override;
    std::unique_ptr<HostText> queryText() override;

    HostCoordinates getCoordinates() override;
    bool getClosed() override;
    HostPoint getStartPoint() override;
    HostPoint getEndPoint() override;

    std::u16string getTextString() override;
    void putTextString(const std::u16string& text) override;
    std::int32_t getAlignment() override;
    HostPoint getAlignmentPoint() override;
    void putAlignmentPoint(const HostPoint& point) override;
    HostPoint getInsertionPoint() override;
    void putInsertionPoint(const HostPoint& point) override;
    double getHeight() override;
    std::u16string getBlockName() override;
    std::u16string getAttributeTag() override;

private:
    void requireClass(std::u16string_view a, std::u16string_view b, const char* interfaceName);
    [[noreturn]] void refuse() const;

    DxfDrawing& drawing_;
    std::int32_t id_;
    DxfPlacedEntity placed_;
    DxfTransform transform_;
};

// The host object of a placed entity, or of an entity of the drawing's own.
std::unique_ptr<HostEntity> dxfHostEntity(DxfDrawing& drawing, std::int32_t id);

}  // namespace qorvel
