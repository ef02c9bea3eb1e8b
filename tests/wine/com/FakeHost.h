#pragma once

// A test with the fake nanoCAD "running": its class registered under
// HKEY_CLASSES_ROOT as "nanoCAD.Application", a top-level window titled
// "nanoCAD 5", and a small table drawing loaded.

#include "FakeSample.h"
#include "host/com/ComHostLink.h"

#include <gtest/gtest.h>

#include <memory>

namespace qorvel::com {

using fake::entityOf;
using fake::line;
using fake::polyline;
using fake::SampleIds;
using fake::text;

class FakeHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Connects; the host runs, so there is an application.
    std::unique_ptr<HostApplication> connected();

    void closeHostWindow();
    void unregisterProgId();
    void unregisterServer();

    static fake::Drawing& drawing() { return fake::drawing(); }

    ComHostLink link;
    SampleIds ids{};
    HWND window = nullptr;
};

}  // namespace qorvel::com
