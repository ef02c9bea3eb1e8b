/*
 * Mirrors the drawing into a text file named by FAKE_NANOCAD_JOURNAL, so a separate program can be
 * checked by its effects. startJournalIfAsked sets the path and loads the sample once.
 * writeJournal rewrites the whole file and does nothing until the path is set.
 */
#include "FakeJournal.h"

#include "FakeSample.h"

#include <filesystem>
#include <fstream>

namespace fake {

namespace {

std::wstring& journalPath() {
    static std::wstring path;
    return path;
}

std::string utf8(const std::u16string& text) {
    // Reading char16_t data as wchar_t relies on wchar_t being 16 bits on Windows. The first call
    // only measures; the second converts into a buffer of that size.
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
    return out;
}

}  // namespace

void startJournalIfAsked() {
    // A set path means the journal has already started, so a second call neither reloads the
    // sample nor resets the drawing.
    if (!journalPath().empty()) return;
    wchar_t path[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"FAKE_NANOCAD_JOURNAL", path, MAX_PATH) == 0) return;
    journalPath() = path;
    loadSampleDrawing();
    // The window is found by its title, so the window must exist before the first call for the
    // handle to be nonzero.
    drawing().hostWindow = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(FindWindowW(nullptr, L"nanoCAD 5")));
    writeJournal();
}

// One line an entity: id, type, text (UTF-8).
void writeJournal() {
    if (journalPath().empty()) return;
    // Truncating gives the file only the current entities each time, never a growing log.
    std::ofstream out(std::filesystem::path(journalPath()), std::ios::binary | std::ios::trunc);
    for (const Entity& entity : drawing().entities) {
        if (entity.erased) continue;
        out << entity.id << '\t' << entity.dxfType << '\t' << utf8(entity.text) << '\n';
    }
}

}  // namespace fake
