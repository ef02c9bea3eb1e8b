/*
 * Turns command-line arguments and register rows into drawing paths, and drawing paths into the
 * text a register stores. Paths cross into and out of std::filesystem as UTF-8 through
 * pathFromUtf8 and utf8Path. drawingsOf expands folders through drawingsInFolder and drops
 * repeats, while registerPath and drawingOfRow are the two directions of one stored path relative
 * to the register's folder.
 */
#include "DrawingPaths.h"

#include "RegisterFile.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <set>

namespace qorvel {

namespace fs = std::filesystem;

namespace {

bool isDxf(const fs::path& path)
{
    std::string extension = utf8Path(path.extension());
    // Only ASCII letters are lowered, so ".DXF" and ".Dxf" both count as ".dxf".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension == ".dxf";
}

std::vector<fs::path> drawingsInFolder(const fs::path& folder, bool recursive)
{
    std::vector<fs::path> found;
    const auto take = [&found](const fs::directory_entry& entry) {
        if (entry.is_regular_file() && isDxf(entry.path())) found.push_back(entry.path());
    };
    if (recursive)
        std::for_each(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator(), take);
    else
        std::for_each(fs::directory_iterator(folder), fs::directory_iterator(), take);
    // The result is sorted as full paths, so its order does not depend on the order the directory
    // iterator yields.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

fs::path pathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string utf8Path(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::vector<fs::path> drawingsOf(const std::vector<std::string>& arguments, bool recursive)
{
    std::vector<fs::path> drawings;
    std::set<fs::path> seen;
    auto add = [&](const fs::path& drawing) {
        // Repeats are found by their weakly_canonical form, so "a/../x.dxf" and "x.dxf" count
        // once, while the path is kept as it was given.
        if (seen.insert(fs::weakly_canonical(drawing)).second) drawings.push_back(drawing);
    };
    for (const std::string& argument : arguments) {
        const fs::path path = pathFromUtf8(argument);
        std::error_code error;
        // The error_code overloads make a missing or unreadable path answer false instead of
        // throwing, so it ends in the not-found error below.
        if (fs::is_directory(path, error)) {
            for (const fs::path& drawing : drawingsInFolder(path, recursive)) add(drawing);
        } else if (!fs::is_regular_file(path, error)) {
            throw RegisterError(argument + " が見つかりません");
        } else if (!isDxf(path)) {
            throw RegisterError(argument + " は DXF ファイル (.dxf) ではありません");
        } else {
            add(path);
        }
    }
    return drawings;
}

std::u16string registerPath(const fs::path& drawing, const fs::path& folder)
{
    const fs::path absolute = fs::absolute(drawing).lexically_normal();
    fs::path relative = absolute.lexically_relative(fs::absolute(folder).lexically_normal());
    // lexically_relative is empty when no relative path exists, such as on another root, and the
    // absolute path is stored instead.
    if (relative.empty()) relative = absolute;
    const std::u8string text = relative.generic_u8string();
    return fromUtf8Lenient(std::string(text.begin(), text.end()));
}

fs::path drawingOfRow(const std::u16string& path, const fs::path& folder)
{
    const std::string text = toUtf8(path);
    if (text.find('\0') != std::string::npos) throw RegisterError("図面のパスに NUL 文字があります");
    // An absolute row path replaces folder under operator/, so such rows are read as they stand.
    const fs::path drawing = folder / pathFromUtf8(text);
    if (!isDxf(drawing)) throw RegisterError(text + " は DXF ファイル (.dxf) ではありません");
    std::error_code error;
    if (!fs::is_regular_file(drawing, error)) throw RegisterError(text + " が見つかりません");
    return drawing;
}

}  // namespace qorvel
