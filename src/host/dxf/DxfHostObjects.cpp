/*
 * Presents a DxfDrawing through the host interfaces. DxfEntity wraps one entity id and checks on
 * each call that it still exists. DxfPieceEntity wraps a piece cut from a line or polyline, and
 * DxfSelection keeps the session's chosen ids and pieces. DxfDocument, DxfApplication and
 * DxfHostLink hand out these wrappers over one shared Session. selectOnScreen runs the pick
 * function, filters its result and sorts it into world drawing order through WorldPositions. The
 * link saves a modified drawing and keeps the state from before a reload so that endRefresh can
 * restore it.
 */
#include "DxfHostObjects.h"

#include "DxfBlockEntity.h"
#include "DxfPlacements.h"
#include "DxfText.h"
#include "DxfWorldText.h"

#include <algorithm>

namespace qorvel {

namespace {

// The pick view stands in for the host's window; any non-zero handle will do.
constexpr std::int32_t drawingWindow = 1;
// The only filter code selectOnScreen accepts. Its data entries are type names, joined into one
// EntityFilter.
constexpr std::int16_t entityTypeFilterCode = 0;

// Where each id stands in the world's drawing order. Ids come in two dense
// ranges, the drawing's own from 1 and placed ones from DxfPlacements::firstId.
class WorldPositions {
public:
    // Own ids index own_ directly, and placed ids index placed_ at id minus firstId. Each vector
    // is as long as its highest slot plus one.
    explicit WorldPositions(const std::vector<std::int32_t>& order)
    {
        // Sized once: a large drawing's positions are not made twice over.
        std::size_t ownSlots = 0;
        std::size_t placedSlots = 0;
        for (const std::int32_t id : order) {
            std::size_t& slots = id >= DxfPlacements::firstId ? placedSlots : ownSlots;
            slots = std::max(slots, slotOf(id) + 1);
        }
        own_.assign(ownSlots, 0);
        placed_.assign(placedSlots, 0);
        // Positions are 1-based, so 0 marks an id not in the world. For order {3, firstId+1, 1},
        // own_ is {0,3,0,1} and placed_ is {0,2}.
        for (std::size_t i = 0; i < order.size(); ++i) rangeOf(order[i])[slotOf(order[i])] = static_cast<std::uint32_t>(i + 1);
    }
    // Ids of zero or below are never in the world.
    bool has(std::int32_t id) const { return id > 0 && of(id) != 0; }
    // 1-based; 0 for an id not in the world.
    std::uint32_t of(std::int32_t id) const
    {
        const std::vector<std::uint32_t>& slots = id >= DxfPlacements::firstId ? placed_ : own_;
        const std::size_t slot = slotOf(id);
        // An id past the end of its range has position 0.
        return id > 0 && slot < slots.size() ? slots[slot] : 0;
    }

private:
    std::vector<std::uint32_t>& rangeOf(std::int32_t id) { return id >= DxfPlacements::firstId ? placed_ : own_; }
    static std::size_t slotOf(std::int32_t id)
    {
        return static_cast<std::size_t>(id >= DxfPlacements::firstId ? id - DxfPlacements::firstId : id);
    }

