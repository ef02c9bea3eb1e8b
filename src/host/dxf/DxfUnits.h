#pragma once

// The entities of a drawing's ENTITIES section by id (from 1): where each
// one's text lies in the text read, whether it was deleted, and the edits
// made to it. The edits are kept apart, few as they are: a large drawing's
// index stays at a dozen bytes an entity.

#include "DxfLayout.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qorvel {

class DxfUnits {
public:
    // What an edit made of an entity.
    struct Edit {
        std::string text;             // its text as it is now
        // A copy or an addition made since the text was read: what it
        // follows (an addition: the entity it went behind, past that one's
        // attributes).
        std::int32_t copiedFrom = 0;
    };

    DxfUnits() = default;
    // The entities as read, none deleted or edited.
    explicit DxfUnits(std::vector<DxfUnit> read) : places_(std::move(read)), deleted_(places_.size(), false) {}
    // count ids, each deleted until given a place.
    static DxfUnits deletedOnes(std::size_t count)
    {
        DxfUnits units;
        units.places_.resize(count);
        units.deleted_.assign(count, true);
        return units;
    }

    std::size_t size() const { return places_.size(); }
    // Where the entity lies in the text read.
    const DxfUnit& place(std::int32_t id) const { return places_[index(id)]; }
    // Its text lies in the text read (not a copy or an addition).
    bool read(std::int32_t id) const { return place(id).begin < place(id).end; }
    bool deleted(std::int32_t id) const { return deleted_[index(id)]; }
    const Edit* edit(std::int32_t id) const
    {
        if (edits_.empty()) return nullptr;
        const auto found = edits_.find(id);
        return found == edits_.end() ? nullptr : &found->second;
    }
    std::int32_t copiedFrom(std::int32_t id) const
    {
        const Edit* e = edit(id);
        return e ? e->copiedFrom : 0;
    }

    // A new entity at the end, not deleted; returns its id.
    std::int32_t add(const DxfUnit& place)
    {
        places_.push_back(place);
        deleted_.push_back(false);
        return static_cast<std::int32_t>(places_.size());
    }
    // Gives id a place, not deleted and not edited.
    void put(std::int32_t id, const DxfUnit& place)
    {
        places_[index(id)] = place;
        deleted_[index(id)] = false;
        edits_.erase(id);
    }
    void setEdit(std::int32_t id, Edit edit) { edits_[id] = std::move(edit); }
    // Keeps what the entity was copied from.
    void setText(std::int32_t id, std::string text) { edits_[id].text = std::move(text); }
    void setDeleted(std::int32_t id) { deleted_[index(id)] = true; }

private:
    static std::size_t index(std::int32_t id) { return static_cast<std::size_t>(id - 1); }

    std::vector<DxfUnit> places_;
    std::vector<bool> deleted_;
    std::unordered_map<std::int32_t, Edit> edits_;
};

}  // namespace qorvel
