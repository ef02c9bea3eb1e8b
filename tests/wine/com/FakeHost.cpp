/*
 * Sets up and tears down each fake-host test. SetUp resets the shared drawing to the sample,
 * registers the server and opens a titled top-level window whose handle the drawing then reports.
 * TearDown requires every host object to be released before it closes the window and removes both
 * registry entries.
 */
#include "FakeHost.h"

namespace qorvel::com {

void FakeHostTest::SetUp() {
    ids = fake::loadSampleDrawing();
    ASSERT_EQ(fake::registerServer(), ERROR_SUCCESS) << "cannot register under HKEY_CLASSES_ROOT";
    window = CreateWindowExW(0, L"STATIC", L"nanoCAD 5", WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    // The handle is narrowed to 32 bits because the drawing hands it out as a LONG.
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

void FakeHostTest::unregisterProgId() { fake::unregisterProgId(); }

void FakeHostTest::unregisterServer() { fake::unregisterServer(); }

}  // namespace qorvel::com
