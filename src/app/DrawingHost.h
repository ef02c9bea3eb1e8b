#pragma once

#include "host/dxf/DxfCodePage.h"
#include "host/dxf/DxfHostLink.h"

#include <QString>

#include <memory>

namespace qorvel {

class DxfDrawing;

// The host the table commands work on: a DXF file opened by the user, whose
// link hands the pick to the given function (the pick view in the program);
// on Windows, while no file is open, the running nanoCAD.
class DrawingHost {
public:
    explicit DrawingHost(PickFunction pick);
    ~DrawingHost();

    bool isOpen() const { return drawing_ != nullptr; }
    // Used for the drawings opened from now on.
    void setPickFunction(PickFunction pick) { pick_ = std::move(pick); }
    // The code page of drawings before R2007 that name none; for the drawings
    // opened from now on.
    void setUndeclaredCodePage(int codePage) { undeclaredCodePage_ = codePage; }
    int undeclaredCodePage() const { return undeclaredCodePage_; }
    // Throws DxfError for a file that cannot be read; the open drawing stays.
    void open(const QString& path);
    // nullptr when there is nothing to work on yet.
    HostLink* link();
    // The host worked on while no file is open, in place of the running nanoCAD.
    void setCadLink(std::unique_ptr<HostLink> link) { cadLink_ = std::move(link); }

private:
    PickFunction pick_;
    int undeclaredCodePage_ = defaultUndeclaredCodePage;
    std::unique_ptr<DxfDrawing> drawing_;
    std::unique_ptr<DxfHostLink> link_;
    std::unique_ptr<HostLink> cadLink_;
};

}  // namespace qorvel
