/*
 * Holds an opened DXF drawing: its bytes in a DxfContent, the layout scanDxf found, the entity
 * units, the blocks and a text codec. It answers per-entity questions by parsing the entity's
 * record into tags when they are asked for. Ids 1 to units_.size() are drawing entities, written
 * in the order order_ gives; ids from firstBlockEntityId up index blockUnits_, the
 * block-definition entities. Tag reads go through a per-thread cache keyed by generation and id,
 * so successive accessors on one entity parse it once. save merges changes another program wrote
 * to disk, writes a backup once, replaces the file atomically and then rebuilds this object from
 * the written text.
 */
#include "DxfDrawing.h"

#include "DxfClassNames.h"
#include "DxfCodePageGuess.h"
#include "DxfFile.h"
#include "DxfRecordEdit.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <atomic>
#include <numeric>
#include <cstdio>

namespace qorvel {

namespace {

// The record a thread read last: an entity's accessors ask one after
// another, and its record is read once.
struct LastRecord {
    // 0 marks the cache empty. Generation::renew pre-increments a counter that starts at 0, so its
    // first value is 1.
    std::uint64_t generation = 0;
    std::int32_t id = 0;
    std::vector<DxfTag> tags;
};
thread_local LastRecord lastRecord;

}  // namespace

std::unique_ptr<DxfDrawing> DxfDrawing::open(const std::string& path, const DxfEncoding& encoding)
{
    std::string content = readDxfFile(path);
    DxfLayout layout = scanDxf(content);
    return std::unique_ptr<DxfDrawing>(new DxfDrawing(path, std::move(content), std::move(layout), encoding));
}

DxfDrawing::DxfDrawing(std::string path, std::string content, DxfLayout layout, const DxfEncoding& encoding)
    : path_(std::move(path)),
      content_(std::move(content)),
      layout_(std::move(layout)),
      codec_(layout_.acadVersion, layout_.codePage, encoding),
      encoding_(encoding)
{
    // The units are moved out of the layout and the leftover is cleared, so the drawing does not
    // hold them twice.
    units_ = DxfUnits(std::move(layout_.units));
    layout_.units = {};
    // No page can have been released yet, because release is only allowed after readOnce, so
    // whole() does not throw here.
    codec_.judge(nonAsciiLines(content_.whole()));
    order_.resize(units_.size());
    // order_ starts as the file order; for example, three units give {1, 2, 3}.
    std::iota(order_.begin(), order_.end(), 1);
    nameClasses();
    readBlocks(layout_);
    layout_.blocks = {};
    objectDeleted_.assign(layout_.objects.size(), false);
}

DxfDrawing::~DxfDrawing() = default;
DxfDrawing::DxfDrawing(DxfDrawing&&) noexcept = default;
DxfDrawing& DxfDrawing::operator=(DxfDrawing&&) noexcept = default;

void DxfDrawing::readOnce()
{
    readOnce_ = true;
    // From now on, doneWith hands the pages of finished entities back.
    content_.allowRelease();
}

void DxfDrawing::doneWith(std::span<const std::int32_t> ids)
{
    if (!readOnce_) return;
    // The record this thread read last may be one of them: read it afresh
    // (and be refused) if asked again.
    lastRecord.generation = 0;
    // Runs of records that follow one another: a page wholly inside a run
    // holds nothing else.
    std::size_t runBegin = 0;
    std::size_t runEnd = 0;
    for (const std::int32_t id : ids) {
        // Skips ids outside 1 to units_.size(), block-definition ids, and ids for which
        // units_.read is false.
        if (id < 1 || id >= firstBlockEntityId || static_cast<std::size_t>(id) > units_.size() || !units_.read(id)) continue;
        const DxfUnit& u = units_.place(id);
        // A unit that does not start where the last one ended closes the current run. Example:
        // units [0,100), [100,5000) and [6000,9000) release [0,5000) and then [6000,9000). The
        // first call, with an empty run, releases nothing. Runs are only found when ids come in
        // file order.
        if (u.begin != runEnd) {
            content_.release(runBegin, runEnd);
            runBegin = u.begin;
        }
        runEnd = u.end;
    }
    content_.release(runBegin, runEnd);
}

void DxfDrawing::Generation::renew()
{
    static std::atomic<std::uint64_t> last{0};
    // One counter for all drawings, so a cache entry made for another drawing, or for this one
    // before a renewal, never matches.
    value_ = ++last;
}

std::u16string DxfDrawing::documentName() const
{
    return fromUtf8Lenient(fileName(path_));
}

void DxfDrawing::readBlocks(DxfLayout& layout)
{
    blockUnits_ = std::move(layout.blockUnits);
    layout.blockUnits = {};
    blocks_.clear();
    blocks_.reserve(layout.blocks.size());
    for (const DxfBlockLayout& from : layout.blocks) {
        Block& block = blocks_.emplace_back();
        double base[3] = {0, 0, 0};
        for (const DxfTag& tag : recordTags(content_.piece(from.headerBegin, from.headerEnd))) {
            // The first code 2 and the first code 330 win; later repeats are ignored.
            if (tag.code == 2 && block.name.empty()) block.name = codec_.decode(trimBlanks(tag.value));
            if (tag.code == 330 && block.record == 0) block.record = dxfHandle(tag.value).value_or(0);
            // Codes 10, 20 and 30 map to base[0], base[1] and base[2]; for example, (20 - 10) / 10
            // = 1. A repeated code overwrites the earlier value.
            if (tag.code == 10 || tag.code == 20 || tag.code == 30) base[(tag.code - 10) / 10] = dxfReal(tag.value);
        }
        block.base = {base[0], base[1], base[2]};
        // Block entity ids are firstBlockEntityId plus the index into blockUnits_; for example,
        // firstUnit 5 with unitCount 2 gives firstBlockEntityId + 5 and + 6.
        for (std::size_t k = 0; k < from.unitCount; ++k)
            block.entities.push_back(firstBlockEntityId + static_cast<std::int32_t>(from.firstUnit + k));
    }
}

std::vector<std::int32_t> DxfDrawing::modelSpace(bool withAttributes) const
{
    std::vector<std::int32_t> ids;
    ids.reserve(order_.size());
    for (std::int32_t id : order_) {
        const DxfUnit& u = units_.place(id);
        if (!u.paperSpace && (withAttributes || !u.attribute)) ids.push_back(id);
    }
    return ids;
}

bool DxfDrawing::contains(std::int32_t id) const
{
    // Block-definition ids are checked against blockUnits_ only, because deletion is not tracked
    // for them.
    if (id >= firstBlockEntityId) return static_cast<std::size_t>(id - firstBlockEntityId) < blockUnits_.size();
    return id >= 1 && static_cast<std::size_t>(id) <= units_.size() && !units_.deleted(id);
}

bool DxfDrawing::isAttribute(std::int32_t id) const { return unit(id).attribute; }

const DxfUnit& DxfDrawing::unit(std::int32_t id) const
{
    if (!contains(id)) throw HostError("オブジェクト ID " + std::to_string(id) + " の図形はありません");
    if (id >= firstBlockEntityId) return blockUnits_[static_cast<std::size_t>(id - firstBlockEntityId)];
    return units_.place(id);
}

void DxfDrawing::checkEditable(std::int32_t id) const
{
    // Called for its throw on an unknown id, which is checked before the block-definition check.
    unit(id);
    if (id >= firstBlockEntityId) throw HostError("ブロック定義の図形は変更できません");
}

std::string_view DxfDrawing::unitText(std::int32_t id) const
{
    const DxfUnit& u = unit(id);
    if (id < firstBlockEntityId)
        if (const DxfUnits::Edit* edit = units_.edit(id)) return edit->text;
    return content_.piece(u.begin, u.end);
}

const std::vector<DxfTag>& DxfDrawing::tags(std::int32_t id) const
{
    LastRecord& last = lastRecord;
    // The returned reference points into thread_local storage, so the next call on this thread for
    // another id or drawing overwrites it.
    if (last.generation != generation_.value() || last.id != id) {
        last.generation = 0;  // until the tags are whole
        readRecordTags(unitText(id), last.tags);
        last.generation = generation_.value();
        last.id = id;
    }
    return last.tags;
}

std::string_view DxfDrawing::typeName(std::int32_t id) const
{
    const DxfUnit& u = unit(id);
    // Units added by editing carry addedType and have no entry in layout_.typeNames; their type is
    // taken from the first tag of their text.
    if (u.type != addedType) return layout_.typeNames[u.type];
    // What we add is written in capitals.
    const DxfUnits::Edit* edit = units_.edit(id);
    return edit ? trimBlanks(recordTags(edit->text).front().value) : std::string_view();
}

std::u16string DxfDrawing::classNameOf(std::string_view type) const
{
    std::string name = dxfClassName(type, 0);
    // dxfClassName returning the type unchanged means it has no name for it, so the drawing's own
    // class names are tried next.
    if (name == type)
        if (auto found = layout_.classNames.find(type); found != layout_.classNames.end()) name = found->second;
    return fromUtf8Lenient(name);
}

void DxfDrawing::nameClasses()
{
    classNames_.clear();
    for (const std::string& type : layout_.typeNames) classNames_.push_back(classNameOf(type));
}

std::u16string DxfDrawing::className(std::int32_t id) const
{
    const std::string_view type = typeName(id);
    // A POLYLINE's class depends on its code 70 flags, so it cannot come from the per-type list.
    if (type == "POLYLINE") return fromUtf8Lenient(dxfClassName(type, integer(id, 70).value_or(0)));
    const std::uint16_t index = unit(id).type;
    // classNames_ covers layout_.typeNames only; any other index, such as addedType, is looked up
    // each time.
    if (index < classNames_.size()) return classNames_[index];
    return classNameOf(type);
}

std::span<const DxfTag> DxfDrawing::tags(std::int32_t id, Part part) const
{
    const std::vector<DxfTag>& all = tags(id);
    if (part == Part::own) return all;
    // The embedded part starts after the first code 101 tag; without such a tag it is empty.
    const auto marker = std::find_if(all.begin(), all.end(), [](const DxfTag& tag) { return tag.code == 101; });
    if (marker == all.end()) return {};
    return std::span<const DxfTag>(all).subspan(static_cast<std::size_t>(marker - all.begin()) + 1);
}

bool DxfDrawing::hasEmbeddedMText(std::int32_t id) const
{
    const std::string_view type = typeName(id);
    return (type == "ATTRIB" || type == "ATTDEF") && !tags(id, Part::embeddedMText).empty();
}

std::optional<double> DxfDrawing::real(std::int32_t id, int code, Part part) const
{
    // The first tag with the code wins.
    for (const DxfTag& tag : tags(id, part))
        if (tag.code == code) return dxfReal(tag.value);
    return std::nullopt;
}

std::optional<std::int64_t> DxfDrawing::integer(std::int32_t id, int code, Part part) const
{
    for (const DxfTag& tag : tags(id, part))
        if (tag.code == code) return dxfInteger(tag.value);
    return std::nullopt;
}

std::optional<std::uint64_t> DxfDrawing::handle(std::int32_t id) const
{
    for (const DxfTag& tag : tags(id))
        if (tag.code == 5) return dxfHandle(tag.value);
    return std::nullopt;
}

std::optional<HostPoint> DxfDrawing::point(std::int32_t id, int code, Part part) const
{
    // The first of each of the three codes, in one walk.
    const DxfTag* found[3] = {nullptr, nullptr, nullptr};
    for (const DxfTag& tag : tags(id, part)) {
        // Codes code, code + 10 and code + 20 give x, y and z; for example, with code 10, tag 30
        // gives k = 2. The tag.code >= code test keeps smaller codes out.
        const int k = (tag.code - code) / 10;
        if (tag.code >= code && (tag.code - code) % 10 == 0 && k < 3 && !found[k]) found[k] = &tag;
    }
    // Without an x there is no point; a missing y or z reads as 0.
    if (!found[0]) return std::nullopt;
    auto value = [](const DxfTag* tag) { return tag ? dxfReal(tag->value) : 0.0; };
    return HostPoint{value(found[0]), value(found[1]), value(found[2])};
}

std::optional<std::u16string> DxfDrawing::string(std::int32_t id, int code) const
{
    for (const DxfTag& tag : tags(id))
        if (tag.code == code) return codec_.decode(tag.value);
    return std::nullopt;
}

std::optional<std::u16string> DxfDrawing::chunkedString(std::int32_t id, Part part) const
{
    std::string bytes;
    for (const DxfTag& tag : tags(id, part)) {
        // Code 3 chunks are joined before the closing code 1 and decoded as one, so a character
        // split across chunks is decoded whole. Without a code 1 the result is none.
        if (tag.code == 3) bytes += tag.value;
        if (tag.code == 1) return codec_.decodeCharacters(bytes += tag.value);
    }
    return std::nullopt;
}

HostCoordinates DxfDrawing::vertices(std::int32_t id) const
{
    HostCoordinates coordinates;
    if (typeName(id) == "LWPOLYLINE") {
        for (const DxfTag& tag : tags(id))
            if (tag.code == 10 || tag.code == 20) coordinates.push_back(dxfReal(tag.value));
        // An x with no following y is dropped.
        if (coordinates.size() % 2) coordinates.pop_back();
        return coordinates;
    }
    // Other polylines keep their vertices in the VERTEX records that follow, so the raw unit text
    // is walked record by record. From each VERTEX record the first 10 and the 20 after it are
    // taken.
    DxfTagReader reader(unitText(id));
    DxfTag tag;
    bool inVertex = false;
    bool haveX = false;
    while (reader.next(tag)) {
        if (tag.code == 0) {
            inVertex = isName(tag.value, "VERTEX");
            haveX = false;
        } else if (inVertex && tag.code == 10 && !haveX) {
            coordinates.push_back(dxfReal(tag.value));
            haveX = true;
        } else if (inVertex && tag.code == 20 && haveX) {
            coordinates.push_back(dxfReal(tag.value));
            // Any further 10 or 20 in the same vertex is ignored.
            inVertex = false;
        }
    }
    if (coordinates.size() % 2) coordinates.pop_back();
    return coordinates;
}

namespace {

// Another program saved the file while ours was being written.
struct ChangedWhileSaving {};

// Tries to merge what keeps arriving before giving up.
constexpr int saveAttempts = 3;

}  // namespace

bool DxfDrawing::save()
{
    FileWriteHold hold(path_);
    bool merged = false;
    for (int attempt = 1;; ++attempt) {
        // Merges before every attempt; merged remembers whether any attempt merged.
        merged = mergeChangeOnDisk() || merged;
        // The backup gets content_ as it stands at this point, after any merge, and is written
        // once.
        if (!backupWritten_) {
            std::string_view original = content_.whole();
            try {
                writeFileAtomically(backupPath(savedPath(path_)), [&](const DxfSink& out) { out(original); });
            } catch (const HostSaveError& e) {
                throw HostSaveError(path_, "バックアップ " + fileName(e.path()) + " を書けません: " + e.reason());
            }
            backupWritten_ = true;
        }
        std::string written;
        // The whole text is built in memory, so that it can both be written and be rescanned
        // afterwards.
        write([&](std::string_view bytes) { written.append(bytes); });
        try {
            // This runs just before the file is replaced. A change found on disk at that moment
            // ends the attempt, and the loop merges again; after saveAttempts tries it gives up
            // with HostSaveError.
            writeFileAtomically(path_, [&](const DxfSink& out) { out(written); }, [&] {
                if (beforeReplace_) beforeReplace_();
                if (changedOnDisk()) throw ChangedWhileSaving{};
                hold.release();
            });
        } catch (const ChangedWhileSaving&) {
            if (attempt == saveAttempts) throw HostSaveError(path_, "保存する間もほかのプログラムが変更し続けています");
            continue;
        }
        // What was written is the drawing's text from now on; its entities
        // are this drawing's, in order.
        DxfLayout layout = scanDxf(written);
        const std::vector<std::int32_t> ids =
            layout.units.size() == order_.size() ? order_ : std::vector<std::int32_t>(layout.units.size(), 0);
        const std::size_t idCount = units_.size();
        // From now on the drawing reads from the written bytes, not from the original content,
        // which may have been partly released.
        adopt(DxfDrawing(path_, std::move(written), std::move(layout), encoding_), ids, idCount);
        return merged;
    }
}

bool DxfDrawing::mergeChangeOnDisk()
{
    if (!changedOnDisk()) return false;
    std::unique_ptr<DxfDrawing> fresh;
    try {
        fresh = open(path_, encoding_);
    } catch (const DxfError& e) {
        throw HostSaveError(path_, std::string("ほかのプログラムが保存した図面を読めません: ") + e.what());
    }
    // Entities are matched by handle. Any that both sides changed stop the save with
    // HostDrawingChanged, which lists them.
    const std::vector<std::int32_t> ids = idsByHandle(*fresh);
    std::vector<std::int32_t> conflicting = conflicts(*fresh, ids);
    if (!conflicting.empty()) throw HostDrawingChanged(path_, std::move(conflicting));
    const std::size_t idCount = units_.size();
    // Local edits are kept aside and replayed on top of the drawing found on disk.
    DxfUnits before = std::move(units_);
    adopt(std::move(*fresh), ids, idCount);
    replay(before);
    return true;
}

void DxfDrawing::saveAs(const std::string& path) const
{
    // Writes a copy only; path_ and the drawing's state stay as they are.
    writeFileAtomically(path, [this](const DxfSink& out) { write(out); });
}

void DxfDrawing::write(const Sink& out) const
{
    // Throws once any page was released, so a drawing read once cannot be written.
    std::string_view content = content_.whole();
    std::size_t pos = 0;
    auto copyUpTo = [&](std::size_t until) {
        if (until > pos) out(content.substr(pos, until - pos));
        pos = std::max(pos, until);
    };
    if (handSeedChanged_) {
        copyUpTo(layout_.handSeedBegin);
        // Writers that pad the seed with zeros get it padded to the same width.
        std::size_t width = layout_.handSeedEnd - layout_.handSeedBegin;
        // A seed that was written with leading zeros keeps its width. Example: "00A0" with a new
        // seed 0x1B3 gives "01B3", while "A0" gives "1B3". The width is capped at 16, the most a
        // 64-bit value needs.
        bool padded = width > 1 && content[layout_.handSeedBegin] == '0';
        char seed[24];
        std::snprintf(seed, sizeof seed, "%0*llX", padded ? static_cast<int>(std::min<std::size_t>(width, 16)) : 1,
                      static_cast<unsigned long long>(layout_.handSeed));
        out(seed);
        pos = layout_.handSeedEnd;
    }
    if (layout_.hasEntities) {
        copyUpTo(layout_.entitiesBegin);
        // The entities section is replaced by the units in order_, each as its edited text or as
        // its original bytes.
        for (std::int32_t id : order_) out(unitText(id));
        pos = layout_.entitiesEnd;
    }
    for (std::size_t i = 0; i < layout_.objects.size(); ++i) {
        // Each deleted object is left out by moving pos past it; one that begins before pos lies
        // in text that was already handled.
        if (!objectDeleted_[i] || layout_.objects[i].begin < pos) continue;
        copyUpTo(layout_.objects[i].begin);
        pos = layout_.objects[i].end;
    }
    // Copies everything after the last replaced or skipped part unchanged.
    copyUpTo(content.size());
}

}  // namespace qorvel
