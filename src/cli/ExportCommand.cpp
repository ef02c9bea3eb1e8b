#include "ExportCommand.h"

#include "CapturedTable.h"
#include "ExitCode.h"
#include "table/Utf.h"

namespace qorvel {

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TableArguments arguments;
    try {
        arguments = parseTableArguments(args, 1, false);
    } catch (const UsageError& error) {
        err << "qorvel-table export: " << error.what() << "\n(see qorvel-table --help)\n";
        return kExitUsage;
    }
    const CapturedTable captured = openAndCapture(arguments, err);
    if (!captured.table) return captured.exitCode;
    out << toUtf8(formatTsv(captured.table->cells()));
    out.flush();
    return kExitDone;
}

}  // namespace qorvel
