// Any bytes: the DXF reader either refuses them with DxfError or opens a
// drawing that writes back byte for byte.
#include "host/dxf/DxfDrawing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Memory-backed where there is such a folder: a save syncs its file to the disk.
std::string scratchPath(const char* name)
{
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                                 : std::filesystem::temp_directory_path();
    return (folder / ("qorvel-fuzz-" + std::to_string(::getpid()) + "-" + name)).string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string in = scratchPath("in.dxf");
    static const std::string out = scratchPath("out.dxf");
    {
        std::ofstream file(in, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<qorvel::DxfDrawing> drawing;
    try {
        drawing = qorvel::DxfDrawing::open(in);
    } catch (const qorvel::DxfError&) {
        return 0;
    }
    drawing->saveAs(out);
    std::ifstream file(out, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (written != std::string(reinterpret_cast<const char*>(data), size)) std::abort();
    return 0;
}
