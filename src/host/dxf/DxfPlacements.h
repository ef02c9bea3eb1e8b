#pragma once

// Model space with its block references opened: every entity an INSERT
// places (through nested INSERTs, each copy of a MINSERT) gets an id of its
// own, the same each time the drawing is read (DxfPlacementIds), and the
// transform that takes it into the world. An INSERT's visible
// ATTRIBs are world entities of their own; ATTDEFs and invisible ATTRIBs
// are not.

#include "DxfDrawing.h"
#include "DxfPlacementIds.h"
#include "DxfTransform.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorvel {

// One copy of a block placed in the world: by an INSERT, or one of a MINSERT's.
struct DxfBlockCopy {
    DxfTransform transform;  // block coordinates to the world
    std::size_t block = 0;   // in DxfDrawing::blocks()
    std::int32_t insert = 0; // the INSERT that places it
    std::int32_t outer = -1; // the copy holding that INSERT; -1 for model space
};

// An entity of a block definition (or an ATTRIB of an INSERT in one) as
// one copy places it.
struct DxfPlacedEntity {
    std::int32_t source = 0;
    std::int32_t copy = 0;  // in DxfPlacements::copies()
};

class DxfPlacements {
public:
    // Ids of placed entities; above those of the drawing's own.
    static constexpr std::int32_t firstId = DxfPlacementIds::firstId;

    // Throws HostError naming a block that inserts itself. ids: those the
    // drawing's entities were given when it was read before.
    DxfPlacements(const DxfDrawing& drawing, DxfPlacementIds& ids);

    // Model space in drawing order, each INSERT whose block is known given
    // as what it places and then its visible ATTRIBs.
    std::vector<std::int32_t> world(const DxfDrawing& drawing) const;

    const DxfPlacedEntity* find(std::int32_t id) const;
    const DxfBlockCopy& copy(std::int32_t index) const { return copies_[static_cast<std::size_t>(index)]; }
    // The block whose definition holds a placed entity.
    const std::u16string& blockName(const DxfDrawing& drawing, const DxfPlacedEntity& placed) const;
    // The transform of a placed entity; identity for the drawing's own.
    DxfTransform transform(std::int32_t id) const;
    // The entity whose layer a placed entity shows on: its own unless that
    // is layer 0, which takes the layer of the INSERT placing it, outwards.
    std::int32_t layerHolder(const DxfDrawing& drawing, std::int32_t id) const;

private:
    // insertKey: the INSERT's id in model space, its entityKey() in a block.
    void place(const DxfDrawing& drawing, DxfPlacementIds& ids, std::int32_t insert, std::uint64_t insertKey,
               const DxfTransform& outside, std::int32_t outer, std::vector<std::size_t>& open);
    void addPlaced(DxfPlacementIds& ids, std::int32_t source, std::int32_t copy, std::uint64_t key);
    // What names each entity of a block there: its handle, else its place.
    const std::vector<std::uint64_t>& entityKeys(const DxfDrawing& drawing, std::size_t block);

    std::vector<DxfBlockCopy> copies_;
    std::vector<std::int32_t> copyNumbers_;  // by copy, DxfPlacementIds's
    std::vector<DxfPlacedEntity> placed_;
    std::vector<std::int32_t> placedIds_;         // by placed entity
    std::vector<std::uint32_t> placedIndex_;      // by id - firstId: 1 + the index into placed_, 0 for none
    std::vector<std::vector<std::uint64_t>> entityKeys_;  // by block, made as it is first placed
    std::unordered_map<std::int32_t, std::pair<std::size_t, std::size_t>> placedBy_;  // model-space INSERT -> placed_ range
    std::unordered_map<std::u16string, std::size_t> blockIndex_;                      // upper-case name -> block
};

// The drawing's entity that a world id shows: the source of a placed
// entity, else the id itself.
std::int32_t worldSource(const DxfDrawing& drawing, std::int32_t id);

// x0, y0, x1, y1, ... of a polyline that a world id shows, in world coordinates.
HostCoordinates worldVertices(const DxfDrawing& drawing, std::int32_t id);

// Visible ATTRIBs (not flag 1) that follow the INSERT at position i of records.
std::vector<std::int32_t> visibleAttributes(const DxfDrawing& drawing, const std::vector<std::int32_t>& records,
                                            std::size_t i);

}  // namespace qorvel
