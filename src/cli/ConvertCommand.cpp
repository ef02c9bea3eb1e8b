#include "ConvertCommand.h"

#include "text/Conversion.h"
#include "text/Utf8.h"

#include <istream>
#include <iterator>
#include <optional>
#include <ostream>

namespace qorvel {
namespace {

void printUsage(std::ostream& err)
{
    err << "usage: qorvel-table convert ROUTINE < input > output\n"
        << "ROUTINE is one of:";
    for (const Conversion conversion : allConversions) err << ' ' << conversionName(conversion);
    err << '\n';
}

}  // namespace

int runConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err)
{
    const std::optional<Conversion> conversion = args.size() == 1 ? conversionNamed(args[0]) : std::nullopt;
    if (!conversion) {
        if (args.size() == 1) err << "convert: unknown routine \"" << args[0] << "\"\n";
        printUsage(err);
        return 2;
    }

    const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string output;
    output.reserve(input.size() * 2);
    std::size_t lineStart = 0;
    int lineNumber = 1;
    while (lineStart < input.size()) {
        const std::size_t end = input.find('\n', lineStart);
        const std::size_t lineEnd = end == std::string::npos ? input.size() : end;
        std::optional<std::u16string> line = utf8ToUtf16(std::string_view(input).substr(lineStart, lineEnd - lineStart));
        if (!line) {
            err << "convert: line " << lineNumber << " is not valid UTF-8; nothing was written\n";
            return 1;
        }
        convertText(*conversion, *line);
        output += utf16ToUtf8(*line);
        if (end == std::string::npos) break;
        output += '\n';
        lineStart = end + 1;
        ++lineNumber;
    }
    out << output;
    out.flush();
    if (!out) {
        err << "convert: the output could not be written\n";
        return 1;
    }
    return 0;
}

}  // namespace qorvel
