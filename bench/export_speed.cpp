// qorvel-table export against dxflib's bare parse of the same drawing, whole
// processes side by side: the 1 000 x 50 table (about 8.6 MB) and a 4 000 x
// 100 one (about 69 MB). Prints each command's median time and peak memory
// over the runs, and export / parse.
//
//   export_speed [RUNS]          (7 when not given)
//   export_speed --parse FILE    dxflib's parse alone, as the comparison runs it

#include "TableDrawing.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace qorvel::bench;

namespace {

// Counts entities: the least any reader of the file must do.
class EntityCounter : public DL_CreationAdapter {
public:
    long count = 0;
    void addLine(const DL_LineData&) override { ++count; }
    void addText(const DL_TextData&) override { ++count; }
};

int parseWithDxflib(const char* path)
{
    EntityCounter counter;
    DL_Dxf dxf;
    if (!dxf.in(path, &counter)) {
        std::fprintf(stderr, "dxflib cannot read %s\n", path);
        return 1;
    }
    std::printf("%ld\n", counter.count);
    return 0;
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
};

// One whole process, its output thrown away.
Run runProcess(const std::vector<std::string>& args)
{
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);  // the capture's log
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", args[0].c_str());
        std::exit(1);
    }
    return run;
}

struct Runs {
    std::vector<double> seconds;
    std::vector<double> peaks;

    void add(const Run& run)
    {
        seconds.push_back(run.seconds);
        peaks.push_back(run.peakMb);
    }
    Run median()
    {
        std::sort(seconds.begin(), seconds.end());
        std::sort(peaks.begin(), peaks.end());
        return {seconds[seconds.size() / 2], peaks[peaks.size() / 2]};
    }
};

void compare(const char* name, const fs::path& drawing, const std::string& self, int runs)
{
    double fileMb = static_cast<double>(fs::file_size(drawing)) / (1024.0 * 1024.0);
    // In turns, so that a machine that speeds up or slows down meanwhile
    // weighs on both alike.
    Runs exports, parses;
    for (int i = 0; i < runs; ++i) {
        exports.add(runProcess({QORVEL_TABLE_PROGRAM, "export", drawing.string()}));
        parses.add(runProcess({self, "--parse", drawing.string()}));
    }
    Run exported = exports.median();
    Run parsed = parses.median();
    std::printf("%-14s %6.1f MB  export %6.3f s %6.1f MB (%.2f x file)  dxflib %6.3f s %6.1f MB  export / dxflib %.2f\n",
                name, fileMb, exported.seconds, exported.peakMb, exported.peakMb / fileMb, parsed.seconds, parsed.peakMb,
                exported.seconds / parsed.seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--parse") return parseWithDxflib(argv[2]);
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::string self = fs::canonical("/proc/self/exe").string();

    fs::path dir = fs::temp_directory_path() / ("qorvel-export-speed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path small = dir / "table-1000x50.dxf";
    const fs::path large = dir / "table-4000x100.dxf";
    std::ofstream(small, std::ios::binary) << tableDrawing();
    std::ofstream(large, std::ios::binary) << tableDrawing(TableEncoding::utf8, {4000, 100});

    std::printf("median of %d whole-process runs of each, in turns\n", runs);
    compare("1000 x 50", small, self, runs);
    compare("4000 x 100", large, self, runs);
    fs::remove_all(dir);
    return 0;
}
