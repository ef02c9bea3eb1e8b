/*
 * Edits a drawing's entities by rewriting each entity's tag text. The string, chunked-string,
 * embedded-MTEXT and point setters read the record's tags and build a DxfRecordEdit over
 * unitText(id). They pass its result to replaceText, which checks that the entity is editable,
 * stores the text, calls renew and sets modified_. copyEntity and addEntity renumber the new
 * text's handles through withNewHandles and takeHandle, then insert the new id into order_ after
 * its source. deleteEntity takes the id out of order_ and marks as deleted, through
 * objectsByOwner_, every object that the entity's handles own directly or through other objects.
 */
#include "DxfDrawing.h"

#include "DxfRecordEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace qorvel {

namespace {

// Formats a handle as upper-case hex without leading zeros, so 255 becomes "FF". The 24 bytes hold
// the 16 digits of any 64-bit value plus the terminator.
std::string hexHandle(std::uint64_t handle)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(handle));
    return text;
}

}  // namespace

// A copy made since the drawing was read loses nothing: its original keeps the bytes.
bool DxfDrawing::keepsBytes(std::int32_t id, std::string_view value) const
{
    // Otherwise the old value must decode under the drawing's codec, so that replacing it drops no
    // bytes the codec could not read.
    return units_.copiedFrom(id) != 0 || codec_.isWellFormed(value);
}

// The message names the codec. The setters throw this when keepsBytes refuses the old value.
HostUnwritableString DxfDrawing::unwritableString() const
{
    return HostUnwritableString("文字列に図面の文字コード（" + codec_.name() + "）で読めないバイトがあるため書き換えられません");
}

// checkEditable runs before anything is stored, so a refused edit leaves the text and modified_ as
// they were.
void DxfDrawing::replaceText(std::int32_t id, std::string text)
{
    checkEditable(id);
    units_.setText(id, std::move(text));
    renew();
    modified_ = true;
}

void DxfDrawing::setString(std::int32_t id, int code, std::u16string_view text)
{
    const std::vector<DxfTag> record = tags(id);
    for (const DxfTag& tag : record) {
        if (tag.code != code) continue;
        // Only the first tag with the code is used. The decoded text is compared first, so an
        // unchanged value is never re-encoded, even when its bytes would fail keepsBytes.
        if (codec_.decode(tag.value) == text) return;  // an unchanged string keeps its bytes
        if (!keepsBytes(id, tag.value)) throw unwritableString();
        codec_.checkWritable(text);
        DxfRecordEdit edit(unitText(id));
        edit.replaceValue(tag, codec_.encode(text));
        replaceText(id, edit.result());
        return;
    }
    // Reached only when no tag in the record has the code.
    throw HostError("図形にグループコード " + std::to_string(code) + " がありません");
}

// Rewrites a string stored as group-3 chunks followed by one group-1 tag. All the old pieces are
// joined and checked with keepsBytes, and every group-3 chunk is removed. The new text is then
// split into runs of at most 250 encoded bytes: each full run is inserted as a group 3 before the
// group-1 tag, and the remainder replaces the group-1 value. For example, 600 one-byte characters
// give chunks of 250 and 250 and a group 1 of 100. Empty text leaves only an empty group 1.
void DxfDrawing::editChunks(DxfRecordEdit& edit, std::int32_t id, std::span<const DxfTag> part,
                            std::u16string_view text) const
{
    constexpr std::size_t chunkBytes = 250;
    std::string old;
    std::vector<const DxfTag*> chunks;
    const DxfTag* last = nullptr;
    // Only the tags up to and including the first group 1 in part are taken. Tags of other codes
    // in between are passed over.
    for (const DxfTag& tag : part) {
        if (tag.code == 3) chunks.push_back(&tag);
        if (tag.code != 1 && tag.code != 3) continue;
        old += tag.value;
        if (tag.code == 1) {
            last = &tag;
            break;
        }
    }
    if (!last) throw HostError("図形にグループコード 1 がありません");
    if (!keepsBytes(id, old)) throw unwritableString();
    codec_.checkWritable(text);

    for (const DxfTag* chunk : chunks) edit.remove(chunk->begin, chunk->end);
    std::string pending;
    std::size_t i = 0;
    while (i < text.size()) {
        // A high surrogate followed by a low surrogate is encoded as one character, so a chunk
        // boundary never falls inside it.
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        const std::string character = codec_.encodeCharacters(text.substr(i, pair ? 2 : 1));
        i += pair ? 2 : 1;
        if (pending.size() + character.size() > chunkBytes) {
            edit.insertBefore(*last, 3, pending);
            pending.clear();
        }
        pending += character;
    }
    edit.replaceValue(*last, pending);
}

