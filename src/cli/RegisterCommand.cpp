/*
 * Runs the register subcommand. parseArguments turns the argument list into RegisterArguments.
 * runRegisterCommand then prints the built-in field labels, builds a register from drawings
 * (makeRegisterFile), or writes a register back into its drawings (applyRegisterFile). Both paths
 * read the drawings through readSheets with the same SheetOptions, so --codepage, --encoding and
 * --all-attributes act alike in both. Bad arguments, RegisterError and filesystem errors end as a
 * message on err with the usage exit code. A drawing that fails gives the stopped code while the
 * other drawings still go on.
 */
#include "RegisterCommand.h"
#include "CodePageWarning.h"

#include "ExitCode.h"
#include "Messages.h"
#include "TableArguments.h"
#include "host/dxf/DxfFile.h"
#include "sheets/DrawingPaths.h"
#include "sheets/ParallelMap.h"
#include "sheets/RegisterApply.h"
#include "sheets/RegisterMaking.h"
#include "unicode/Utf8.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace qorvel {

namespace fs = std::filesystem;

namespace {

struct RegisterArguments {
    std::vector<std::string> drawings;
    // Each --fields entry's text as given, its NAME=SPELLING|… still joined. columnsOf takes the
    // first spelling of each as the register column.
    std::vector<std::u16string> fields;
    std::string output;  // empty or "-": standard output
    std::string apply;   // --apply REGISTER.csv
    bool dryRun = false;
    bool recursive = false;
    bool verbose = false;
    bool listLabels = false;
    SheetOptions sheets;
};

// The register's column of each --fields entry: its name.
std::vector<std::u16string> columnsOf(const std::vector<std::u16string>& fields)
{
    std::vector<std::u16string> columns;
    for (const std::u16string& fieldText : fields) columns.push_back(spellingsOf(fieldText).front());
    return columns;
}

// Splits the --fields value at commas and checks every spelling of every entry by its labelKey. No
// key may be empty and no key may repeat across all entries, so "図面名称,図面名称" fails on the second
// one with fieldsLabelTwice.
std::vector<std::u16string> fieldList(const std::string& text)
{
    const std::optional<std::u16string> wide = fromUtf8(text);
    if (!wide) throw UsageError(message(Message::fieldsNotUtf8));
    std::vector<std::u16string> fields;
    std::set<std::u16string> keys;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = wide->find(u',', start);
        // With no comma left, npos as the length takes the rest of the string.
        const std::u16string fieldText = wide->substr(start, comma == std::u16string::npos ? comma : comma - start);
        for (const std::u16string& label : spellingsOf(fieldText)) {
            if (labelKey(label).empty()) throw UsageError(message(Message::fieldsEmptyLabel));
            if (!keys.insert(labelKey(label)).second) throw UsageError(message(Message::fieldsLabelTwice, {toUtf8(label)}));
        }
        fields.push_back(fieldText);
        if (comma == std::u16string::npos) return fields;
        start = comma + 1;
    }
}

RegisterArguments parseArguments(const std::vector<std::string>& args)
{
    RegisterArguments parsed;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Takes the next argument as the option's value and advances k, so the loop skips that
        // value. At the end of the list it throws needsValue naming the option.
        auto value = [&]() -> const std::string& {
            if (k + 1 >= args.size()) throw UsageError(message(Message::needsValue, {arg}));
            return args[++k];
        };
        if (arg == "--fields") {
            parsed.fields = fieldList(value());
        } else if (arg == "-o" || arg == "--output") {
            parsed.output = value();
        } else if (arg == "--apply") {
            parsed.apply = value();
        } else if (arg == "--dry-run") {
            parsed.dryRun = true;
        } else if (arg == "--recursive") {
            parsed.recursive = true;
        } else if (arg == "--verbose") {
            parsed.verbose = true;
        } else if (arg == "--all-attributes") {
            parsed.sheets.allAttributes = true;
        } else if (arg == "--labels") {
            parsed.listLabels = true;
        } else if (arg == "--codepage") {
            const std::string& name = value();
            const std::optional<int> codePage = dxfCodePage(name);
            if (!codePage) throw UsageError(message(Message::needsCodePage, {arg, name}));
            // --codepage only sets the code page read for drawings whose header declares none.
            parsed.sheets.encoding.undeclared = *codePage;
        } else if (arg == "--encoding") {
            const std::string& name = value();
            DxfEncoding& encoding = parsed.sheets.encoding;
            // Each --encoding rewrites both fields, so the last one given wins. "auto" clears
            // named and sets byStrings; a known name clears byStrings.
            encoding.byStrings = name == "auto";
            encoding.named = encoding.byStrings ? std::nullopt : namedCodePage(name);
            if (!encoding.named && !encoding.byStrings) throw UsageError(message(Message::needsEncoding, {arg, name}));
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError(message(Message::unknownOption, {arg}));
        } else {
            parsed.drawings.push_back(arg);
        }
    }
    if (parsed.listLabels) {
        // args.size() counts every argument, so --labels fails even alongside --verbose.
        if (args.size() != 1) throw UsageError(message(Message::labelsAlone));
        return parsed;
    }
    if (parsed.apply.empty()) {
        if (parsed.drawings.empty()) throw UsageError(message(Message::expectedDrawings));
        if (parsed.dryRun) throw UsageError(message(Message::dryRunWithApply));
    } else if (!parsed.drawings.empty() || !parsed.fields.empty() || !parsed.output.empty() || parsed.recursive ||
               parsed.verbose) {
        throw UsageError(message(Message::applyAlone));
    }
    return parsed;
}

