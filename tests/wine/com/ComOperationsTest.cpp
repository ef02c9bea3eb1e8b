// Every host operation goes through its own entry of the function table and
// carries its values in the host's forms; every one of them, failing, raises
// HostError with the host's own text.

#include "FakeHost.h"

#include <functional>

namespace qorvel::com {
namespace {

// Declared ahead because OperationCase::call takes an Operations reference.
class Operations;

struct OperationCase {
    const char* name;       // of the case
    const char* operation;  // as the fake server logs it
    // Sets up its objects through the fixture, wraps the one call under test in only or onlyDone,
    // and checks the result.
    std::function<void(Operations&)> call;
};

// Lets googletest print a case by its name.
void PrintTo(const OperationCase& operationCase, std::ostream* out) { *out << operationCase.name; }

class Operations : public FakeHostTest, public ::testing::WithParamInterface<OperationCase> {
public:
    // Runs `call` as the one operation under test: the log shows exactly it.
    template <class Call>
    auto only(Call call) {
        // Clearing first keeps setup calls, such as connecting and fetching the document, out of
        // the log, so exactly one entry must follow.
        drawing().calls.clear();
        auto answer = call();
        EXPECT_EQ(drawing().calls, std::vector<std::string>{GetParam().operation});
        // The answer is handed back so the case can check it once the log has been checked.
        return answer;
    }

    template <class Call>
    void onlyDone(Call call) {
        only([&] {
            call();
            // A void call gives only nothing to store in answer, so the wrapper returns 0, which
            // is then dropped.
            return 0;
        });
    }

    std::unique_ptr<HostDocument> document() {
        // Each call connects again; the application stays in the fixture until the test resets it.
        application = connected();
        return application->getActiveDocument();
    }
    std::unique_ptr<HostEntity> entity(std::int32_t id) { return document()->getObjectById(id); }
    // These helpers all go through document(), so their setup calls pile up in the log before only
    // clears it.
    std::unique_ptr<HostText> text(std::int32_t id) { return entity(id)->queryText(); }
    std::unique_ptr<HostSelection> selection() { return document()->getActiveSelection(); }