void DxfDrawing::setChunkedString(std::int32_t id, std::u16string_view text)
{
    // Unchanged text returns before anything is parsed or rewritten.
    if (chunkedString(id) == text) return;
    const std::vector<DxfTag> record = tags(id);
    DxfRecordEdit edit(unitText(id));
    editChunks(edit, id, record, text);
    replaceText(id, edit.result());
}

// Writes an attribute's own single-line value, the group 1 before the group-101 marker, and its
// embedded MTEXT content after the marker, both in one edit.
void DxfDrawing::setEmbeddedMTextString(std::int32_t id, std::u16string_view content, std::u16string_view single)
{
    if (chunkedString(id, Part::embeddedMText) == content && string(id, 1) == single) return;
    const std::vector<DxfTag> record = tags(id);
    const auto marker = std::find_if(record.begin(), record.end(), [](const DxfTag& tag) { return tag.code == 101; });
    const auto own = std::find_if(record.begin(), marker, [](const DxfTag& tag) { return tag.code == 1; });
    // Both a 101 marker and a group 1 before it are required.
    if (marker == record.end() || own == marker) throw HostError("複数行の属性ではありません");
    if (!keepsBytes(id, own->value)) throw unwritableString();
    DxfRecordEdit edit(unitText(id));
    edit.replaceValue(*own, codec_.encode(single));
    // The span starts just past the marker, so editChunks finds the embedded text's group 1 and
    // not the attribute's own.
    editChunks(edit, id, std::span<const DxfTag>(record).subspan(static_cast<std::size_t>(marker - record.begin()) + 1),
               content);
    replaceText(id, edit.result());
}

// Sets X, Y and Z at codes code, code+10 and code+20. Existing coordinates are replaced only when
// their value differs. A missing X or Y is always inserted, and a missing Z only when it is
// non-zero. Insertions go after the last coordinate found so far. Before any is found, they go
// after the first tag whose code is listed in insertAfter, or else after the record's last tag.
void DxfDrawing::setPoint(std::int32_t id, int code, const HostPoint& point, std::initializer_list<int> insertAfter)
{
    const std::vector<DxfTag> record = tags(id);
    auto find = [&](int wanted) -> const DxfTag* {
        for (const DxfTag& tag : record)
            if (tag.code == wanted) return &tag;
        return nullptr;
    };
    const DxfTag* anchor = nullptr;
    for (int after : insertAfter)
        if ((anchor = find(after))) break;
    if (!anchor) anchor = &record.back();

    DxfRecordEdit edit(unitText(id));
    bool changed = false;
    for (int axis = 0; axis < 3; ++axis) {
        const DxfTag* tag = find(code + 10 * axis);
        double value = point[static_cast<std::size_t>(axis)];
        if (tag) {
            // An existing coordinate becomes the anchor, so a later missing axis is inserted after
            // it.
            anchor = tag;
            // The parsed value is compared exactly. An equal value leaves its text untouched.
            if (dxfReal(tag->value) == value) continue;
            edit.replaceValue(*tag, dxfRealText(value));
            changed = true;
        } else if (axis < 2 || value != 0.0) {
            edit.insertAfter(*anchor, code + 10 * axis, dxfRealText(value));
            changed = true;
        }
    }
    // When no axis changed, nothing is written and the drawing is not marked modified.
    if (changed) replaceText(id, edit.result());
}

std::uint64_t DxfDrawing::takeHandle()
{
    // The new handle exceeds both the seed and every handle handed out. With seed 0x100 and
    // highest 0x1FF, it is 0x200, and the seed becomes 0x201.
    std::uint64_t handle = std::max(layout_.handSeed, layout_.highestHandle + 1);
    layout_.handSeed = handle + 1;
    layout_.highestHandle = handle;
    handSeedChanged_ = layout_.hasHandSeed;
    return handle;
}

