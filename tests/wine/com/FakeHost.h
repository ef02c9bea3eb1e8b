#pragma once

// A test with the fake nanoCAD "running": its class registered under
// HKEY_CLASSES_ROOT as "nanoCAD.Application", a top-level window titled
// "nanoCAD 5", and a small table drawing loaded.

#include "FakeDrawing.h"
#include "host/com/ComHostLink.h"

#include <gtest/gtest.h>

#include <memory>

namespace qorvel::com {

// A 2 x 2 table: a closed frame, an open horizontal rule, a vertical line,
// three texts (alignment codes 0, 1 and 2), and two objects of other kinds.
struct SampleIds {
    std::int32_t frame;     // closed polyline
    std::int32_t rowRule;   // open polyline
    std::int32_t divider;   // line
    std::int32_t name;      // text, code 0
    std::int32_t quantity;  // text, code 1
    std::int32_t part;      // text, code 2
    std::int32_t circle;    // not let through by the filter
    std::int32_t mline;     // let through, but none of the kinds read
};

// Entities for the fake drawing.
fake::Entity entityOf(std::string dxfType, std::u16string className);
fake::Entity polyline(std::vector<double> coordinates, bool closed);
fake::Entity line(fake::Point start, fake::Point end);
fake::Entity text(std::u16string string, std::int32_t alignment, fake::Point insertion, fake::Point aligned);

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
