/*
 * Implements "apply": reads a TSV table from a file or standard input, drops a UTF-8 byte-order
 * mark, decodes and parses it, then opens the drawing and captures its table for write-back. The
 * parsed rows must have the captured table's exact shape; then they replace the cells, the table
 * is written back, and the output drawing is written unless already saved. Any failure before
 * capture exits with the usage status and writes nothing.
 */
#include "ApplyCommand.h"

#include "CapturedTable.h"
#include "ExitCode.h"
#include "Messages.h"
#include "unicode/Utf8.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace qorvel {

namespace {

// Gives nullopt when the file cannot be opened or reading fails; a path of "-" reads the given
// input stream instead.
std::optional<std::string> readAll(const std::string& path, std::istream& in)
{
    if (path == "-") return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A UTF-8 path, whatever the system's code page.
    std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reaching the end sets eof and fail, which is normal; only bad means the read itself failed.
    if (file.bad()) return std::nullopt;
    return bytes;
}

std::string shape(std::size_t rows, std::size_t cols)
{
    return message(Message::tableShape, {std::to_string(rows), std::to_string(cols)});
}

// Empty when the rows have the table's shape, else the error naming both.
std::string shapeMismatch(const TsvRows& rows, const ShellTable& table, const std::string& tsvPath)
{
    const auto tableRows = static_cast<std::size_t>(table.rows());
    const auto tableCols = static_cast<std::size_t>(table.cols());
    const std::string expected = shape(tableRows, tableCols);
    // Width is taken from the first row; no rows gives width 0, which matches only a table with no
    // columns.
    const std::size_t firstWidth = rows.empty() ? 0 : rows.front().size();
    // Widths 3, 3, 2 stop at the third row, naming width 3, row 3 and its 2 cells.
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r].size() != firstWidth)
            return message(Message::tableNotRectangular, {tsvPath, std::to_string(firstWidth), std::to_string(r + 1),
                                                          std::to_string(rows[r].size()), expected});
    if (rows.size() != tableRows || firstWidth != tableCols)
        return message(Message::tableShapeDiffers, {tsvPath, shape(rows.size(), firstWidth), expected});
    return {};
}

}  // namespace

int runApplyCommand(const std::vector<std::string>& args, std::istream& in, std::ostream&, std::ostream& err)
{
    TableArguments arguments;
    try {
        arguments = parseTableArguments(args, 2, true);
    } catch (const UsageError& error) {
        err << "qorvel-table apply: " << error.what() << '\n' << message(Message::seeHelp) << '\n';
        return kExitUsage;
    }
    const std::string& tsvPath = arguments.files[1];
    const std::optional<std::string> bytes = readAll(tsvPath, in);
    if (!bytes) {
        err << message(Message::cannotReadFile, {tsvPath}) << '\n';
        return kExitUsage;
    }
    std::string_view text = *bytes;
    // The three bytes are the UTF-8 byte-order mark, which some editors put at the start of a
    // file.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::optional<std::u16string> wide = fromUtf8(text);
    if (!wide) {
        err << message(Message::notUtf8Text, {tsvPath}) << '\n';
        return kExitUsage;
    }
    TsvRows rows;
    try {
        rows = parseTsv(*wide);
    } catch (const TsvError& error) {
        err << "qorvel-table: " << tsvPath << ": " << error.what() << '\n';
        return kExitUsage;
    }

    const CapturedTable captured = openAndCapture(arguments, err, true);
    // openAndCapture has already written its reason to err, so its exit status is returned as is.
    if (!captured.table) return captured.exitCode;
    ShellTable& table = *captured.table;
    if (const std::string mismatch = shapeMismatch(rows, table, tsvPath); !mismatch.empty()) {
        err << mismatch << '\n';
        return kExitUsage;
    }
    table.setCells(rows);
    const CommandOutcome outcome = table.writeBack();
    // When saving failed, the output is not written and the command stops.
    if (table.saveFailed()) return kExitStopped;
    try {
        table.writeOutputUnlessSaved();
    } catch (const HostSaveError& error) {
        err << message(Message::cannotWrite, {error.path(), error.reason()}) << '\n';
        return kExitStopped;
    }
    // Reached only after the output step succeeded; a write-back that did not complete still gives
    // the stopped status.
    return outcome == CommandOutcome::Completed ? kExitDone : kExitStopped;
}

}  // namespace qorvel
