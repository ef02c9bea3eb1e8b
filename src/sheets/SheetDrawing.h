#pragma once

#include "FieldLabels.h"
#include "SheetFields.h"
#include "grid/StringGrid.h"
#include "host/dxf/DxfCodePage.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfHostLink.h"
#include "table/TableCommand.h"
#include "table/WriteBack.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qorvel {

// One table of a sheet as the capture shows it, ready for the write-back.
struct SheetTable {
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    // The grid as the register reads it: words spelled out one text per
    // character read as one line (spelledOutCellString).
    StringGrid reading;
};

// A drawing of a set, opened with every table of its model space that holds
// a label captured: the title block (the table nearest the sheet's
// bottom-right corner) first, then the others in reading order (top to
// bottom, left to right); and the attributes of its block references.
class SheetDrawing {
public:
    // Throws DxfError when the drawing cannot be read, HostError when its
    // entities cannot.
    SheetDrawing(const std::string& path, const FieldLabels& labels, const DxfEncoding& encoding = {});
    ~SheetDrawing();

    std::vector<SheetTable>& tables() { return tables_; }
    const std::vector<SheetTable>& tables() const { return tables_; }
    // The ATTRIBs of model space's INSERTs in drawing order, the invisible
    // ones too: a title block's hidden fields are fields as well.
    const std::vector<SheetAttribute>& attributes() const { return attributes_; }
    // What the register keeps of the file as read, to tell whether another
    // program saved it since: a hash of its bytes, as text Excel leaves alone.
    std::string fingerprint() const;
    // How its strings are read (DxfTextCodec::likelyCodePage and doubt).
    const DxfTextCodec& codec() const;

    // Writes the table's edited cells back as "更新" does, without saving;
    // failures go to log. True when the walk completed.
    bool writeBack(std::size_t table, const ReferenceFallback& fallback, std::vector<std::u16string>& log);
    // Sets an attribute's value, without saving; throws HostUnwritableString
    // for a character the drawing's code page lacks.
    void writeAttribute(std::int32_t id, const std::u16string& value);
    // Saves the drawing as "更新" does (atomically, .bak, the changed-on-disk
    // check); throws HostSaveError, HostDrawingChanged among them.
    void save();

private:
    class UnsavedLink;

    std::unique_ptr<DxfDrawing> drawing_;
    std::unique_ptr<DxfHostLink> dxfLink_;
    std::unique_ptr<UnsavedLink> link_;
    std::vector<SheetTable> tables_;
    std::vector<SheetAttribute> attributes_;
};

}  // namespace qorvel
