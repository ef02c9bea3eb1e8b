#pragma once

// The DXF drawing as the CAD host: the commands connect to it, pick in it,
// read and edit its entities, and the link saves it after a write-back.

#include "DxfDrawing.h"
#include "DxfPicked.h"
#include "EntityFilter.h"
#include "host/Host.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvel {

// Lets the user pick entities of the drawing that pass the filter, or pieces
// of its lines and polylines; returns none when the user cancelled.
using PickFunction = std::function<std::optional<DxfPicked>(const DxfDrawing& drawing, const EntityFilter& filter)>;

class DxfHostLink : public HostLink {
public:
    DxfHostLink(DxfDrawing& drawing, PickFunction pick);
    ~DxfHostLink() override;

    std::unique_ptr<HostApplication> connect() override;
    // The pick view comes up by itself; there is no other window to raise.
    void setForegroundWindow(std::int32_t window) override;
    // Saves the drawing when it has edits; throws HostSaveError.
    SavedDrawing saveDrawing() override;
    bool refreshDrawing() override;
    void endRefresh(bool keep) override;
    // MTEXT as well as TEXT.
    std::u16string pickFilter() const override;
    bool reportsLinkErrors() const override { return false; }

    struct Session;

private:
    std::unique_ptr<Session> session_;
};

}  // namespace qorvel
