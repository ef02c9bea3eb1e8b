// qorvel-table: the table capture and write-back of Qorvel from a shell.

#include "ApplyCommand.h"
#include "ConvertCommand.h"
#include "ExitCode.h"
#include "ExportCommand.h"
#include "ListCommand.h"
#include "RegisterCommand.h"
#include "Usage.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv)
{
    using namespace qorvel;
#ifdef _WIN32
    // The table text is bytes with its own CR LF; no newline translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> all(argv + 1, argv + argc);
    for (const std::string& arg : all) {
        if (arg == "--help" || arg == "-h") {
            std::cout << kTableToolUsage;
            return kExitDone;
        }
    }
    if (all.empty()) {
        std::cerr << kTableToolUsage;
        return kExitUsage;
    }
    const std::string& command = all.front();
    const std::vector<std::string> args(all.begin() + 1, all.end());
    if (command == "list") return runListCommand(args, std::cout, std::cerr);
    if (command == "export") return runExportCommand(args, std::cout, std::cerr);
    if (command == "apply") return runApplyCommand(args, std::cin, std::cout, std::cerr);
    if (command == "register") return runRegisterCommand(args, std::cout, std::cerr);
    if (command == "convert") return runConvertCommand(args, std::cin, std::cout, std::cerr);
    std::cerr << "qorvel-table: unknown command " << command << "\n(see qorvel-table --help)\n";
    return kExitUsage;
}
