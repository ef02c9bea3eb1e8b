/*
 * Expands model space's INSERTs into placed entities. The constructor walks model space and, for
 * each INSERT, recurses through place into every copy of its block (rows times columns, nested
 * INSERTs inside them). Each copy is recorded with its transform and its number from
 * DxfPlacementIds, and each entity it places with an id. placedBy_ keeps the range of placed_ that
 * each model-space INSERT filled, so world can splice those ids back in drawing order.
 * placedIndex_ lets find go from an id to its placed entity by indexing. DxfDrawing::placements
 * builds this once, on first use.
 */
#include "DxfPlacements.h"

#include "unicode/Utf8.h"

#include <algorithm>
#include <unordered_set>

namespace qorvel {

namespace {

// More than any sheet holds; a few nested arrays could otherwise ask for
// more than memory.
constexpr std::size_t maxPlaced = 20'000'000;

std::u16string upperCase(std::u16string name)
{
    // Upper-cases ASCII letters only, so block names match whatever their ASCII case; other
    // characters are compared as they are.
    for (char16_t& c : name)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    return name;
}

bool isInsert(const DxfDrawing& drawing, std::int32_t id) { return drawing.typeName(id) == "INSERT"; }

constexpr std::int64_t invisible = 1;  // an ATTRIB's flag

}  // namespace

std::vector<std::int32_t> visibleAttributes(const DxfDrawing& drawing, const std::vector<std::int32_t>& records,
                                            std::size_t i)
{
    std::vector<std::int32_t> visible;
    // Scans the records after i while they are attributes, and stops at the first that is not; bit
    // 1 of group 70 marks one invisible.
    for (std::size_t j = i + 1; j < records.size() && drawing.isAttribute(records[j]); ++j)
        if (!(drawing.integer(records[j], 70).value_or(0) & invisible)) visible.push_back(records[j]);
    return visible;
}

DxfPlacements::DxfPlacements(const DxfDrawing& drawing, DxfPlacementIds& ids)
{
    const auto& blocks = drawing.blocks();
    // When two names agree after upper-casing, emplace keeps the first block.
    for (std::size_t k = 0; k < blocks.size(); ++k) blockIndex_.emplace(upperCase(blocks[k].name), k);
    // One slot per block; entityKeys fills a slot the first time its block is placed.
    entityKeys_.resize(blocks.size());
    // The stack of blocks being placed, which reveals a block inserting itself.
    std::vector<std::size_t> open;
    for (const std::int32_t id : drawing.modelSpace()) {
        if (!isInsert(drawing, id)) continue;
        const std::size_t first = placed_.size();
        const std::size_t copies = copies_.size();
        // A model-space INSERT is keyed by its own id, with -1 as its outer copy.
        place(drawing, ids, id, static_cast<std::uint64_t>(id), DxfTransform(), -1, open);
        // Only INSERTs whose block was found make a copy; the others stay in world as themselves.
        if (copies_.size() > copies) placedBy_.emplace(id, std::make_pair(first, placed_.size()));
    }
    // Sized to the largest id less firstId, plus one, since ids kept from an earlier read need not
    // be dense. Example: ids firstId+5 and firstId+2 give six slots, slot 5 holding 1 and slot 2
    // holding 2; the rest stay 0.
    placedIndex_.assign(placedIds_.empty() ? 0 : static_cast<std::size_t>(
                                                     *std::max_element(placedIds_.begin(), placedIds_.end()) - firstId) + 1,
                        0);
    for (std::size_t k = 0; k < placedIds_.size(); ++k)
        placedIndex_[static_cast<std::size_t>(placedIds_[k] - firstId)] = static_cast<std::uint32_t>(k + 1);
}

const std::vector<std::uint64_t>& DxfPlacements::entityKeys(const DxfDrawing& drawing, std::size_t block)
{
    std::vector<std::uint64_t>& keys = entityKeys_[block];
    const std::vector<std::int32_t>& entities = drawing.blocks()[block].entities;
    // The keys are made once; a slot already filled for this block is returned as it is.
    if (keys.size() == entities.size()) return keys;
    // Drawings without handles (R12), and a handle given twice, name an
    // entity by its place: the top bit keeps places apart from handles.
    constexpr std::uint64_t byPlace = std::uint64_t{1} << 63;
    std::unordered_set<std::uint64_t> taken;
    keys.clear();
    for (std::size_t k = 0; k < entities.size(); ++k) {
        const std::optional<std::uint64_t> handle = drawing.handle(entities[k]);
        // The first entity with a handle keys by it; a missing handle, or the same handle met
        // again, keys by position k.
        keys.push_back(handle && taken.insert(*handle).second ? *handle : byPlace | k);
    }
    return keys;
}

void DxfPlacements::addPlaced(DxfPlacementIds& ids, std::int32_t source, std::int32_t copy, std::uint64_t key)
{
    placed_.push_back({source, copy});
    // The entity id depends on the copy's number from DxfPlacementIds, not on its index in
    // copies_, so it does not shift when other copies come before it.
    placedIds_.push_back(ids.entityId(copyNumbers_[static_cast<std::size_t>(copy)], key));
}

void DxfPlacements::place(const DxfDrawing& drawing, DxfPlacementIds& ids, std::int32_t insert, std::uint64_t insertKey,
                          const DxfTransform& outside, std::int32_t outer, std::vector<std::size_t>& open)
{
    const std::u16string name = drawing.string(insert, 2).value_or(std::u16string());
    const auto found = blockIndex_.find(upperCase(name));
    // An INSERT naming an unknown block places nothing.
    if (found == blockIndex_.end()) return;
    const std::size_t block = found->second;
    // The block is already being placed further out, so it inserts itself at some depth.
    if (std::find(open.begin(), open.end(), block) != open.end())
        throw HostDrawingRefused("ブロック " + toUtf8(name) + " は自分自身を挿入しているため読めません");
    const DxfDrawing::Block& definition = drawing.blocks()[block];
    const HostPoint scale{drawing.real(insert, 41).value_or(1.0), drawing.real(insert, 42).value_or(1.0),
                          drawing.real(insert, 43).value_or(1.0)};
    const double degrees = drawing.real(insert, 50).value_or(0.0);
    const HostPoint insertion = drawing.point(insert, 10).value_or(HostPoint{});
    const HostPoint extrusion = drawing.point(insert, 210).value_or(HostPoint{0, 0, 1});
    // Columns and rows come from groups 70 and 71, at least 1 each, so a plain INSERT makes one
    // copy.
    const std::int64_t columns = std::max<std::int64_t>(1, drawing.integer(insert, 70).value_or(1));
    const std::int64_t rows = std::max<std::int64_t>(1, drawing.integer(insert, 71).value_or(1));
    const double columnSpacing = drawing.real(insert, 44).value_or(0.0);
    const double rowSpacing = drawing.real(insert, 45).value_or(0.0);
    // The product is taken in double so it cannot overflow. Example: a 1000 by 1000 array of a
    // 20-entity block asks for 21,000,000, more than the 20,000,000 limit, and is refused before
    // anything is placed.
    if (static_cast<double>(columns) * static_cast<double>(rows) * static_cast<double>(definition.entities.size() + 1) >
        static_cast<double>(maxPlaced - placed_.size()))
        throw HostDrawingRefused("ブロック " + toUtf8(name) + " の置く図形が多すぎます");

    // Pushed only after the checks and popped once every copy is done; after a throw the whole
    // construction fails.
    open.push_back(block);
    const std::vector<std::int32_t>& entities = definition.entities;
    const std::vector<std::uint64_t>& keys = entityKeys(drawing, block);
    // The copy number of the copy holding this INSERT, or -1 in model space.
    const std::int32_t outerNumber = outer < 0 ? -1 : copyNumbers_[static_cast<std::size_t>(outer)];
    for (std::int64_t row = 0; row < rows; ++row) {
        for (std::int64_t column = 0; column < columns; ++column) {
            const HostPoint offset{static_cast<double>(column) * columnSpacing, static_cast<double>(row) * rowSpacing, 0};
            const DxfTransform transform =
                outside.after(DxfTransform::insert(definition.base, scale, offset, degrees, insertion, extrusion));
            // The index is read before the push, so it equals the copy's position in copies_.
            const auto copy = static_cast<std::int32_t>(copies_.size());
            copies_.push_back({transform, block, insert, outer});
            copyNumbers_.push_back(ids.copyNumber(outerNumber, insertKey, row, column));
            for (std::size_t k = 0; k < entities.size(); ++k) {
                const std::int32_t id = entities[k];
                // ATTDEFs, and ATTRIBs met on their own, are skipped; ATTRIBs are taken after the
                // INSERT they follow.
                if (drawing.isAttribute(id) || drawing.typeName(id) == "ATTDEF") continue;
                if (!isInsert(drawing, id)) {
                    addPlaced(ids, id, copy, keys[k]);
                    continue;
                }
                // Recurses with this copy as the outer one and its transform as the outside.
                place(drawing, ids, id, keys[k], transform, copy, open);
                // A nested INSERT's visible ATTRIBs are placed by this copy, with this copy's
                // transform and their own keys.
                for (std::size_t j = k + 1; j < entities.size() && drawing.isAttribute(entities[j]); ++j)
                    if (!(drawing.integer(entities[j], 70).value_or(0) & invisible)) addPlaced(ids, entities[j], copy, keys[j]);
            }
            // Checked again after each copy, because nested INSERTs can place more than the first
            // check counted.
            if (placed_.size() > maxPlaced) throw HostDrawingRefused("ブロック " + toUtf8(name) + " の置く図形が多すぎます");
        }
    }
    open.pop_back();
}

std::vector<std::int32_t> DxfPlacements::world(const DxfDrawing& drawing) const
{
    const std::vector<std::int32_t> records = drawing.modelSpace(true);
    std::vector<std::int32_t> ids;
    ids.reserve(records.size() + placed_.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t id = records[i];
        // Attribute records are skipped where they stand; only visible ones are added, after their
        // INSERT.
        if (drawing.isAttribute(id)) continue;
        if (!isInsert(drawing, id)) {
            ids.push_back(id);
            continue;
        }
        // An INSERT that made copies is replaced by the ids it placed; one whose block is unknown
        // stays as itself.
        if (const auto found = placedBy_.find(id); found != placedBy_.end())
            for (std::size_t k = found->second.first; k < found->second.second; ++k) ids.push_back(placedIds_[k]);
        else
            ids.push_back(id);
        for (const std::int32_t attribute : visibleAttributes(drawing, records, i)) ids.push_back(attribute);
    }
    return ids;
}

const DxfPlacedEntity* DxfPlacements::find(std::int32_t id) const
{
    // Ids below firstId or beyond the index belong to no placed entity.
    if (id < firstId || static_cast<std::size_t>(id - firstId) >= placedIndex_.size()) return nullptr;
    const std::uint32_t index = placedIndex_[static_cast<std::size_t>(id - firstId)];
    return index == 0 ? nullptr : &placed_[index - 1];
}

const std::u16string& DxfPlacements::blockName(const DxfDrawing& drawing, const DxfPlacedEntity& placed) const
{
    return drawing.blocks()[copy(placed.copy).block].name;
}

DxfTransform DxfPlacements::transform(std::int32_t id) const
{
    const DxfPlacedEntity* placed = find(id);
    // An id that was not placed gets the identity transform.
    return placed ? copy(placed->copy).transform : DxfTransform();
}

std::int32_t DxfPlacements::layerHolder(const DxfDrawing& drawing, std::int32_t id) const
{
    auto onLayerZero = [&](std::int32_t entity) {
        // A missing layer counts as "0", and blanks around the name are ignored.
        const std::string layer = toUtf8(drawing.string(entity, 8).value_or(u"0"));
        return trimBlanks(layer) == "0";
    };
    const DxfPlacedEntity* placed = find(id);
    if (!placed) return id;
    std::int32_t holder = placed->source;
    // Walks outwards while the holder is on layer 0, taking each copy's INSERT and then that
    // copy's outer copy, and stops at model space (-1). Example: an entity on 0, placed by an
    // INSERT on 0 inside a block that a model-space INSERT on Walls places, ends at that
    // model-space INSERT.
    for (std::int32_t c = placed->copy; c >= 0 && onLayerZero(holder); c = copy(c).outer) holder = copy(c).insert;
    return holder;
}

std::int32_t worldSource(const DxfDrawing& drawing, std::int32_t id)
{
    // The drawing's own ids are returned without a lookup.
    if (id < DxfPlacements::firstId) return id;
    const DxfPlacedEntity* placed = drawing.placements().find(id);
    return placed ? placed->source : id;
}

HostCoordinates worldVertices(const DxfDrawing& drawing, std::int32_t id)
{
    HostCoordinates xy = drawing.vertices(worldSource(drawing, id));
    // The drawing's own entities are already in world coordinates.
    if (id < DxfPlacements::firstId) return xy;
    const DxfTransform transform = drawing.placements().transform(id);
    // Each x, y pair is moved at z 0 and only x and y are kept; a lone trailing value is left as
    // it is.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        const HostPoint p = transform.apply({xy[i], xy[i + 1], 0});
        xy[i] = p[0];
        xy[i + 1] = p[1];
    }
    return xy;
}

const DxfPlacements& DxfDrawing::placements() const
{
    // The ids and the placements are built on first use and kept for later calls.
    if (!placementIds_) placementIds_ = std::make_shared<DxfPlacementIds>();
    if (!placements_) placements_ = std::make_shared<const DxfPlacements>(*this, *placementIds_);
    return *placements_;
}

}  // namespace qorvel
