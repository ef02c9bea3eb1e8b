#pragma once

// The host interfaces over a DXF drawing, as DxfHostLink hands them out.

#include "DxfHostLink.h"

namespace qorvel {

struct DxfHostLink::Session {
    DxfDrawing& drawing;
    PickFunction pick;
    std::vector<std::int32_t> selection;  // the document's one selection set
    std::vector<DxfPiece> pieces;         // its cut lines, after the entities
    std::unique_ptr<DxfDrawing> beforeRefresh;  // until the capture that read the file again ends
};

// The class name the host objects answer: a flat POLYLINE is read as the
// rules an LWPOLYLINE gives, "AcDbPolyline"; a multi-line attribute as the
// text of lines it shows, "AcDbMText".
std::u16string hostClassName(const DxfDrawing& drawing, std::int32_t id);

// One entity; it answers the polyline, line and text interfaces alike, and
// the queries hand it out only under the interface its type has.
class DxfEntity final : public HostPolyline, public HostLine, public HostText {
public:
    DxfEntity(DxfDrawing& drawing, std::int32_t id) : drawing_(drawing), id_(id) {}

    void deleteObject() override;
    std::int32_t getObjectId() override;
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
    double getWidthFactor() override;
    double getBoxWidth() override;
    std::u16string getAttributeTag() override;

private:
    std::int32_t liveId() const;
    void requireType(std::string_view type, const char* interfaceName) const;

    DxfDrawing& drawing_;
    std::int32_t id_;
};

// A piece of a picked line or polyline edge: read like the entity it comes
// from, as a line or as an open polyline of two vertices; it cannot be edited.
class DxfPieceEntity final : public HostPolyline, public HostLine {
public:
    DxfPieceEntity(DxfDrawing& drawing, DxfPiece piece) : drawing_(drawing), piece_(piece) {}

    void deleteObject() override;
    std::int32_t getObjectId() override { return piece_.id; }
    std::unique_ptr<HostEntity> copyObject() override;
    std::u16string getObjectName() override;
    std::unique_ptr<HostPolyline> queryPolyline() override;
    std::unique_ptr<HostLine> queryLine() override;
    std::unique_ptr<HostText> queryText() override;

    HostCoordinates getCoordinates() override { return {piece_.st[0], piece_.st[1], piece_.ed[0], piece_.ed[1]}; }
    bool getClosed() override { return false; }
    HostPoint getStartPoint() override { return piece_.st; }
    HostPoint getEndPoint() override { return piece_.ed; }

private:
    std::unique_ptr<DxfPieceEntity> as(std::u16string_view className, const char* interfaceName) const;

    DxfDrawing& drawing_;
    DxfPiece piece_;
};

class DxfSelection final : public HostSelection {
public:
    explicit DxfSelection(DxfHostLink::Session& session) : session_(session) {}
    std::unique_ptr<HostEntity> getItem(std::int32_t index) override;
    std::int32_t getCount() override;
    void clearSelection() override;
    void selectOnScreen(const std::vector<std::int16_t>& filterType,
                        const std::vector<std::u16string>& filterData) override;
    bool readsConcurrently() const override { return true; }
    void doneWith(std::int32_t first, std::int32_t last) override;

private:
    DxfHostLink::Session& session_;
};

class DxfDocument final : public HostDocument {
public:
    explicit DxfDocument(DxfHostLink::Session& session) : session_(session) {}
    std::unique_ptr<HostEntity> getObjectById(std::int32_t id) override;
    std::unique_ptr<HostSelection> getActiveSelection() override;
    std::u16string getDocumentName() override;
    void checkWritable(const std::u16string& text) override;

private:
    DxfHostLink::Session& session_;
};

class DxfApplication final : public HostApplication {
public:
    explicit DxfApplication(DxfHostLink::Session& session) : session_(session) {}
    std::unique_ptr<HostDocument> getActiveDocument() override;
    std::int32_t getHostWindow() override;

private:
    DxfHostLink::Session& session_;
};

}  // namespace qorvel
