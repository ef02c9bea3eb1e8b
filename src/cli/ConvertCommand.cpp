#include "ConvertCommand.h"

#include "ExitCode.h"
#include "Messages.h"
#include "text/Conversion.h"
#include "unicode/Utf8.h"

#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

namespace qorvel {
namespace {

void printUsage(std::ostream& err)
{
    err << message(Message::convertUsage);
    for (const Conversion conversion : allConversions) err << ' ' << conversionName(conversion);
    err << '\n';
}

}  // namespace

int runConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err)
{
    // Exactly one argument naming a known routine; otherwise the usage is printed, after the
    // unknown name when there was one.
    const std::optional<Conversion> conversion = args.size() == 1 ? conversionNamed(args[0]) : std::nullopt;
    if (!conversion) {
        if (args.size() == 1) err << message(Message::unknownRoutine, {args[0]}) << '\n';
        printUsage(err);
        return kExitUsage;
    }

    // All input is read before anything is written, so a bad line leaves out untouched.
    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string output;
    output.reserve(input.size() * 2);
    std::size_t lineStart = 0;
    int lineNumber = 1;
    // Lines split on '\n' only; a '\r' stays in its line. Input "a\nb" gives lines "a" and "b";
    // "a\n" ends after "a\n"; empty input writes nothing.
    while (lineStart < input.size()) {
        const std::size_t end = input.find('\n', lineStart);
        const std::size_t lineEnd = end == std::string::npos ? input.size() : end;
        std::optional<std::u16string> line = fromUtf8(std::string_view(input).substr(lineStart, lineEnd - lineStart));
        if (!line) {
            err << message(Message::lineNotUtf8, {std::to_string(lineNumber)}) << '\n';
            return kExitStopped;
        }
        convertText(*conversion, *line);
        output += toUtf8(*line);
        // The last line had no '\n', so none is added after it.
        if (end == std::string::npos) break;
        output += '\n';
        lineStart = end + 1;
        ++lineNumber;
    }
    out << output;
    out.flush();
    // The stream's state after the flush shows whether the write reached its target.
    if (!out) {
        err << message(Message::outputNotWritten) << '\n';
        return kExitStopped;
    }
    return kExitDone;
}

}  // namespace qorvel