// Fresh handles from $HANDSEED for the entity and its records, owner
// references among them following; 102 groups dropped.
std::string DxfDrawing::withNewHandles(std::string_view text)
{
    DxfRecordEdit edit(text);
    DxfTagReader reader(text);
    DxfTag tag;
    // record counts group-0 tags from -1, so the entity's own tags are record 0 and later records
    // are 1, 2 and so on. groupBegin holds the start of an open "{" 102 group.
    int record = -1;
    std::size_t groupBegin = std::string_view::npos;
    std::optional<std::uint64_t> oldOwnerHandle;
    std::uint64_t newOwnerHandle = 0;
    while (reader.next(tag)) {
        if (tag.code == 0) {
            ++record;
            groupBegin = std::string_view::npos;
            continue;
        }
        if (tag.code == 102) {
            std::string_view value = trimBlanks(tag.value);
            if (value.substr(0, 1) == "{") groupBegin = tag.begin;
            else if (value == "}" && groupBegin != std::string_view::npos) {
                // Removes everything from the opening "{" tag to this closing tag. A "}" with no
                // opening is kept.
                edit.remove(groupBegin, tag.end);
                groupBegin = std::string_view::npos;
            }
            continue;
        }
        // Tags inside an open 102 group are skipped, since they are removed along with it.
        if (groupBegin != std::string_view::npos) continue;
        if (tag.code == 5) {
            std::uint64_t handle = takeHandle();
            // The entity's own old handle is remembered, so later records' 330 owner references to
            // it can follow the new one.
            if (record == 0) {
                oldOwnerHandle = dxfHandle(tag.value);
                newOwnerHandle = handle;
            }
            edit.replaceValue(tag, hexHandle(handle));
        } else if (tag.code == 330 && record > 0 && oldOwnerHandle && dxfHandle(tag.value) == oldOwnerHandle) {
            edit.replaceValue(tag, hexHandle(newOwnerHandle));
        }
    }
    return edit.result();
}

std::int32_t DxfDrawing::copyEntity(std::int32_t id)
{
    // Ids are int32, so a further unit could not be numbered.
    if (units_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw HostError("図形が多すぎます");
    checkEditable(id);
    if (unit(id).attribute) throw HostError("属性は複製できません");
    DxfUnit copy;
    copy.type = unit(id).type;
    copy.paperSpace = unit(id).paperSpace;
    // The Edit carries the source id alongside the renumbered text. The new unit takes its type
    // and paper space from the source.
    DxfUnits::Edit edit{withNewHandles(unitText(id)), id};
    const std::int32_t newId = units_.add(copy);
    units_.setEdit(newId, std::move(edit));
    // The copy goes directly after its source in drawing order.
    order_.insert(std::find(order_.begin(), order_.end(), id) + 1, newId);
    modified_ = true;
    return newId;
}

std::int32_t DxfDrawing::addEntity(std::string_view text, std::int32_t after)
{
    if (units_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw HostError("図形が多すぎます");
    checkEditable(after);
    // Behind an INSERT's ATTRIBs, which end with its SEQEND.
    auto place = std::find(order_.begin(), order_.end(), after) + 1;
    while (place != order_.end() && units_.place(*place).attribute) ++place;
    // follows is the last id the new entity lands behind: after itself, or the last attribute that
    // follows it. The new entity takes its paper space.
    const std::int32_t follows = *(place - 1);
    DxfUnit added;
    added.type = addedType;
    added.paperSpace = units_.place(follows).paperSpace;
    DxfUnits::Edit edit{withNewHandles(text), after};
    const std::int32_t newId = units_.add(added);
    units_.setEdit(newId, std::move(edit));
    order_.insert(place, newId);
    modified_ = true;
    return newId;
}

void DxfDrawing::deleteEntity(std::int32_t id)
{
    // The entity's handles are gathered from its text before the unit is marked deleted. They are
    // passed on once it is out of order_.
    std::vector<std::uint64_t> handles;
    DxfTagReader reader(unitText(id));
    DxfTag tag;
    while (reader.next(tag))
        if (tag.code == 5)
            if (auto handle = dxfHandle(tag.value)) handles.push_back(*handle);
    checkEditable(id);
    units_.setDeleted(id);
    order_.erase(std::find(order_.begin(), order_.end(), id));
    renew();
    modified_ = true;
    deleteOwnedObjects(std::move(handles));
}

void DxfDrawing::deleteOwnedObjects(std::vector<std::uint64_t> owners)
{
    // The owner index is built on first use from every layout object with a non-zero owner.
    // Several objects may share one owner.
    if (objectsByOwner_.empty())
        for (std::size_t i = 0; i < layout_.objects.size(); ++i)
            if (layout_.objects[i].owner != 0) objectsByOwner_.emplace(layout_.objects[i].owner, i);
    // A worklist: each newly deleted object's handle is pushed, so the objects it owns go too. For
    // example, an entity that owns 1B, which owns 1C, deletes both. The objectDeleted_ check ends
    // repeats and cycles.
    while (!owners.empty()) {
        std::uint64_t owner = owners.back();
        owners.pop_back();
        auto [first, last] = objectsByOwner_.equal_range(owner);
        for (auto it = first; it != last; ++it) {
            if (objectDeleted_[it->second]) continue;
            objectDeleted_[it->second] = true;
            if (layout_.objects[it->second].handle != 0) owners.push_back(layout_.objects[it->second].handle);
        }
    }
}

}  // namespace qorvel
