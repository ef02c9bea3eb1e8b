// Edits a DXF file through the host interfaces, as the write-back does, and
// writes the result elsewhere:
//   dxf_interop_edit IN OUT [set HANDLE TEXT | delete HANDLE | copy HANDLE TEXT X Y]...
// Entities are named by their DXF handle.

#include "host/dxf/DxfHostLink.h"
#include "host/dxf/DxfTextCodec.h"

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

using namespace qorvel;

namespace {

// Maps each model-space entity's handle, group 5 as UTF-8, to its id. Entities without a handle
// are left out, and a repeated handle keeps the last id.
std::map<std::string, std::int32_t> idsByHandle(const DxfDrawing& drawing)
{
    std::map<std::string, std::int32_t> ids;
    for (std::int32_t id : drawing.modelSpace())
        if (auto handle = drawing.string(id, 5)) ids[utf16ToUtf8(*handle)] = id;
    return ids;
}

}  // namespace

// Exits with 2 on bad usage or an unknown command, 1 when opening, editing or saving throws, and 0
// after OUT is written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: dxf_interop_edit IN OUT [set H TEXT | delete H | copy H TEXT X Y]...\n";
        return 2;
    }
    try {
        auto drawing = DxfDrawing::open(argv[1]);
        auto ids = idsByHandle(*drawing);
        DxfHostLink link(*drawing, {});
        auto document = link.connect()->getActiveDocument();
        // ids.at throws std::out_of_range for an unknown handle, which the catch below turns into
        // exit 1.
        auto text = [&](const std::string& handle) { return document->getObjectById(ids.at(handle))->queryText(); };
        // Commands run left to right, and each runs only when all its arguments follow; otherwise
        // it falls through to the unknown-command error.
        for (int i = 3; i < argc;) {
            std::string command = argv[i];
            if (command == "set" && i + 2 < argc) {
                text(argv[i + 1])->putTextString(utf8ToUtf16(argv[i + 2]));
                i += 3;
            } else if (command == "delete" && i + 1 < argc) {
                text(argv[i + 1])->deleteObject();
                i += 2;
            } else if (command == "copy" && i + 4 < argc) {
                auto copy = text(argv[i + 1])->copyObject()->queryText();
                copy->putTextString(utf8ToUtf16(argv[i + 2]));
                // std::atof gives 0 for an argument that is no number.
                HostPoint point{std::atof(argv[i + 3]), std::atof(argv[i + 4]), 0.0};
                // A copy whose alignment is 1 is moved by its insertion point, and any other by
                // its alignment point.
                if (copy->getAlignment() == 1) copy->putInsertionPoint(point);
                else copy->putAlignmentPoint(point);
                i += 5;
            } else {
                std::cerr << "unknown command: " << command << "\n";
                return 2;
            }
        }
        drawing->saveAs(argv[2]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
