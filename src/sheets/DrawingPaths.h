#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qorvel {

// Paths as the command line and the drawing host take them: UTF-8.
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string utf8Path(const std::filesystem::path& path);

// The drawings the arguments name: files as given, folders' *.dxf (any
// letter case) at their top level, or in every subfolder too when
// recursive, each folder's drawings sorted by name; a drawing named twice
// counts once. Throws RegisterError for an argument that is not there or a
// file that is not a .dxf.
std::vector<std::filesystem::path> drawingsOf(const std::vector<std::string>& arguments, bool recursive);

// How a register in folder names the drawing: relative to it where it can
// be, with "/" between folders, so that register and drawings move together.
std::u16string registerPath(const std::filesystem::path& drawing, const std::filesystem::path& folder);

// The drawing a register row names: relative to the register's folder (or
// absolute), a .dxf file that is there. Throws RegisterError otherwise.
std::filesystem::path drawingOfRow(const std::u16string& path, const std::filesystem::path& folder);

}  // namespace qorvel
