#include "CapturedTable.h"

#include "ExitCode.h"
#include "TableList.h"
#include "host/dxf/DxfError.h"

namespace qorvel {

CapturedTable openAndCapture(const TableArguments& arguments, std::ostream& err, bool forWriteBack)
{
    const std::string& path = arguments.files.at(0);
    CapturedTable captured;
    try {
        captured.table = std::make_unique<ShellTable>(arguments, err);
    } catch (const DxfError& error) {
        err << "qorvel-table: cannot read " << path << ": " << error.what() << '\n';
        captured.exitCode = kExitUsage;
        return captured;
    }
    if (captured.table->capture(forWriteBack) != CommandOutcome::Completed) {
        captured.table.reset();
        captured.exitCode = kExitStopped;
        return captured;
    }
    const std::vector<FoundTable>& tables = captured.table->tables();
    if (!arguments.all && (arguments.table ? *arguments.table > tables.size() : tables.size() > 1)) {
        if (arguments.table)
            err << "qorvel-table: " << path << " has no table " << *arguments.table << "; its tables:\n";
        else
            err << "qorvel-table: " << path << " has " << tables.size()
                << " tables; choose one with --table N (or --all for every rule and text as one grid):\n";
        err << tableListText(tables);
        captured.table.reset();
        captured.exitCode = kExitUsage;
    } else if (arguments.at && tables.empty()) {
        err << noTableAround(*arguments.at, path);
        captured.table.reset();
        captured.exitCode = kExitUsage;
    } else if (!captured.table->hasTable()) {
        err << "qorvel-table: no table in " << path
            << ": it needs two vertical and two horizontal rules and a text inside\n";
        captured.table.reset();
        captured.exitCode = kExitUsage;
    }
    return captured;
}

}  // namespace qorvel
