#pragma once

// A DXF drawing held as the exact text read, plus the edits made to it. Every
// entity of the ENTITIES section gets a 32-bit id for as long as the drawing is
// open (never 0, never reused). Writing emits the original bytes of everything
// not edited, so a drawing saved without edits is the file read, byte for byte.

#include "DxfCodePage.h"
#include "DxfContent.h"
#include "DxfError.h"
#include "DxfLayout.h"
#include "DxfTags.h"
#include "DxfTextCodec.h"
#include "DxfUnits.h"
#include "host/Host.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorvel {

class DxfPlacements;
class DxfPlacementIds;
class DxfRecordEdit;

class DxfDrawing {
public:
    // Throws DxfError naming the line for broken input; never writes the file.
    // Strings are read and written as encoding says (DxfTextCodec); a
    // reload and a save keep it.
    static std::unique_ptr<DxfDrawing> open(const std::string& path, const DxfEncoding& encoding = {});

    // Writes a temporary file beside the drawing and renames it over it; the
    // first save after opening first writes the file as read to backupPath(),
    // replacing an older backup. Throws HostSaveError and keeps the edits in
    // memory when it fails. A file that changed on disk since it was read is
    // read again and the edits are made again there, by handle; where an
    // entity they touch (edited, deleted, copied) is gone or changed there,
    // nothing is saved: HostDrawingChanged. The file is looked at again right
    // before it is replaced, and a change that arrived meanwhile is merged
    // the same way. Returns whether it took in another program's change.
    bool save();
    // Runs in every save once the new text lies beside the file and before
    // the last look at the file: where another program's save would race
    // ours (for tests).
    void setBeforeReplace(std::function<void()> hook) { beforeReplace_ = std::move(hook); }
    // The file on disk is not the one read or last saved: its bytes differ
    // (a new modification time alone is no change).
    bool changedOnDisk() const;
    // Reads the file again, dropping the edits in memory; entities keep
    // their ids by handle, the others get new ones. Throws DxfError and
    // leaves the drawing as it was. Returns the drawing as it was, for
    // restore().
    std::unique_ptr<DxfDrawing> reload();
    // Becomes before again, edits and all.
    void restore(DxfDrawing&& before);
    // The same atomic write to another file; the drawing stays at path().
    void saveAs(const std::string& path) const;

    const std::string& path() const { return path_; }
    std::u16string documentName() const;  // the file's name without folders
    bool modified() const { return modified_; }
    const DxfTextCodec& codec() const { return codec_; }
    // Decimals of lengths as the drawing shows them ($LUPREC); none when the header names none.
    std::optional<int> linearPrecision() const { return layout_.linearPrecision; }
    // A hash of the file's bytes as read or last saved.
    std::uint64_t contentHash() const;

    // For a drawing read once by a command that does not write it (export,
    // list): doneWith() then lets go of the text of the entities its reader
    // is done with, so that a large drawing is not held twice over. Reading
    // those entities again, saving and comparing with the file are refused
    // (HostError) from then on.
    void readOnce();
    // Entities that will not be read again; those not of model space are
    // passed over (a block's are shared).
    void doneWith(std::span<const std::int32_t> ids);

    // Entities of model space in drawing order; withAttributes: each INSERT
    // followed by its ATTRIBs.
    std::vector<std::int32_t> modelSpace(bool withAttributes = false) const;
    // An entity of this drawing that has not been deleted.
    bool contains(std::int32_t id) const;
    // An ATTRIB of an INSERT (of model space or of a block definition).
    bool isAttribute(std::int32_t id) const;

    // The entities of block definitions have ids from firstBlockEntityId on;
    // they read like any other entity and are never edited.
    static constexpr std::int32_t firstBlockEntityId = 0x40000000;
    struct Block {
        std::u16string name;
        HostPoint base{};                    // 10/20/30 of its BLOCK record
        std::vector<std::int32_t> entities;  // in order, each INSERT followed by its ATTRIBs
        std::uint64_t record = 0;            // 330: its BLOCK_RECORD (0 where none is named)
    };
    const std::vector<Block>& blocks() const { return blocks_; }

