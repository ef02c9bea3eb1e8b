/*
 * Builds the sample drawing and writes or removes the registry entries that let COM find the fake
 * server. The ProgID points at the class ID, whose InprocServer32 key names the DLL's own file.
 */
#include "FakeSample.h"

namespace fake {

namespace {

const std::wstring serverKey = std::wstring(L"CLSID\\") + serverClassText;

LSTATUS setValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    // The byte size counts the terminating null, since REG_SZ data should include it.
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::wstring serverPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"fakenanocad.dll"), path, MAX_PATH);
    return path;
}

}  // namespace

Entity entityOf(std::string dxfType, std::u16string className) {
    Entity entity;
    entity.dxfType = std::move(dxfType);
    entity.className = std::move(className);
    return entity;
}

Entity polyline(std::vector<double> coordinates, bool closed) {
    Entity entity = entityOf("LWPOLYLINE", u"AcDbPolyline");
    entity.coordinates = std::move(coordinates);
    entity.closed = closed;
    return entity;
}

Entity line(Point start, Point end) {
    Entity entity = entityOf("LINE", u"AcDbLine");
    entity.start = start;
    entity.end = end;
    return entity;
}

Entity text(std::u16string string, std::int32_t alignment, Point insertion, Point aligned) {
    Entity entity = entityOf("TEXT", u"AcDbText");
    entity.text = std::move(string);
    entity.alignment = alignment;
    entity.insertionPoint = insertion;
    entity.alignmentPoint = aligned;
    return entity;
}

SampleIds loadSampleDrawing() {
    Drawing& state = drawing();
    // Replacing the whole Drawing also clears logged calls, injected failures and live counts, so
    // each load starts fresh. Ids come from Drawing::add, so they rise in the order the entities
    // are added.
    state = Drawing{};
    state.documentName = u"部品表.dwg";
    SampleIds ids{};
    // Coordinates are x,y pairs: a closed 100 by 20 rectangle with its top edge at y 0, then a
    // single open rule across it at y -10.
    ids.frame = state.add(polyline({0, 0, 100, 0, 100, -20, 0, -20}, true));
    ids.rowRule = state.add(polyline({0, -10, 100, -10}, false));
    ids.divider = state.add(line({50, 0, 0}, {50, -20, 1.5}));
    ids.name = state.add(text(u"品名", 0, {0, 0, 0}, {5, -7, 0}));
    ids.quantity = state.add(text(u"数量", 1, {55, -7, 0}, {0, 0, 0}));
    ids.part = state.add(text(u"ねじ", 2, {3, -18, 0}, {25, -17, 0}));
    // Only the type and class are set, so these map to the kind with nothing beyond the shared
    // entity slots.
    ids.circle = state.add(entityOf("CIRCLE", u"AcDbCircle"));
    ids.mline = state.add(entityOf("MLINE", u"AcDbMline"));
    // Every entity is picked, so what selectOnScreen selects depends only on its filter.
    for (const Entity& entity : state.entities) {
        state.pick.push_back(entity.id);
    }
    return ids;
}

LSTATUS registerServer() {
    // Each step runs only if the previous one succeeded, and the first failing status is returned.
    LSTATUS status = setValue(L"nanoCAD.Application\\CLSID", nullptr, serverClassText);
    if (status == ERROR_SUCCESS) status = setValue(serverKey + L"\\InprocServer32", nullptr, serverPath());
    if (status == ERROR_SUCCESS) status = setValue(serverKey + L"\\InprocServer32", L"ThreadingModel", L"Both");
    return status;
}

void unregisterProgId() { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"nanoCAD.Application"); }

// Deleting the whole CLSID tree also removes the InprocServer32 key and its ThreadingModel value.
void unregisterServer() { RegDeleteTreeW(HKEY_CLASSES_ROOT, serverKey.c_str()); }

}  // namespace fake