    std::vector<std::uint32_t> own_;
    std::vector<std::uint32_t> placed_;
};

}  // namespace

std::int32_t DxfEntity::liveId() const
{
    // Every accessor goes through here, so a deleted entity throws HostError instead of reading
    // stale data.
    if (!drawing_.contains(id_)) throw HostError("オブジェクト ID " + std::to_string(id_) + " の図形は削除されています");
    return id_;
}

void DxfEntity::requireType(std::string_view type, const char* interfaceName) const
{
    if (drawing_.typeName(liveId()) != type)
        throw HostError(std::string(drawing_.typeName(id_)) + " の図形は " + interfaceName + " ではありません");
}

// An INSERT's attribute set is never changed: an attribute is emptied, not
// deleted, and its copies are texts of model space.
void DxfEntity::deleteObject()
{
    if (drawing_.isAttribute(liveId())) throw HostError("属性は削除できません");
    drawing_.deleteEntity(id_);
}

std::int32_t DxfEntity::getObjectId() { return liveId(); }

std::unique_ptr<HostEntity> DxfEntity::copyObject()
{
    // An attribute is copied as a new world text through addWorldText. Any other entity is
    // duplicated with copyEntity.
    if (drawing_.isAttribute(liveId())) return std::make_unique<DxfEntity>(drawing_, addWorldText(drawing_, id_));
    return std::make_unique<DxfEntity>(drawing_, drawing_.copyEntity(id_));
}

std::u16string hostClassName(const DxfDrawing& drawing, std::int32_t id)
{
    // An entity with embedded MTEXT is reported as MTEXT, and an old-style 2D polyline as the
    // lightweight polyline class.
    if (drawing.hasEmbeddedMText(id)) return u"AcDbMText";
    std::u16string name = drawing.className(id);
    return name == u"AcDb2dPolyline" ? u"AcDbPolyline" : name;
}

std::u16string DxfEntity::getObjectName() { return hostClassName(drawing_, liveId()); }

std::unique_ptr<HostPolyline> DxfEntity::queryPolyline()
{
    // Anything reported as a polyline class passes. Otherwise requireType throws unless the type
    // name is LWPOLYLINE.
    if (hostClassName(drawing_, liveId()) != u"AcDbPolyline") requireType("LWPOLYLINE", "ポリライン");
    return std::make_unique<DxfEntity>(drawing_, id_);
}

std::unique_ptr<HostLine> DxfEntity::queryLine()
{
    requireType("LINE", "線分");
    return std::make_unique<DxfEntity>(drawing_, id_);
}

std::unique_ptr<HostText> DxfEntity::queryText()
{
    const std::string_view type = drawing_.typeName(liveId());
    // MTEXT and ATTRIB pass as text besides TEXT.
    if (type != "MTEXT" && type != "ATTRIB") requireType("TEXT", "文字");
    return std::make_unique<DxfEntity>(drawing_, id_);
}

HostCoordinates DxfEntity::getCoordinates() { return drawing_.vertices(liveId()); }
// Bit 1 of group 70 is the closed flag. Without group 70, the polyline counts as open.
bool DxfEntity::getClosed() { return (drawing_.integer(liveId(), 70).value_or(0) & 1) != 0; }
// A missing start or end point is returned as the origin.
HostPoint DxfEntity::getStartPoint() { return drawing_.point(liveId(), 10).value_or(HostPoint{0, 0, 0}); }
HostPoint DxfEntity::getEndPoint() { return drawing_.point(liveId(), 11).value_or(HostPoint{0, 0, 0}); }

std::u16string DxfEntity::getTextString() { return textString(drawing_, liveId()); }
void DxfEntity::putTextString(const std::u16string& text) { qorvel::putTextString(drawing_, liveId(), text); }
std::int32_t DxfEntity::getAlignment() { return textAlignment(drawing_, liveId()); }
HostPoint DxfEntity::getAlignmentPoint() { return textAlignmentPoint(drawing_, liveId()); }
void DxfEntity::putAlignmentPoint(const HostPoint& point) { putTextAlignmentPoint(drawing_, liveId(), point); }
HostPoint DxfEntity::getInsertionPoint() { return textInsertionPoint(drawing_, liveId()); }
void DxfEntity::putInsertionPoint(const HostPoint& point) { putTextInsertionPoint(drawing_, liveId(), point); }
double DxfEntity::getHeight() { return textHeight(drawing_, liveId()); }
double DxfEntity::getWidthFactor() { return textWidthFactor(drawing_, liveId()); }
double DxfEntity::getBoxWidth() { return textBoxWidth(drawing_, liveId()); }

std::unique_ptr<DxfPieceEntity> DxfPieceEntity::as(std::u16string_view className, const char* interfaceName) const
{
    // The piece's source entity must still exist and report the wanted class. The returned wrapper
    // holds the same piece.
    const std::int32_t source = worldSource(drawing_, piece_.id);
    if (!drawing_.contains(source)) throw HostError("選択された図形は削除されています");
    if (hostClassName(drawing_, source) != className)
        throw HostError(std::string(drawing_.typeName(source)) + " の図形は " + interfaceName + " ではありません");
    return std::make_unique<DxfPieceEntity>(drawing_, piece_);
}

std::u16string DxfPieceEntity::getObjectName() { return hostClassName(drawing_, worldSource(drawing_, piece_.id)); }
void DxfPieceEntity::deleteObject() { throw HostError("切り取った線分は削除できません"); }
std::unique_ptr<HostEntity> DxfPieceEntity::copyObject() { throw HostError("切り取った線分は複写できません"); }
std::unique_ptr<HostPolyline> DxfPieceEntity::queryPolyline() { return as(u"AcDbPolyline", "ポリライン"); }
std::unique_ptr<HostLine> DxfPieceEntity::queryLine() { return as(u"AcDbLine", "線分"); }
std::unique_ptr<HostText> DxfPieceEntity::queryText() { throw HostError("切り取った線分は文字ではありません"); }

std::u16string DxfEntity::getAttributeTag()
{
    if (!drawing_.isAttribute(liveId())) return {};
    // Group 2 holds the tag. A non-attribute gives an empty string.
    return drawing_.string(id_, 2).value_or(std::u16string());
}

std::unique_ptr<HostEntity> DxfSelection::getItem(std::int32_t index)
{
    const std::size_t whole = session_.selection.size();
    if (index < 0 || static_cast<std::size_t>(index) >= whole + session_.pieces.size())
        throw HostError("選択セットに " + std::to_string(index) + " 番目の図形はありません");
    // Whole entities come first, then pieces. With 3 entities and 2 pieces, index 4 is piece 1.
    if (static_cast<std::size_t>(index) >= whole) {
        const DxfPiece& piece = session_.pieces[static_cast<std::size_t>(index) - whole];
        if (!session_.drawing.contains(worldSource(session_.drawing, piece.id)))
            throw HostError("選択された図形は削除されています");
        return std::make_unique<DxfPieceEntity>(session_.drawing, piece);
    }
    std::int32_t id = session_.selection[static_cast<std::size_t>(index)];
    // Placed ids, at firstId or above, are not checked against the drawing.
    if (id < DxfPlacements::firstId && !session_.drawing.contains(id)) throw HostError("選択された図形は削除されています");
    return dxfHostEntity(session_.drawing, id);
}

void DxfSelection::doneWith(std::int32_t first, std::int32_t last)
{
    // Entities of model space only: what blocks place is shared, and the
    // pieces a window cut are not the drawing's.
    const std::vector<std::int32_t>& ids = session_.selection;
    // The range is clamped to the selection. With 4 ids, first -2 and last 10 give all 4, and
    // first beyond last gives none.
    const auto end = static_cast<std::size_t>(std::clamp<std::int32_t>(last, 0, static_cast<std::int32_t>(ids.size())));
    const auto begin = std::min(static_cast<std::size_t>(std::max(first, 0)), end);
    session_.drawing.doneWith(std::span(ids).subspan(begin, end - begin));
}

std::int32_t DxfSelection::getCount()
{
    return static_cast<std::int32_t>(session_.selection.size() + session_.pieces.size());
}

void DxfSelection::clearSelection()
{
    session_.selection.clear();
    session_.pieces.clear();
}

void DxfSelection::selectOnScreen(const std::vector<std::int16_t>& filterType,
                                  const std::vector<std::u16string>& filterData)
{
    if (filterType.size() != filterData.size()) throw HostError("選択フィルタの型とデータの数が合いません");
    std::u16string types;
    for (std::size_t i = 0; i < filterType.size(); ++i) {
        if (filterType[i] != entityTypeFilterCode)
            throw HostError("選択フィルタのコード " + std::to_string(filterType[i]) + " には対応していません");
        // Type names are joined with commas, so "TEXT" and "MTEXT" give "TEXT,MTEXT".
        types += (types.empty() ? u"" : u",") + filterData[i];
    }
    EntityFilter filter(types);
    // Without a pick function, an empty pick is used, so the current selection is only re-ordered.
    std::optional<DxfPicked> picked = session_.pick ? session_.pick(session_.drawing, filter) : DxfPicked();
    if (!picked) throw HostPickCancelled();

    // Whatever the pick returned, the set holds entities of model space and
    // what its block references place that pass the filter, each once, in
    // drawing order.
    const DxfDrawing& drawing = session_.drawing;
    const WorldPositions position(drawing.placements().world(drawing));
    auto before = [&](std::int32_t a, std::int32_t b) { return position.of(a) < position.of(b); };
    std::vector<std::int32_t> chosen;
    chosen.reserve(session_.selection.size() + picked->ids.size());
    // Earlier entries stay while they are still in the world. They are not checked against the new
    // filter.
    for (std::int32_t id : session_.selection)
        if (position.has(id)) chosen.push_back(id);
    for (std::int32_t id : picked->ids)
        if (position.has(id) && filter.matches(drawing.typeName(worldSource(drawing, id)))) chosen.push_back(id);
    // Picks come in drawing order already, most of the time.
    if (!std::is_sorted(chosen.begin(), chosen.end(), before)) std::sort(chosen.begin(), chosen.end(), before);
    // After sorting by position, copies of an id sit next to each other, so unique leaves each
    // once.
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    session_.selection = std::move(chosen);
    // A piece of an entity taken whole adds nothing.
    for (const DxfPiece& piece : picked->pieces)
        if (position.has(piece.id) && filter.matches(drawing.typeName(worldSource(drawing, piece.id))) &&
            !std::binary_search(session_.selection.begin(), session_.selection.end(), piece.id, before))
            session_.pieces.push_back(piece);
}

std::unique_ptr<HostEntity> DxfDocument::getObjectById(std::int32_t id)
{
    return dxfHostEntity(session_.drawing, id);
}

std::unique_ptr<HostSelection> DxfDocument::getActiveSelection()
{
    return std::make_unique<DxfSelection>(session_);
}

std::u16string DxfDocument::getDocumentName() { return session_.drawing.documentName(); }

void DxfDocument::checkWritable(const std::u16string& text) { session_.drawing.codec().checkWritable(text); }

std::unique_ptr<HostDocument> DxfApplication::getActiveDocument()
{
    return std::make_unique<DxfDocument>(session_);
}

std::int32_t DxfApplication::getHostWindow() { return drawingWindow; }

// Only the drawing and the pick function are given. The selection, the pieces and the pre-refresh
// state start empty.
DxfHostLink::DxfHostLink(DxfDrawing& drawing, PickFunction pick)
    : session_(std::make_unique<Session>(Session{drawing, std::move(pick), {}, {}, {}}))
{
}

DxfHostLink::~DxfHostLink() = default;

std::unique_ptr<HostApplication> DxfHostLink::connect()
{
    return std::make_unique<DxfApplication>(*session_);
}

void DxfHostLink::setForegroundWindow(std::int32_t) {}

std::u16string DxfHostLink::pickFilter() const { return u"TEXT,MTEXT,ATTRIB,*LINE"; }

SavedDrawing DxfHostLink::saveDrawing()
{
    // An unmodified drawing is not written, and a default SavedDrawing is returned.
    if (!session_->drawing.modified()) return {};
    const bool merged = session_->drawing.save();
    return SavedDrawing{session_->drawing.documentName(), merged};
}

bool DxfHostLink::refreshDrawing()
{
    // Any state kept from an earlier refresh is dropped first, so endRefresh can only restore the
    // state from this one.
    session_->beforeRefresh.reset();
    if (!session_->drawing.changedOnDisk()) return false;
    session_->beforeRefresh = session_->drawing.reload();
    return true;
}

void DxfHostLink::endRefresh(bool keep)
{
    // The state from before the reload is restored unless the caller keeps the reloaded drawing.
    // In either case it is then released.
    if (!keep && session_->beforeRefresh) session_->drawing.restore(std::move(*session_->beforeRefresh));
    session_->beforeRefresh.reset();
}

}  // namespace qorvel
