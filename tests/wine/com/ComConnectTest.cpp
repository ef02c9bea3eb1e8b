// The connection step: class lookup, "is the host running", creation and the
// HostApplication query; and the entity kinds queried from an entity.

#include "FakeHost.h"

namespace qorvel::com {
namespace {

using Connect = FakeHostTest;

// Returns what() of the HostError that connect raises; if none is raised it records a failure and
// returns an empty string, so the caller's find check fails as well.
std::string connectError(HostLink& link) {
    try {
        link.connect();
    } catch (const HostError& error) {
        return error.what();
    }
    ADD_FAILURE() << "connect() raised no HostError";
    return {};
}

TEST_F(Connect, WithoutTheHostWindowEndsSilently) {
    closeHostWindow();
    // With the host window closed, the application is null and no call reaches the fake drawing.
    EXPECT_EQ(link.connect(), nullptr);
    EXPECT_TRUE(drawing().calls.empty());
}

// The window offers a DXF drawing instead: the error says what is missing.
TEST_F(Connect, AnUnregisteredProgIdIsAnErrorEvenWithoutTheWindow) {
    unregisterProgId();
    EXPECT_THROW(link.connect(), HostNotRegistered);
    EXPECT_NE(connectError(link).find("CLSIDFromProgID"), std::string::npos);
    // Closing the window afterwards changes nothing: the unregistered ProgID still raises
    // HostNotRegistered instead of ending silently.
    closeHostWindow();
    EXPECT_THROW(link.connect(), HostNotRegistered);
}

TEST_F(Connect, AClassWithoutServerIsAnError) {
    unregisterServer();
    EXPECT_NE(connectError(link).find("CoCreateInstance"), std::string::npos);
}

TEST_F(Connect, AnObjectWithoutHostApplicationIsAnErrorAndIsReleased) {
    drawing().refusesApplication = true;
    EXPECT_NE(connectError(link).find("HostApplication"), std::string::npos);
    // The created object is released even though connect fails, leaving no live fake object.
    EXPECT_EQ(drawing().liveObjects, 0);
}

TEST_F(Connect, EachConnectionIsFreshAndLetsGoOfEverything) {
    // Two runs show that a second connection works after the first has released everything.
    for (int run = 0; run < 2; ++run) {
        auto application = connected();
        auto document = application->getActiveDocument();
        EXPECT_EQ(document->getObjectById(ids.name)->queryText()->getTextString(), u"品名");
        EXPECT_GT(drawing().liveObjects, 0);
        application.reset();
        document.reset();
        // Resetting both wrappers brings the live count back to 0.
        EXPECT_EQ(drawing().liveObjects, 0);
    }
}

TEST_F(Connect, TheHostWindowComesToTheFront) {
    ShowWindow(window, SW_SHOWNORMAL);
    HWND other = CreateWindowExW(0, L"STATIC", L"Qorvel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    // Asserted first, so the check below shows that setForegroundWindow moved the focus rather
    // than finding it there already.
    ASSERT_NE(GetForegroundWindow(), window);
    link.setForegroundWindow(connected()->getHostWindow());
    EXPECT_EQ(GetForegroundWindow(), window);
    DestroyWindow(other);
}

struct KindCase {
    const char* name;
    // Points at the SampleIds member that holds the entity's id; the three flags say which query
    // should answer.
    std::int32_t SampleIds::*entity;
    bool polyline;
    bool line;
    bool text;
};

// googletest prints parameters through PrintTo, so a failing case shows its name.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.name; }

class Kinds : public FakeHostTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Kinds, AnEntityAnswersOnlyTheInterfaceOfItsKind) {
    auto document = connected()->getActiveDocument();
    auto entity = document->getObjectById(ids.*GetParam().entity);
    // Treats both a null result and a HostError as not answering.
    auto answers = [](auto query) {
        try {
            return query() != nullptr;
        } catch (const HostError&) {
            return false;
        }
    };
    EXPECT_EQ(answers([&] { return entity->queryPolyline(); }), GetParam().polyline);
    EXPECT_EQ(answers([&] { return entity->queryLine(); }), GetParam().line);
    EXPECT_EQ(answers([&] { return entity->queryText(); }), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Every, Kinds,
                         ::testing::Values(KindCase{"polyline", &SampleIds::frame, true, false, false},
                                           KindCase{"line", &SampleIds::divider, false, true, false},
                                           KindCase{"text", &SampleIds::part, false, false, true},
                                           KindCase{"mline", &SampleIds::mline, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvel::com
