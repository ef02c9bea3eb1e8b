#include "FakeHost.h"

#include <string>

namespace qorvel::com {

namespace {

const std::wstring serverKey = std::wstring(L"CLSID\\") + fake::serverClassText;

void setValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    const LSTATUS status =
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ASSERT_EQ(status, ERROR_SUCCESS) << "cannot register under HKEY_CLASSES_ROOT\\" << std::string(key.begin(), key.end());
}

std::wstring serverPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"fakenanocad.dll"), path, MAX_PATH);
    return path;
}

SampleIds loadSampleDrawing() {
    fake::Drawing& state = fake::drawing();
    state = fake::Drawing{};
    state.documentName = u"部品表.dwg";
    SampleIds ids{};
    ids.frame = state.add(polyline({0, 0, 100, 0, 100, -20, 0, -20}, true));
    ids.rowRule = state.add(polyline({0, -10, 100, -10}, false));
    ids.divider = state.add(line({50, 0, 0}, {50, -20, 1.5}));
    ids.name = state.add(text(u"品名", 0, {0, 0, 0}, {5, -7, 0}));
    ids.quantity = state.add(text(u"数量", 1, {55, -7, 0}, {0, 0, 0}));
    ids.part = state.add(text(u"ねじ", 2, {3, -18, 0}, {25, -17, 0}));
    ids.circle = state.add(entityOf("CIRCLE", u"AcDbCircle"));
    ids.mline = state.add(entityOf("MLINE", u"AcDbMline"));
    for (const fake::Entity& entity : state.entities) {
        state.pick.push_back(entity.id);
    }
    return ids;
}

}  // namespace

fake::Entity entityOf(std::string dxfType, std::u16string className) {
    fake::Entity entity;
    entity.dxfType = std::move(dxfType);
    entity.className = std::move(className);
    return entity;
}

fake::Entity polyline(std::vector<double> coordinates, bool closed) {
    fake::Entity entity = entityOf("LWPOLYLINE", u"AcDbPolyline");
    entity.coordinates = std::move(coordinates);
    entity.closed = closed;
    return entity;
}

fake::Entity line(fake::Point start, fake::Point end) {
    fake::Entity entity = entityOf("LINE", u"AcDbLine");
    entity.start = start;
    entity.end = end;
    return entity;
}

fake::Entity text(std::u16string string, std::int32_t alignment, fake::Point insertion, fake::Point aligned) {
    fake::Entity entity = entityOf("TEXT", u"AcDbText");
    entity.text = std::move(string);
    entity.alignment = alignment;
    entity.insertionPoint = insertion;
    entity.alignmentPoint = aligned;
    return entity;
}

void FakeHostTest::SetUp() {
    ids = loadSampleDrawing();
    setValue(L"nanoCAD.Application\\CLSID", nullptr, fake::serverClassText);
    setValue(serverKey + L"\\InprocServer32", nullptr, serverPath());
    setValue(serverKey + L"\\InprocServer32", L"ThreadingModel", L"Both");
    window = CreateWindowExW(0, L"STATIC", L"nanoCAD 5", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    drawing().hostWindow = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window));
}

void FakeHostTest::TearDown() {
    EXPECT_EQ(drawing().liveObjects, 0) << "a host reference outlived the test";
    closeHostWindow();
    unregisterProgId();
    unregisterServer();
}

std::unique_ptr<HostApplication> FakeHostTest::connected() {
    auto application = link.connect();
    EXPECT_NE(application, nullptr);
    return application;
}

void FakeHostTest::closeHostWindow() {
    if (window) {
        DestroyWindow(window);
        window = nullptr;
    }
}

void FakeHostTest::unregisterProgId() { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"nanoCAD.Application"); }

void FakeHostTest::unregisterServer() { RegDeleteTreeW(HKEY_CLASSES_ROOT, serverKey.c_str()); }

}  // namespace qorvel::com
