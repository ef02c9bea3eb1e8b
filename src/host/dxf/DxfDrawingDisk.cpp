// The drawing and its file on disk: noticing that another program saved it,
// reading it again, and making the edits in memory again on that text.

#include "DxfDrawing.h"

#include "DxfFile.h"
#include "DxfRecordEdit.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace qorvel {

namespace {

std::filesystem::path fsPath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The handle of an entity's own record; none without one.
std::optional<std::uint64_t> entityHandle(std::string_view unitText)
{
    for (const DxfTag& tag : recordTags(unitText))
        if (tag.code == 5) return dxfHandle(tag.value);
    return std::nullopt;
}

}  // namespace

// FNV-1a of the text as read: a drawing's fingerprint that survives a copy.
std::uint64_t DxfDrawing::contentHash() const
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : content_.whole()) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

bool DxfDrawing::changedOnDisk() const
{
    std::error_code error;
    const auto size = std::filesystem::file_size(fsPath(path_), error);
    if (error) return false;  // gone or unreadable: saving will tell
    if (size != content_.size()) return true;
    // Only the bytes tell: a program that touched the file without changing
    // it changed nothing, and a drawing without handles could not be merged.
    try {
        return !fileHolds(path_, content_.whole());
    } catch (const DxfError&) {
        return false;
    }
}

std::unique_ptr<DxfDrawing> DxfDrawing::reload()
{
    std::unique_ptr<DxfDrawing> fresh = open(path_, encoding_);
    const std::vector<std::int32_t> ids = idsByHandle(*fresh);
    auto before = std::make_unique<DxfDrawing>(std::move(*this));
    // What adopt() leaves alone is the drawing's own: the file, its backup, how it is read.
    path_ = before->path_;
    backupWritten_ = before->backupWritten_;
    encoding_ = before->encoding_;
    beforeReplace_ = before->beforeReplace_;
    placementIds_ = before->placementIds_;
    adopt(std::move(*fresh), ids, before->units_.size());
    return before;
}

void DxfDrawing::restore(DxfDrawing&& before)
{
    *this = std::move(before);
}

std::vector<std::int32_t> DxfDrawing::idsByHandle(const DxfDrawing& fresh) const
{
    // The entities of the text read, deleted ones too; copies made since are
    // known to this program alone.
    std::unordered_map<std::uint64_t, std::int32_t> idOf;
    for (std::int32_t id = 1; static_cast<std::size_t>(id) <= units_.size(); ++id) {
        if (!units_.read(id)) continue;
        const DxfUnit& u = units_.place(id);
        if (const auto handle = entityHandle(content_.piece(u.begin, u.end)))
            idOf.emplace(*handle, id);
    }
    std::vector<std::int32_t> ids;
    ids.reserve(fresh.units_.size());
    for (std::int32_t k = 1; static_cast<std::size_t>(k) <= fresh.units_.size(); ++k) {
        const auto handle = entityHandle(fresh.unitText(k));
        const auto found = handle ? idOf.find(*handle) : idOf.end();
        ids.push_back(found == idOf.end() ? 0 : found->second);
        if (found != idOf.end()) idOf.erase(found);
    }
    return ids;
}

void DxfDrawing::adopt(DxfDrawing&& fresh, const std::vector<std::int32_t>& freshIds, std::size_t idCount)
{
    DxfUnits units = DxfUnits::deletedOnes(idCount);
    std::vector<std::int32_t> order;
    order.reserve(fresh.units_.size());
    for (std::size_t k = 0; k < fresh.units_.size(); ++k) {
        const DxfUnit& place = fresh.units_.place(static_cast<std::int32_t>(k + 1));
        std::int32_t id = freshIds[k];
        if (id == 0)
            id = units.add(place);
        else
            units.put(id, place);
        order.push_back(id);
    }
    content_ = std::move(fresh.content_);
    if (readOnce_) content_.allowRelease();
    layout_ = std::move(fresh.layout_);
    codec_ = std::move(fresh.codec_);
    units_ = std::move(units);
    order_ = std::move(order);
    blockUnits_ = std::move(fresh.blockUnits_);
    blocks_ = std::move(fresh.blocks_);
    placements_.reset();
    objectDeleted_ = std::move(fresh.objectDeleted_);
    objectsByOwner_.clear();
    handSeedChanged_ = false;
    modified_ = false;
    renew();
    nameClasses();
}

