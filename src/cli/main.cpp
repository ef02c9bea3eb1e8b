// qorvel-table: the table capture and write-back of Qorvel from a shell.

#include "ApplyCommand.h"
#include "ConsoleOutput.h"
#include "ConvertCommand.h"
#include "ExitCode.h"
#include "ExportCommand.h"
#include "ListCommand.h"
#include "Messages.h"
#include "RegisterCommand.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef _WIN32
#include "unicode/Utf8.h"

#include <cwchar>
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The arguments after the program's name, in UTF-8.
int runTableTool(const std::vector<std::string>& all)
{
    using namespace qorvel;
    std::ios::sync_with_stdio(false);
    const ConsoleOutput consoleOut(std::cout, false);
    const ConsoleOutput consoleErr(std::cerr, true);
    for (const std::string& arg : all) {
        if (arg == "--help" || arg == "-h") {
            std::cout << message(Message::usage);
            return kExitDone;
        }
    }
    if (all.empty()) {
        std::cerr << message(Message::usage);
        return kExitUsage;
    }
    const std::string& command = all.front();
    const std::vector<std::string> args(all.begin() + 1, all.end());
    if (command == "list") return runListCommand(args, std::cout, std::cerr);
    if (command == "export") return runExportCommand(args, std::cout, std::cerr);
    if (command == "apply") return runApplyCommand(args, std::cin, std::cout, std::cerr);
    if (command == "register") return runRegisterCommand(args, std::cout, std::cerr);
    if (command == "convert") return runConvertCommand(args, std::cin, std::cout, std::cerr);
    std::cerr << message(Message::unknownCommand, {command}) << '\n' << message(Message::seeHelp) << '\n';
    return kExitUsage;
}

}  // namespace

#ifdef _WIN32
// The command line as Windows holds it, UTF-16: the ANSI code page cannot
// carry every character of a path.
int wmain(int argc, wchar_t** argv)
{
    // The table text is bytes with its own CR LF; no newline translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(qorvel::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(argv[i]), std::wcslen(argv[i]))));
    return runTableTool(arguments);
}
#else
int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Large lists come and go (a drawing's index, its texts, a grid): the
    // threshold held fixed, what they free goes back to the system at once.
    // glibc would otherwise raise it at the first large free and keep later
    // ones in the process.
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    return runTableTool(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
