#include "CapturedTable.h"

#include "ExitCode.h"
#include "Messages.h"
#include "TableList.h"
#include "host/dxf/DxfError.h"

#include <sstream>

namespace qorvel {

namespace {

// The line and exit status for a drawing (or a part of it) without a table:
// asked for one that is not there, or, for a read of everything, none to give.
int noTable(const TableArguments& arguments, const ShellTable& table, std::ostream& err, bool everythingRead)
{
    const std::string& path = arguments.files.at(0);
    if (arguments.at) {
        err << noTableAround(*arguments.at, path);
    } else if (arguments.window) {
        err << noTableInWindow(*arguments.window, path);
    } else {
        err << noTableIn(path, table.drawing().unread());
        if (everythingRead) return kExitDone;
    }
    return kExitNoTable;
}

}  // namespace

CapturedTable openAndCapture(const TableArguments& arguments, std::ostream& err, bool forWriteBack)
{
    const std::string& path = arguments.files.at(0);
    CapturedTable captured;
    // The capture's log waits: a drawing without the table asked for gets
    // the one line that says so.
    std::ostringstream held;
    try {
        captured.table = std::make_unique<ShellTable>(arguments, held);
    } catch (const DxfError& error) {
        err << message(Message::cannotReadDrawing, {path, error.what()}) << '\n';
        captured.exitCode = kExitUsage;
        return captured;
    }
    ShellTable& table = *captured.table;
    const bool completed = table.capture(forWriteBack) == CommandOutcome::Completed;
    table.setLog(err);
    if (!completed) {
        err << held.str();
        captured.table.reset();
        captured.exitCode = kExitStopped;
        return captured;
    }
    const std::vector<FoundTable>& tables = table.tables();
    const int decimals = listedDecimals(table.drawing().linearPrecision());
    if (arguments.all ? !table.hasTable() : tables.empty()) {
        captured.exitCode = noTable(arguments, table, err, arguments.all && !forWriteBack);
        captured.table.reset();
        return captured;
    }
    err << held.str();
    if (!arguments.all && arguments.table && *arguments.table > tables.size()) {
        err << message(Message::noTableNumber, {path, std::to_string(*arguments.table)}) << '\n'
            << tableListText(tables, decimals);
        captured.table.reset();
        captured.exitCode = kExitNoTable;
    } else if (!arguments.all && !arguments.table && tables.size() > 1) {
        err << message(Message::severalTables, {path, std::to_string(tables.size())}) << '\n'
            << tableListText(tables, decimals);
        captured.table.reset();
        captured.exitCode = kExitUsage;
    } else if (!table.hasTable()) {
        captured.exitCode = noTable(arguments, table, err, false);
        captured.table.reset();
    }
    return captured;
}

}  // namespace qorvel