std::vector<std::int32_t> DxfDrawing::conflicts(const DxfDrawing& fresh, const std::vector<std::int32_t>& freshIds) const
{
    std::unordered_map<std::int32_t, std::size_t> freshIndex;
    for (std::size_t k = 0; k < freshIds.size(); ++k)
        if (freshIds[k] != 0) freshIndex.emplace(freshIds[k], k);
    // What the edits changed or deleted, and the texts copied; an addition
    // only goes behind an entity, whose change is no conflict.
    auto added = [&](std::int32_t id) { return units_.place(id).type == addedType; };
    std::vector<std::int32_t> touched;
    for (std::int32_t id = 1; static_cast<std::size_t>(id) <= units_.size(); ++id) {
        if (units_.read(id) && (units_.edit(id) || units_.deleted(id))) touched.push_back(id);
        if (units_.copiedFrom(id) == 0 || units_.deleted(id) || added(id)) continue;
        std::int32_t source = units_.copiedFrom(id);
        while (units_.copiedFrom(source) != 0 && !added(source)) source = units_.copiedFrom(source);
        if (units_.read(source)) touched.push_back(source);
    }
    std::vector<std::int32_t> conflicting;
    for (const std::int32_t id : touched) {
        const DxfUnit& u = units_.place(id);
        const auto found = freshIndex.find(id);
        const std::string_view was = content_.piece(u.begin, u.end);
        if (found == freshIndex.end()) {
            conflicting.push_back(id);
            continue;
        }
        const DxfUnit& f = fresh.units_.place(static_cast<std::int32_t>(found->second + 1));
        if (fresh.content_.piece(f.begin, f.end) != was) conflicting.push_back(id);
    }
    std::sort(conflicting.begin(), conflicting.end());
    conflicting.erase(std::unique(conflicting.begin(), conflicting.end()), conflicting.end());
    return conflicting;
}

void DxfDrawing::replay(const DxfUnits& before)
{
    // Copies first: the edits may delete the text a copy was made from, and
    // the copy still goes right behind it.
    for (std::int32_t id = 1; static_cast<std::size_t>(id) <= before.size(); ++id) {
        const DxfUnits::Edit* edit = before.edit(id);
        if (!edit || edit->copiedFrom == 0 || before.deleted(id)) continue;
        // A copy of a copy the edits deleted goes behind that one's original;
        // the first original was read and is in the fresh text (conflicts()).
        std::int32_t source = edit->copiedFrom;
        while (!contains(source) && before.copiedFrom(source) != 0) source = before.copiedFrom(source);
        const bool addition = before.place(id).type == addedType;
        DxfUnit copy;
        copy.type = addition ? addedType : before.place(id).type;
        copy.paperSpace = before.place(id).paperSpace;
        // An addition whose entity they deleted goes last; else behind it
        // and the attributes it has now.
        auto place = order_.end();
        if (contains(source)) {
            if (!addition) copy.type = units_.place(source).type;
            place = std::find(order_.begin(), order_.end(), source) + 1;
            while (place != order_.end() && units_.place(*place).attribute) ++place;
        }
        units_.put(id, copy);
        units_.setEdit(id, DxfUnits::Edit{withNewHandles(edit->text), source});
        order_.insert(place, id);
        modified_ = true;
    }
    for (std::int32_t id = 1; static_cast<std::size_t>(id) <= before.size(); ++id) {
        if (!before.read(id) || !contains(id)) continue;
        if (before.deleted(id))
            deleteEntity(id);
        else if (const DxfUnits::Edit* edit = before.edit(id))
            replaceText(id, edit->text);
    }
}

}  // namespace qorvel
