/*
 * Gives each DXF test a scratch folder of its own under the system temp folder and reads and
 * writes whole files there. Files are opened in binary mode, so no line ending is translated
 * either way. fixture() joins a name onto the QORVEL_DXF_FIXTURES folder.
 */
#pragma once

// Scratch files for the DXF tests: each test gets a folder of its own.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace qorvel::test {

inline std::filesystem::path fixture(const std::string& name)
{
    return std::filesystem::path(QORVEL_DXF_FIXTURES) / name;
}

inline std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class ScratchFolder {
public:
    ScratchFolder()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised tests have names such as Fixtures/RoundTrip; the slash is replaced so the
        // name stays one path component.
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // Apart from other runs of the same test, in other checkouts or builds.
        path_ = std::filesystem::temp_directory_path() / ("qorvel-dxf-" + name + "-" + std::to_string(std::random_device{}()));
        // A folder of the same name left behind earlier is cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        // Gives the owner back full rights so that a folder a test made read-only can still be
        // removed. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qorvel::test