void writeLines(std::ostream& stream, const std::vector<std::u16string>& lines, const std::u16string& prefix = {})
{
    for (const std::u16string& line : lines) stream << toUtf8(prefix + line) << '\n';
}

int makeRegisterFile(const RegisterArguments& arguments, std::ostream& out, std::ostream& err)
{
    const bool toStandardOutput = arguments.output.empty() || arguments.output == "-";
    const fs::path output = pathFromUtf8(arguments.output);
    const std::vector<fs::path> drawings = drawingsOf(arguments.drawings, arguments.recursive);
    if (drawings.empty()) {
        err << "qorvel-table: 図面 (.dxf) がありません\n";
        return kExitUsage;
    }
    // Refuses an output that is one of the drawings, so the register never overwrites a drawing.
    // The error_code form makes a not-yet-existing output count as not equivalent instead of
    // throwing.
    if (!toStandardOutput) {
        std::error_code error;
        for (const fs::path& drawing : drawings)
            if (fs::equivalent(drawing, output, error)) {
                err << "qorvel-table: 台帳の出力先 " << arguments.output << " は図面です\n";
                return kExitUsage;
            }
    }
    // Register paths are made relative to this folder: the output file's folder, or the working
    // directory when printing to standard output.
    const fs::path folder = toStandardOutput ? fs::current_path() : fs::absolute(output).parent_path();
    const FieldLabels labels(arguments.fields);
    const std::vector<SheetReading> readings = readSheets(drawings, labels, arguments.sheets);
    std::vector<std::u16string> paths;
    for (const fs::path& drawing : drawings) paths.push_back(registerPath(drawing, folder));
    const Register table = makeRegister(paths, readings, columnsOf(arguments.fields));

    bool failed = false;
    for (std::size_t k = 0; k < readings.size(); ++k) {
        // A drawing with a read error makes the exit code stopped, yet the register is still built
        // and written with every row.
        failed = failed || !readings[k].error.empty();
        std::vector<std::u16string> notes = readingNotes(readings[k], table.labels, arguments.verbose);
        if (readings[k].likelyCodePage) {
            // Still one line a drawing unless every note is asked for.
            const std::u16string warning =
                fromUtf8Lenient(codePageWarning(readings[k].doubt, *readings[k].likelyCodePage));
            if (notes.empty() || arguments.verbose) notes.insert(notes.begin(), warning);
            else notes.front() = warning + u"。" + notes.front();
        }
        // Each note line is prefixed with the drawing's register path and ": ".
        writeLines(err, notes, paths[k] + u": ");
    }
    const std::string csv = formatRegisterCsv(table);
    if (toStandardOutput) {
        out << csv;
        out.flush();
    } else {
        try {
            // A HostSaveError from the write is reported with its path and reason, and the command
            // exits stopped.
            writeFileAtomically(arguments.output, [&csv](const DxfSink& sink) { sink(csv); });
        } catch (const HostSaveError& error) {
            err << "qorvel-table: 台帳を書けません: " << error.path() << " (" << error.reason() << ")\n";
            return kExitStopped;
        }
    }
    return failed ? kExitStopped : kExitDone;
}

// Reads the whole file as bytes. It gives nullopt only when the file cannot be opened or a read
// fails hard, so an empty file gives an empty string.
std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    return bytes;
}

