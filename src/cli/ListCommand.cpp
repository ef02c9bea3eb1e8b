#include "ListCommand.h"

#include "ExitCode.h"
#include "Messages.h"
#include "ShellTable.h"
#include "TableList.h"
#include "host/dxf/DxfError.h"

#include <sstream>

namespace qorvel {

int runListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TableArguments arguments;
    try {
        arguments = parseTableArguments(args, 1, false);
        if (arguments.table || arguments.all) throw UsageError(message(Message::listTakesNoTable));
    } catch (const UsageError& error) {
        err << "qorvel-table list: " << error.what() << '\n' << message(Message::seeHelp) << '\n';
        return kExitUsage;
    }
    const std::string& path = arguments.files.front();
    std::unique_ptr<ShellTable> table;
    // The capture's log says nothing the list does not; the code page the
    // drawing is read in is news where there is a list. A drawing without a
    // table gets the one line that says so.
    std::ostringstream log;
    try {
        table = std::make_unique<ShellTable>(arguments, log);
    } catch (const DxfError& error) {
        err << message(Message::cannotReadDrawing, {path, error.what()}) << '\n';
        return kExitUsage;
    }
    const std::string codePageLine = log.str();
    log.str({});
    if (table->capture(false) != CommandOutcome::Completed) {
        err << codePageLine << log.str();
        return kExitStopped;
    }
    if (table->tables().empty()) {
        if (arguments.at) {
            err << noTableAround(*arguments.at, path);
            return kExitNoTable;
        }
        if (arguments.window) {
            err << noTableInWindow(*arguments.window, path);
            return kExitNoTable;
        }
        err << noTableIn(path, table->drawing().unread());
        return kExitDone;
    }
    err << codePageLine;
    out << tableListText(table->tables(), listedDecimals(table->drawing().linearPrecision()));
    out.flush();
    return kExitDone;
}

}  // namespace qorvel