    // What a capture of model space does not read: the paper-space layouts
    // holding texts or block references, by name, and model space's table
    // objects (ACAD_TABLE).
    struct Unread {
        std::vector<std::u16string> layouts;
        std::size_t tableObjects = 0;
        bool empty() const { return layouts.empty() && tableObjects == 0; }
    };
    Unread unread() const;
    // What model space's INSERTs place; made at the first call after
    // opening, saving or reading again. Throws HostError for a block that
    // inserts itself.
    const DxfPlacements& placements() const;

    // Reads of an entity's own record; throw HostError for an id that names
    // none. Threads may read at once while no one edits.
    std::string_view typeName(std::int32_t id) const;  // "TEXT", "LWPOLYLINE", ...
    std::u16string className(std::int32_t id) const;   // "AcDbText", "AcDbPolyline", ...
    // Where a read looks: the entity's own groups, or those of the MTEXT a
    // multi-line ATTRIB embeds behind its 101 group (none without one).
    enum class Part { own, embeddedMText };
    std::optional<double> real(std::int32_t id, int code, Part part = Part::own) const;
    std::optional<std::int64_t> integer(std::int32_t id, int code, Part part = Part::own) const;
    // The entity's handle (group 5); none without one.
    std::optional<std::uint64_t> handle(std::int32_t id) const;
    // The point of group codes code, code + 10, code + 20 (z 0 when absent).
    std::optional<HostPoint> point(std::int32_t id, int code, Part part = Part::own) const;
    std::optional<std::u16string> string(std::int32_t id, int code) const;
    // The entity's text as it would be written now, with its followers.
    std::string_view entityText(std::int32_t id) const { return unitText(id); }
    // The string of an MTEXT: its 3 groups and then its 1 group as one,
    // read without the backslash rules of other strings
    // (DxfTextCodec::decodeCharacters); none without a 1 group. Part::
    // embeddedMText: that of the MTEXT a multi-line ATTRIB embeds.
    std::optional<std::u16string> chunkedString(std::int32_t id, Part part = Part::own) const;
    // An ATTRIB (or ATTDEF) that embeds an MTEXT: a multi-line attribute.
    bool hasEmbeddedMText(std::int32_t id) const;
    // x0, y0, x1, y1, ...: the vertices of an LWPOLYLINE, or of the VERTEX
    // records of a POLYLINE.
    HostCoordinates vertices(std::int32_t id) const;

    // Edits; each throws HostError for an id that names no entity.
    // Sets the value of an existing group code, in the encoding it was read
    // in. A value whose bytes that encoding does not define would lose them:
    // the change is refused (HostUnwritableString) and the value keeps its bytes.
    void setString(std::int32_t id, int code, std::u16string_view text);
    // Sets the string of an MTEXT: 3 groups of at most 250 bytes, split
    // between characters, in place of the old ones, and the 1 group with the
    // rest. Refused like setString; an unchanged string keeps its bytes.
    void setChunkedString(std::int32_t id, std::u16string_view text);
    // A multi-line attribute's two strings in one edit: the embedded MTEXT's
    // as setChunkedString, its own 1 group as setString; refused whole when
    // either would lose bytes.
    void setEmbeddedMTextString(std::int32_t id, std::u16string_view content, std::u16string_view single);
    // Sets code, code + 10, code + 20; missing groups are added behind the
    // first of the tags with the codes in insertAfter that the record has.
    void setPoint(std::int32_t id, int code, const HostPoint& point, std::initializer_list<int> insertAfter);
    // A duplicate right behind the original: fresh handles from $HANDSEED,
    // same owner, extended data kept, 102 groups dropped.
    std::int32_t copyEntity(std::int32_t id);
    // Removes the entity and the objects it owns (its extension dictionary
    // and the records in it).
    void deleteEntity(std::int32_t id);
    // A new entity of the given record text right behind the entity after,
    // with fresh handles from $HANDSEED.
    std::int32_t addEntity(std::string_view text, std::int32_t after);

    ~DxfDrawing();
    DxfDrawing(DxfDrawing&&) noexcept;
    DxfDrawing& operator=(DxfDrawing&&) noexcept;

private:
    // An added entity names its type in its own text only; a copy has its
    // original's type (in layout_.typeNames).
    static constexpr std::uint16_t addedType = DxfLayout::maxTypeNames;
    using Sink = std::function<void(std::string_view)>;

