/*
 * Parses the arguments of list, export and apply into TableArguments, throwing UsageError with a
 * message for each mistake. Each option takes its values through the values helper, which moves
 * the index past them so the loop resumes after them. Numeric options are checked as decimals with
 * '.' as the point. A lone "-" and every word without a leading dash are file names. After the
 * loop, conflicting options are rejected and the count of files is checked against what the
 * command takes.
 */
#include "TableArguments.h"

#include "Messages.h"
#include "table/Numbers.h"
#include "unicode/Utf8.h"

namespace qorvel {

namespace {

double number(const std::string& text, const std::string& option)
{
    // Text that is not valid UTF-8 gives no wide string and so fails like a non-number, naming the
    // option and the text.
    const std::optional<std::u16string> wide = fromUtf8(text);
    const std::optional<double> value = wide ? parseDecimal(*wide, u'.') : std::nullopt;
    if (!value) throw UsageError(message(Message::needsNumber, {option, text}));
    return *value;
}

std::size_t tableNumber(const std::string& text)
{
    std::size_t value = 0;
    for (const char c : text) {
        // Only digits are taken; the loop stops once the value passes 100000000, so value * 10 + 9
        // stays far inside std::size_t. "12" goes 1, then 12.
        if (c < '0' || c > '9' || value > 100000000) throw UsageError(message(Message::needsTableNumber, {text}));
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    // An empty text or any run of zeros is refused, so the result is at least 1.
    if (text.empty() || value == 0) throw UsageError(message(Message::needsTableNumber, {text}));
    return value;
}

}  // namespace

TableArguments parseTableArguments(const std::vector<std::string>& args, std::size_t fileCount, bool allowOutput)
{
    TableArguments parsed;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        auto values = [&](std::size_t count) {
            // Fails when fewer than count values follow the option: {"--at", "1"} at k = 0 with
            // count 2 gives 0 + 2 >= 2 and throws.
            if (k + count >= args.size())
                throw UsageError(count == 1 ? message(Message::needsValue, {arg})
                                            : message(Message::needsValues, {arg, std::to_string(count)}));
            std::vector<std::string> out(args.begin() + static_cast<std::ptrdiff_t>(k + 1),
                                         args.begin() + static_cast<std::ptrdiff_t>(k + 1 + count));
            // Moves k onto the last value; the loop's ++k then steps to the next argument.
            k += count;
            return out;
        };
        if (arg == "--tolerance") {
            const std::string text = values(1)[0];
            // The value is only checked here and kept as text for toleranceFrom; because number()
            // succeeded, fromUtf8 has a value.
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
            if (!codePage) throw UsageError(message(Message::needsCodePage, {arg, name}));
            // --codepage sets only the code page for drawings whose header names none.
            parsed.encoding.undeclared = *codePage;
        } else if (arg == "--encoding") {
            const std::string name = values(1)[0];
            // "auto" asks for detection from the strings and clears any named page; any other name
            // must be a known code page.
            parsed.encoding.byStrings = name == "auto";
            parsed.encoding.named = parsed.encoding.byStrings ? std::nullopt : namedCodePage(name);
            if (!parsed.encoding.named && !parsed.encoding.byStrings)
                throw UsageError(message(Message::needsEncoding, {arg, name}));
        } else if ((arg == "-o" || arg == "--output") && allowOutput) {
            parsed.output = values(1)[0];
            if (parsed.output.empty()) throw UsageError(message(Message::needsFileName, {arg}));
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError(message(Message::unknownOption, {arg}));
        } else {
            parsed.files.push_back(arg);
        }
    }
    if (parsed.table && parsed.all) throw UsageError(message(Message::tableAndAllExclude));
    // --at chooses one table by itself, so a window, a table number or --all beside it is refused.
    if (parsed.at && (parsed.window || parsed.table || parsed.all))
        throw UsageError(message(Message::atExcludes));
    // The count is checked last, so an option mistake is reported before a wrong number of files.
    if (parsed.files.size() != fileCount)
        throw UsageError(fileCount == 1 ? message(Message::expectedFile, {std::to_string(parsed.files.size())})
                                        : message(Message::expectedFiles, {std::to_string(fileCount),
                                                                           std::to_string(parsed.files.size())}));
    return parsed;
}

}  // namespace qorvel
