#pragma once

#include "ConsoleWindow.h"
#include "TableArguments.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfHostLink.h"
#include "table/TableCommand.h"
#include "table/TableFinder.h"
#include "table/Tsv.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <ostream>

namespace qorvel {

class TableCells;

// A drawing opened from the shell, its table captured and written back by
// the same routines as "取得" and "更新", picking every model-space entity
// that passes the filter (or those inside --window). The write-back saves to
// -o OUT where one is given, else to the drawing itself.
class ShellTable {
public:
    // Throws DxfError when the drawing cannot be read.
    ShellTable(const TableArguments& arguments, std::ostream& log);
    ~ShellTable();

    // Looks for tables among the picked rules and texts and shows the one
    // --table names, or the only one; with --all, or where that table is
    // not there, every rule and text as one grid.
    // forWriteBack false: the table is only read (export, list): the
    // drawing lets go of its text as it is read, and neither the grid nor
    // the snapshot that writeBack() compares against is made; the cells are
    // read from the captured lists.
    CommandOutcome capture(bool forWriteBack = true);
    const DxfDrawing& drawing() const { return *drawing_; }
    // Where later log lines go.
    void setLog(std::ostream& log) { window_.setLog(log); }
    // The tables found by capture(), none with --all.
    const std::vector<FoundTable>& tables() const { return tables_; }
    // Two rules each way and a text: what "更新" needs too.
    bool hasTable() const;
    // Table cells, headers not counted.
    int rows() const { return std::max(0, static_cast<int>(data_.rowPos.size()) - 1); }
    int cols() const { return std::max(0, static_cast<int>(data_.colPos.size()) - 1); }
    TsvRows cells() const;
    // Row r of cells(), from 0, into row: a large table goes out a row at a
    // time, its strings' room kept from one row to the next.
    void cellRow(int r, std::vector<std::u16string>& row) const;
    // The rows must have the table's shape.
    void setCells(const TsvRows& rows);
    CommandOutcome writeBack();
    // The write-back changed the drawing but could not save it (logged).
    bool saveFailed() const { return data_.drawingUnsaved; }
    // Saves the drawing as it is to -o OUT (which the write-back did not
    // write); throws HostSaveError.
    void writeOutputUnlessSaved();

private:
    class OutputLink;
    TableCommandContext context();

    std::unique_ptr<DxfDrawing> drawing_;
    std::unique_ptr<DxfHostLink> dxfLink_;
    std::unique_ptr<OutputLink> link_;
    ConsoleWindow window_;
    std::optional<std::size_t> tableNumber_;
    bool all_;
    std::vector<FoundTable> tables_;
    TableData data_;
    StringGrid grid_;
    StringGrid snapshot_;
    bool gridFilled_ = false;
    mutable std::unique_ptr<TableCells> readCells_;  // made at the first row asked for
};

}  // namespace qorvel