    DxfDrawing(std::string path, std::string content, DxfLayout layout, const DxfEncoding& encoding);
    // Where the entity lies in the text read; throws HostError for an id
    // that names none.
    const DxfUnit& unit(std::int32_t id) const;
    // Throws HostError unless id names an entity an edit may change: not
    // one of a block definition.
    void checkEditable(std::int32_t id) const;
    void readBlocks(DxfLayout& layout);
    std::string_view unitText(std::int32_t id) const;
    const std::vector<DxfTag>& tags(std::int32_t id) const;
    // The tags of a part of the record: all of it for Part::own, those
    // behind the 101 group for Part::embeddedMText.
    std::span<const DxfTag> tags(std::int32_t id, Part part) const;
    // Replaces the 3 groups and the 1 group of a chunked string in edit;
    // throws unwritableString() when old bytes would be lost.
    void editChunks(DxfRecordEdit& edit, std::int32_t id, std::span<const DxfTag> part, std::u16string_view text) const;
    void replaceText(std::int32_t id, std::string text);
    // Whether a string's value may be replaced without losing bytes.
    bool keepsBytes(std::int32_t id, std::string_view value) const;
    HostUnwritableString unwritableString() const;
    // Class names of the layout's types, but POLYLINE's, which its flags tell.
    std::u16string classNameOf(std::string_view type) const;
    void nameClasses();
    std::uint64_t takeHandle();
    void deleteOwnedObjects(std::vector<std::uint64_t> owners);
    void write(const Sink& out) const;
    // Takes fresh (the same file read again) as this drawing's text; freshIds
    // gives the id of each of its entities in order, 0 for a new one.
    void adopt(DxfDrawing&& fresh, const std::vector<std::int32_t>& freshIds, std::size_t idCount);
    std::vector<std::int32_t> idsByHandle(const DxfDrawing& fresh) const;
    // The entities this drawing's edits touch whose text differs in fresh.
    std::vector<std::int32_t> conflicts(const DxfDrawing& fresh, const std::vector<std::int32_t>& freshIds) const;
    // Takes in the file when another program changed it: the edits are made
    // again on its text, or HostDrawingChanged. True when it did.
    bool mergeChangeOnDisk();
    // The edits of before (this drawing before adopt) made again here.
    void replay(const DxfUnits& before);
    std::string withNewHandles(std::string_view text);

    std::string path_;
    DxfContent content_;
    bool readOnce_ = false;
    DxfLayout layout_;
    DxfTextCodec codec_;
    DxfUnits units_;
    std::vector<std::int32_t> order_;
    std::vector<DxfUnit> blockUnits_;
    std::vector<Block> blocks_;
    mutable std::shared_ptr<const DxfPlacements> placements_;
    // Kept over reading the file again and saving: ids of placed entities
    // follow their entities.
    mutable std::shared_ptr<DxfPlacementIds> placementIds_;
    std::vector<bool> objectDeleted_;
    std::unordered_multimap<std::uint64_t, std::size_t> objectsByOwner_;  // built at the first deletion
    bool handSeedChanged_ = false;
    bool modified_ = false;
    bool backupWritten_ = false;
    DxfEncoding encoding_;
    std::function<void()> beforeReplace_;
    // Tells apart the drawing's texts over time: every edit, reading and
    // move takes a number never given before, so that the tags a thread
    // keeps of the last record it read (tags()) are never another text's.
    class Generation {
    public:
        Generation() { renew(); }
        Generation(Generation&& other) noexcept
        {
            renew();
            other.renew();
        }
        Generation& operator=(Generation&& other) noexcept
        {
            renew();
            other.renew();
            return *this;
        }
        void renew();
        std::uint64_t value() const { return value_; }

    private:
        std::uint64_t value_ = 0;
    };
    Generation generation_;
    void renew() { generation_.renew(); }
    std::vector<std::u16string> classNames_;  // by type index; made with the layout, so reads never write
};

}  // namespace qorvel
