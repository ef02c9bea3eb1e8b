#include "ListCommand.h"

#include "ExitCode.h"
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
        if (arguments.table || arguments.all) throw UsageError("list takes neither --table nor --all");
    } catch (const UsageError& error) {
        err << "qorvel-table list: " << error.what() << "\n(see qorvel-table --help)\n";
        return kExitUsage;
    }
    const std::string& path = arguments.files.front();
    std::unique_ptr<ShellTable> table;
    // The capture's log says nothing the list does not; the code page the
    // drawing is read in is news.
    std::ostringstream log;
    try {
        table = std::make_unique<ShellTable>(arguments, log);
    } catch (const DxfError& error) {
        err << "qorvel-table: cannot read " << path << ": " << error.what() << '\n';
        return kExitUsage;
    }
    err << log.str();
    log.str({});
    if (table->capture(false) != CommandOutcome::Completed) {
        err << log.str();
        return kExitStopped;
    }
    if (arguments.at && table->tables().empty()) {
        err << noTableAround(*arguments.at, path);
        return kExitUsage;
    }
    out << tableListText(table->tables());
    out.flush();
    return kExitDone;
}

}  // namespace qorvel