// The drawing of every row, each named once; throws RegisterError naming the row.
std::vector<fs::path> drawingsOfRows(const Register& table, const fs::path& folder)
{
    std::vector<fs::path> drawings;
    std::set<fs::path> seen;
    for (const Register::Row& row : table.rows) {
        try {
            drawings.push_back(drawingOfRow(row.path, folder));
        } catch (const RegisterError& error) {
            throw RegisterError(std::to_string(row.line) + " 行目: " + error.what());
        }
        // Duplicates are compared as weakly_canonical paths, so "a.dxf" and "./a.dxf" in two rows
        // clash even when the file does not exist.
        if (!seen.insert(fs::weakly_canonical(drawings.back())).second)
            throw RegisterError(std::to_string(row.line) + " 行目: " + toUtf8(row.path) + " はほかの行にもあります");
    }
    return drawings;
}

int applyRegisterFile(const RegisterArguments& arguments, std::ostream& out, std::ostream& err)
{
    const fs::path registerPath = pathFromUtf8(arguments.apply);
    const std::optional<std::string> bytes = readFile(registerPath);
    if (!bytes) {
        err << "qorvel-table: 台帳を読めません: " << arguments.apply << '\n';
        return kExitUsage;
    }
    Register table;
    std::vector<fs::path> drawings;
    try {
        table = parseRegister(*bytes);
        // Row paths resolve against the register's own folder, the folder makeRegisterFile made
        // them relative to.
        drawings = drawingsOfRows(table, fs::absolute(registerPath).parent_path());
    } catch (const RegisterError& error) {
        err << "qorvel-table: " << arguments.apply << ": " << error.what() << '\n';
        return kExitUsage;
    }
    const FieldLabels labels(table.labels);
    const std::vector<SheetReading> readings = readSheets(drawings, labels, arguments.sheets);
    const bool anyRead = std::any_of(readings.begin(), readings.end(), [](const SheetReading& r) { return r.error.empty(); });
    // Unknown columns count only when at least one drawing was read. With none read, there is
    // nothing to judge the columns by, and the rows go on to report their drawings one by one.
    if (const std::vector<std::u16string> unknown = unknownColumns(table, readings); anyRead && !unknown.empty()) {
        for (const std::u16string& label : unknown)
            err << "qorvel-table: " << arguments.apply << ": 見出し「" << toUtf8(label)
                << "」の欄はどの図面にもありません\n";
        return kExitUsage;
    }

    // Each row is handled on its own by index k. drawingsOfRows has already refused any drawing
    // named twice, so no two calls write the same file.
    const std::vector<RowReport> reports = parallelMap<RowReport>(table.rows.size(), [&](std::size_t k) {
        const Register::Row& row = table.rows[k];
        if (arguments.dryRun) return dryRunRow(table, row, drawings[k], labels, arguments.sheets);
        return applyRow(table, row, drawings[k], labels, arguments.sheets);
    });
    bool failed = false;
    for (const RowReport& report : reports) {
        failed = failed || report.failed;
        writeLines(out, report.lines);
    }
    if (!table.hasFingerprints)
        out << "図面の版の列がないため、台帳を作ったあとの変更は確かめていません (保存の直前の変更確認のみ)\n";
    out.flush();
    return failed ? kExitStopped : kExitDone;
}

}  // namespace

// Parse errors print the reason and the see-help line. --labels prints each built-in field's
// spellings, one field per line, through fieldSpec.
int runRegisterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    RegisterArguments arguments;
    try {
        arguments = parseArguments(args);
    } catch (const UsageError& error) {
        err << "qorvel-table register: " << error.what() << '\n' << message(Message::seeHelp) << '\n';
        return kExitUsage;
    }
    if (arguments.listLabels) {
        for (const std::vector<std::u16string>& spellings : builtInFieldLabels()) out << toUtf8(fieldSpec(spellings)) << '\n';
        return kExitDone;
    }
    try {
        return arguments.apply.empty() ? makeRegisterFile(arguments, out, err) : applyRegisterFile(arguments, out, err);
    } catch (const RegisterError& error) {
        err << "qorvel-table: " << error.what() << '\n';
        return kExitUsage;
    } catch (const fs::filesystem_error& error) {
        err << "qorvel-table: " << error.what() << '\n';
        return kExitUsage;
    }
}

}  // namespace qorvel
