/*
 * Implements "export": captures the drawing's table as openAndCapture chooses, then writes it to
 * out as TSV in UTF-8, one line for each grid row.
 */
#include "ExportCommand.h"

#include "CapturedTable.h"
#include "ExitCode.h"
#include "Messages.h"
#include "unicode/Utf8.h"

namespace qorvel {

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TableArguments arguments;
    try {
        arguments = parseTableArguments(args, 1, false);
    } catch (const UsageError& error) {
        err << "qorvel-table export: " << error.what() << '\n' << message(Message::seeHelp) << '\n';
        return kExitUsage;
    }
    const CapturedTable captured = openAndCapture(arguments, err, false);
    if (!captured.table) return captured.exitCode;
    // One row, reused: cellRow refills row[0] for each grid row before it is formatted.
    TsvRows row(1);
    for (int r = 0; r < captured.table->rows(); ++r) {
        captured.table->cellRow(r, row[0]);
        out << toUtf8(formatTsv(row));
    }
    out.flush();
    return kExitDone;
}

}  // namespace qorvel