    // Reset at the end of each test, before the fixture's own teardown.
    std::unique_ptr<HostApplication> application;
};

const fake::Entity& stored(std::int32_t id) {
    const fake::Entity* entity = fake::drawing().find(id);
    // A missing entity fails the test here; the static empty Entity still lets the caller read
    // fields instead of dereferencing null.
    EXPECT_NE(entity, nullptr);
    static const fake::Entity none;
    return entity ? *entity : none;
}

// A case name differs from its logged operation where a text wrapper goes through the same entry
// as an entity, as with deleteObjectOfText.
const OperationCase cases[] = {
    {"getActiveDocument", "getActiveDocument",
     [](Operations& t) {
         auto application = t.connected();
         EXPECT_NE(t.only([&] { return application->getActiveDocument(); }), nullptr);
     }},
    {"getHostWindow", "getHostWindow",
     [](Operations& t) {
         auto application = t.connected();
         EXPECT_EQ(t.only([&] { return application->getHostWindow(); }), fake::drawing().hostWindow);
     }},
    {"getObjectById", "getObjectById",
     [](Operations& t) {
         auto document = t.document();
         auto entity = t.only([&] { return document->getObjectById(t.ids.divider); });
         // getObjectId runs after only, so it is not counted in the log.
         EXPECT_EQ(entity->getObjectId(), t.ids.divider);
     }},
    {"getActiveSelection", "getActiveSelection",
     [](Operations& t) {
         auto document = t.document();
         EXPECT_NE(t.only([&] { return document->getActiveSelection(); }), nullptr);
     }},
    {"getDocumentName", "getDocumentName",
     [](Operations& t) {
         auto document = t.document();
         EXPECT_EQ(t.only([&] { return document->getDocumentName(); }), u"部品表.dwg");
     }},
    {"getItem", "getItem",
     [](Operations& t) {
         fake::drawing().selection = {t.ids.frame, t.ids.quantity};
         auto selection = t.selection();
         // Index 1 gives the second selected object: with {frame, quantity} that is quantity, so
         // items count from 0.
         auto item = t.only([&] { return selection->getItem(1); });
         EXPECT_EQ(item->getObjectId(), t.ids.quantity);
     }},
    {"getCount", "getCount",
     [](Operations& t) {
         fake::drawing().selection = {t.ids.frame, t.ids.divider, t.ids.name};
         auto selection = t.selection();
         EXPECT_EQ(t.only([&] { return selection->getCount(); }), 3);
     }},
    {"clearSelection", "clearSelection",
     [](Operations& t) {
         fake::drawing().selection = {t.ids.frame};
         auto selection = t.selection();
         t.onlyDone([&] { selection->clearSelection(); });
         EXPECT_TRUE(fake::drawing().selection.empty());
     }},
    {"selectOnScreen", "selectOnScreen",
     [](Operations& t) {
         auto selection = t.selection();
         // The filter reaches the fake as given; afterwards the selection holds all seven sample
         // ids, in the order below.
         t.onlyDone([&] { selection->selectOnScreen({0}, {u"TEXT,*LINE"}); });
         EXPECT_EQ(fake::drawing().filterTypes, std::vector<std::int16_t>{0});
         EXPECT_EQ(fake::drawing().filterData, std::vector<std::u16string>{u"TEXT,*LINE"});
         const std::vector<std::int32_t> picked{t.ids.frame, t.ids.rowRule, t.ids.divider, t.ids.name,
                                                t.ids.quantity, t.ids.part, t.ids.mline};
         EXPECT_EQ(fake::drawing().selection, picked);
     }},
    {"deleteObject", "deleteObject",
     [](Operations& t) {
         auto entity = t.entity(t.ids.divider);
         t.onlyDone([&] { entity->deleteObject(); });
         // The entity is gone from the fake drawing once the call returns.
         EXPECT_EQ(fake::drawing().find(t.ids.divider), nullptr);
     }},
    {"deleteObjectOfText", "deleteObject",
     [](Operations& t) {
         auto text = t.text(t.ids.name);
         t.onlyDone([&] { text->deleteObject(); });
         EXPECT_EQ(fake::drawing().find(t.ids.name), nullptr);
     }},
    {"getObjectId", "getObjectId",
     [](Operations& t) {
         auto entity = t.entity(t.ids.frame);
         EXPECT_EQ(t.only([&] { return entity->getObjectId(); }), t.ids.frame);
     }},
    {"getObjectIdOfText", "getObjectId",
     [](Operations& t) {
         auto text = t.text(t.ids.part);
         EXPECT_EQ(t.only([&] { return text->getObjectId(); }), t.ids.part);
     }},
    {"copyObjectOfText", "copyObject",
     [](Operations& t) {
         auto text = t.text(t.ids.quantity);
         // The copy gets its own id but the same text; queryText on the copy runs outside only.
         auto copy = t.only([&] { return text->copyObject(); });
         const std::int32_t id = copy->queryText()->getObjectId();
         EXPECT_NE(id, t.ids.quantity);
         EXPECT_EQ(stored(id).text, u"数量");
     }},
    {"getObjectName", "getObjectName",
     [](Operations& t) {
         auto entity = t.entity(t.ids.rowRule);
         EXPECT_EQ(t.only([&] { return entity->getObjectName(); }), u"AcDbPolyline");
     }},
    {"getCoordinates", "getCoordinates",
     [](Operations& t) {
         auto polyline = t.entity(t.ids.frame)->queryPolyline();
         // Eight numbers read as x,y pairs: the frame's four corners (0,0), (100,0), (100,-20) and
         // (0,-20).
         EXPECT_EQ(t.only([&] { return polyline->getCoordinates(); }),
                   (HostCoordinates{0, 0, 100, 0, 100, -20, 0, -20}));
     }},
    {"getClosed", "getClosed",
     [](Operations& t) {
         auto closed = t.entity(t.ids.frame)->queryPolyline();
         EXPECT_TRUE(t.only([&] { return closed->getClosed(); }));
         // The open row rule, checked outside only, gives false, so a constant answer would fail.
         EXPECT_FALSE(t.entity(t.ids.rowRule)->queryPolyline()->getClosed());
     }},
    {"getStartPoint", "getStartPoint",
     [](Operations& t) {
         auto line = t.entity(t.ids.divider)->queryLine();
         EXPECT_EQ(t.only([&] { return line->getStartPoint(); }), (HostPoint{50, 0, 0}));
     }},
    {"getEndPoint", "getEndPoint",
     [](Operations& t) {
         auto line = t.entity(t.ids.divider)->queryLine();
         // A non-zero z of 1.5 shows that the third coordinate is carried.
         EXPECT_EQ(t.only([&] { return line->getEndPoint(); }), (HostPoint{50, -20, 1.5}));
     }},
    {"getTextString", "getTextString",
     [](Operations& t) {
         auto text = t.text(t.ids.name);
         EXPECT_EQ(t.only([&] { return text->getTextString(); }), u"品名");
     }},
    {"putTextString", "putTextString",
     [](Operations& t) {
         auto text = t.text(t.ids.name);
         // Kana, ASCII, a space and a circled digit must all come back unchanged.
         t.onlyDone([&] { text->putTextString(u"ボルト M8 ①"); });
         EXPECT_EQ(stored(t.ids.name).text, u"ボルト M8 ①");
     }},
    {"getAlignment", "getAlignment",
     [](Operations& t) {
         auto text = t.text(t.ids.part);
         EXPECT_EQ(t.only([&] { return text->getAlignment(); }), 2);
     }},
    {"getAlignmentPoint", "getAlignmentPoint",
     [](Operations& t) {
         auto text = t.text(t.ids.part);
         EXPECT_EQ(t.only([&] { return text->getAlignmentPoint(); }), (HostPoint{25, -17, 0}));
     }},
    {"putAlignmentPoint", "putAlignmentPoint",
     [](Operations& t) {
         auto text = t.text(t.ids.part);
         // A fractional y survives the write into the stored point.
         t.onlyDone([&] { text->putAlignmentPoint({145.0, 27.5, 0}); });
         EXPECT_EQ(stored(t.ids.part).alignmentPoint, (fake::Point{145.0, 27.5, 0}));
     }},
    {"getInsertionPoint", "getInsertionPoint",
     [](Operations& t) {
         auto text = t.text(t.ids.quantity);
         EXPECT_EQ(t.only([&] { return text->getInsertionPoint(); }), (HostPoint{55, -7, 0}));
     }},
    {"putInsertionPoint", "putInsertionPoint",
     [](Operations& t) {
         auto text = t.text(t.ids.quantity);
         // A negative fraction and 1e6 are stored exactly as written.
         t.onlyDone([&] { text->putInsertionPoint({-3.25, 1e6, 0}); });
         EXPECT_EQ(stored(t.ids.quantity).insertionPoint, (fake::Point{-3.25, 1e6, 0}));
     }},
};

TEST_P(Operations, GoesThroughItsEntryWithTheHostsValueForms) {
    // No failure is set here, so every step of the case must succeed.
    GetParam().call(*this);
    application.reset();
}

TEST_P(Operations, FailingRaisesHostErrorWithTheHostsText) {
    // Names the entry the fake makes fail, together with the host text set next.
    drawing().failing = GetParam().operation;
    drawing().failureText = u"nanoCAD は " + std::u16string(u"操作を拒否しました");
    try {
        GetParam().call(*this);
        // Reached only when no HostError escaped the case.
        ADD_FAILURE() << "no HostError";
    } catch (const HostError& error) {
        // what() returns the host's own text rather than a message built here.
        EXPECT_STREQ(error.what(), "nanoCAD は 操作を拒否しました");
    }
    application.reset();
}

TEST_P(Operations, FailingWithoutHostTextNamesTheOperationAndStatus) {
    // No failureText is set, so the error text must name the operation and carry the status in
    // hex.
    drawing().failing = GetParam().operation;
    try {
        GetParam().call(*this);
        ADD_FAILURE() << "no HostError";
    } catch (const HostError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(GetParam().operation), std::string::npos) << text;
        EXPECT_NE(text.find("0x80004005"), std::string::npos) << text;
    }
    application.reset();
}

// Instance names come from the case name, which stays unique where two cases share an operation.
INSTANTIATE_TEST_SUITE_P(Every, Operations, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvel::com
