#include "TableArguments.h"

#include "table/Numbers.h"
#include "unicode/Utf8.h"

namespace qorvel {

namespace {

double number(const std::string& text, const std::string& option)
{
    const std::optional<std::u16string> wide = fromUtf8(text);
    const std::optional<double> value = wide ? parseDecimal(*wide, u'.') : std::nullopt;
    if (!value) throw UsageError(option + " needs a number, not \"" + text + "\"");
    return *value;
}

std::size_t tableNumber(const std::string& text)
{
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || value > 100000000) throw UsageError("--table needs a table number, not \"" + text + "\"");
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    if (text.empty() || value == 0) throw UsageError("--table needs a table number (1, 2, ...), not \"" + text + "\"");
    return value;
}

}  // namespace

TableArguments parseTableArguments(const std::vector<std::string>& args, std::size_t fileCount, bool allowOutput)
{
    TableArguments parsed;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        auto values = [&](std::size_t count) {
            if (k + count >= args.size())
                throw UsageError(arg + " needs " + std::to_string(count) + (count == 1 ? " value" : " values"));
            std::vector<std::string> out(args.begin() + static_cast<std::ptrdiff_t>(k + 1),
                                         args.begin() + static_cast<std::ptrdiff_t>(k + 1 + count));
            k += count;
            return out;
        };
        if (arg == "--tolerance") {
            const std::string text = values(1)[0];
            number(text, arg);
            parsed.toleranceText = *fromUtf8(text);
        } else if (arg == "--window") {
            const std::vector<std::string> corners = values(4);
            parsed.window = std::array<double, 4>{number(corners[0], arg), number(corners[1], arg),
                                                  number(corners[2], arg), number(corners[3], arg)};
        } else if (arg == "--at") {
            const std::vector<std::string> point = values(2);
            parsed.at = std::array<double, 2>{number(point[0], arg), number(point[1], arg)};
        } else if (arg == "--table") {
            parsed.table = tableNumber(values(1)[0]);
        } else if (arg == "--all") {
            parsed.all = true;
        } else if (arg == "--codepage") {
            const std::string name = values(1)[0];
            const std::optional<int> codePage = dxfCodePage(name);
            if (!codePage) throw UsageError(arg + " needs a code page such as ANSI_932, not \"" + name + "\"");
            parsed.encoding.undeclared = *codePage;
        } else if (arg == "--encoding") {
            const std::string name = values(1)[0];
            parsed.encoding.byStrings = name == "auto";
            parsed.encoding.named = parsed.encoding.byStrings ? std::nullopt : namedCodePage(name);
            if (!parsed.encoding.named && !parsed.encoding.byStrings)
                throw UsageError(arg + " needs a code page such as ANSI_932 or UTF-8, or auto, not \"" + name + "\"");
        } else if ((arg == "-o" || arg == "--output") && allowOutput) {
            parsed.output = values(1)[0];
            if (parsed.output.empty()) throw UsageError(arg + " needs a file name");
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else {
            parsed.files.push_back(arg);
        }
    }
    if (parsed.table && parsed.all) throw UsageError("--table and --all exclude each other");
    if (parsed.at && (parsed.window || parsed.table || parsed.all))
        throw UsageError("--at takes the one table around its point: it excludes --window, --table and --all");
    if (parsed.files.size() != fileCount)
        throw UsageError("expected " + std::to_string(fileCount) + (fileCount == 1 ? " file name" : " file names") +
                         ", got " + std::to_string(parsed.files.size()));
    return parsed;
}

}  // namespace qorvel
