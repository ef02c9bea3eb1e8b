// Points and coordinates as the host may hand them out: arrays of doubles or
// of variants; a point element that is missing or not a number is a failure.

#include "FakeHost.h"

#include <functional>

namespace qorvel::com {
namespace {

using Values = FakeHostTest;

// Under the variants form each value is an array of variants holding doubles. The expected values
// are the sample's divider end point, the part text's alignment point and the row rule's
// coordinates.
TEST_F(Values, PointsAndCoordinatesMayComeAsVariants) {
    drawing().valueForm = fake::ValueForm::variants;
    auto document = connected()->getActiveDocument();
    EXPECT_EQ(document->getObjectById(ids.divider)->queryLine()->getEndPoint(), (HostPoint{50, -20, 1.5}));
    EXPECT_EQ(document->getObjectById(ids.part)->queryText()->getAlignmentPoint(), (HostPoint{25, -17, 0}));
    EXPECT_EQ(document->getObjectById(ids.rowRule)->queryPolyline()->getCoordinates(),
              (HostCoordinates{0, -10, 100, -10}));
}

// One bad read: the name labels the case, form is set before connecting, and read makes one host
// call on the document.
struct ReadCase {
    const char* name;
    fake::ValueForm form;
    std::function<void(HostDocument&, const SampleIds&)> read;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const ReadCase& read, std::ostream* out) { *out << read.name; }

class BadValues : public FakeHostTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(BadValues, AreAHostError) {
    drawing().valueForm = GetParam().form;
    auto document = connected()->getActiveDocument();
    // The value read is discarded; only the HostError the read must raise is checked.
    EXPECT_THROW(GetParam().read(*document, ids), HostError);
}

auto startPoint = [](HostDocument& d, const SampleIds& ids) { d.getObjectById(ids.divider)->queryLine()->getStartPoint(); };
auto endPoint = [](HostDocument& d, const SampleIds& ids) { d.getObjectById(ids.divider)->queryLine()->getEndPoint(); };
auto alignmentPoint = [](HostDocument& d, const SampleIds& ids) {
    d.getObjectById(ids.part)->queryText()->getAlignmentPoint();
};
auto insertionPoint = [](HostDocument& d, const SampleIds& ids) {
    d.getObjectById(ids.quantity)->queryText()->getInsertionPoint();
};
auto coordinates = [](HostDocument& d, const SampleIds& ids) {
    d.getObjectById(ids.frame)->queryPolyline()->getCoordinates();
};

// The twoElements cases are points only, because the fake shortens points but leaves coordinate
// lists whole; textElement covers both points and coordinates. Each case's name becomes the test's
// suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Every, BadValues,
    ::testing::Values(ReadCase{"startPointOfTwo", fake::ValueForm::twoElements, startPoint},
                      ReadCase{"endPointOfTwo", fake::ValueForm::twoElements, endPoint},
                      ReadCase{"alignmentPointOfTwo", fake::ValueForm::twoElements, alignmentPoint},
                      ReadCase{"insertionPointOfTwo", fake::ValueForm::twoElements, insertionPoint},
                      ReadCase{"startPointWithText", fake::ValueForm::textElement, startPoint},
                      ReadCase{"insertionPointWithText", fake::ValueForm::textElement, insertionPoint},
                      ReadCase{"coordinatesWithText", fake::ValueForm::textElement, coordinates}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvel::com
