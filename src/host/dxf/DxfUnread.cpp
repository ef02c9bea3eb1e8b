/*
 * Lists what the reader leaves aside: it counts ACAD_TABLE entities outside paper space, and it
 * names the paper-space layouts that hold TEXT, MTEXT or INSERT. It first walks the ENTITIES
 * order, then the LAYOUT objects, mapping each one's block-record handle to its name, then the
 * paper-space blocks. A layout with no LAYOUT name is reported by its block name.
 */
#include "DxfDrawing.h"

#include "DxfRecordEdit.h"

#include <algorithm>
#include <map>

namespace qorvel {

namespace {

bool holdsText(std::string_view type) { return type == "TEXT" || type == "MTEXT" || type == "INSERT"; }

bool isPaperSpaceBlock(std::u16string_view name)
{
    // Only A–Z are folded, so "*Paper_Space", "*PAPER_SPACE7" and the like all match.
    constexpr std::u16string_view prefix = u"*paper_space";
    if (name.size() < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        char16_t c = name[k];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != prefix[k]) return false;
    }
    return true;
}

}  // namespace

DxfDrawing::Unread DxfDrawing::unread() const
{
    Unread unread;
    bool activeLayoutHoldsText = false;
    for (const std::int32_t id : order_) {
        const DxfUnit& u = units_.place(id);
        // Paper-space entities in ENTITIES belong to the active layout.
        if (u.paperSpace && holdsText(typeName(id))) activeLayoutHoldsText = true;
        if (!u.paperSpace && typeName(id) == "ACAD_TABLE") ++unread.tableObjects;
    }

    // A layout names its block record (330 in its own part), as a paper space's block does (330).
    std::map<std::uint64_t, std::u16string> layoutNames;
    for (const DxfObjectRecord& object : layout_.objects) {
        const std::vector<DxfTag> tags = recordTags(content_.piece(object.begin, object.end));
        if (tags.empty() || tags.front().code != 0 || !isName(tags.front().value, "LAYOUT")) continue;
        // The 1 group of the plot settings before it names a page setup.
        std::u16string name;
        std::uint64_t record = 0;
        bool layoutPart = false;
        for (const DxfTag& tag : tags) {
            // The subclass marker is tracked so that the 1 and 330 groups of the plot settings
            // before it are skipped.
            if (tag.code == 100) layoutPart = isName(tag.value, "ACDBLAYOUT");
            if (tag.code == 1 && layoutPart) name = codec_.decode(trimBlanks(tag.value));
            if (tag.code == 330 && layoutPart) record = dxfHandle(tag.value).value_or(0);
        }
        // A LAYOUT without a name or an owner handle is left out; for a repeated handle, emplace
        // keeps the first.
        if (record != 0 && !name.empty()) layoutNames.emplace(record, name);
    }
    for (const Block& block : blocks_) {
        if (!isPaperSpaceBlock(block.name)) continue;
        // Only the exact name "*Paper_Space" is the active layout; the others carry a suffix.
        const bool active = block.name.size() == std::u16string_view(u"*Paper_Space").size();
        const bool holds = (active && activeLayoutHoldsText) ||
                           std::any_of(block.entities.begin(), block.entities.end(),
                                       [this](std::int32_t id) { return holdsText(typeName(id)); });
        if (!holds) continue;
        const auto named = layoutNames.find(block.record);
        unread.layouts.push_back(named != layoutNames.end() ? named->second : block.name);
        // Cleared so that the R12 fallback below does not list it a second time.
        if (active) activeLayoutHoldsText = false;
    }
    // A drawing without BLOCKS (R12) keeps its paper space in ENTITIES alone.
    if (activeLayoutHoldsText) unread.layouts.push_back(u"*Paper_Space");
    return unread;
}

}  // namespace qorvel
