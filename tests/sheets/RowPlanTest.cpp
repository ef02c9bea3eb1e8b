/*
 * Tests planRow, which weighs one register row against what was read from a drawing and its
 * tables, and unknownColumns, which lists register columns that no reading has. planRow sorts each
 * column into a change, a conflict, or a reason to refuse. Every test starts from the same
 * reading: a value beside its label, an empty value below its label, a field with no value place,
 * and an attribute. Row values line up with Register::labels by position.
 */
#include "sheets/RegisterApply.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

SheetField cellField(std::u16string label, ValuePlace place, int col, int row, std::u16string value)
{
    SheetField field;
    field.label = std::move(label);
    field.place = place;
    field.valueCol = col;
    field.valueRow = row;
    field.value = std::move(value);
    return field;
}

// A drawing read with 図番 "A-1" beside its label, 日付 empty below its label,
// 改訂 with no place for a value, and 図名 an attribute.
SheetReading reading()
{
    SheetReading r;
    r.fingerprint = "fnv1a:1";
    SheetField title = cellField(u"図名", ValuePlace::Attribute, 0, 0, u"平面図");
    // An attribute field carries the attribute's number and block name in place of a grid cell.
    title.attribute = 7;
    title.blockName = u"表題欄";
    r.fields.fields = {
        cellField(u"図番", ValuePlace::Right, 2, 1, u"A-1"),
        cellField(u"日付", ValuePlace::Below, 3, 2, u""),
        cellField(u"改訂", ValuePlace::None, 0, 0, u""),
        title,
    };
    return r;
}

// Its table: no text in the value cells, so a value there is a new text.
std::vector<SheetTable> tables()
{
    std::vector<SheetTable> one(1);
    // Four by three cells, all empty, so both value cells (2, 1) and (3, 2) lie inside the grid.
    one.front().grid = StringGrid(4, 3);
    return one;
}

Register registerOf(bool withFingerprints)
{
    Register table;
    // 承認 has no field in reading(), so a value under it has nowhere to go.
    table.labels = {u"図番", u"日付", u"改訂", u"承認", u"図名"};
    table.hasFingerprints = withFingerprints;
    return table;
}

std::vector<std::u16string> labelsOf(const std::vector<FieldChange>& changes)
{
    std::vector<std::u16string> labels;
    for (const FieldChange& change : changes) labels.push_back(change.label);
    return labels;
}

}  // namespace

TEST(RowPlan, ChangesWhatDiffersWhereTheDrawingHasAPlaceForIt)
{
    const Register table = registerOf(true);
    // Values follow the labels: 図番 goes from A-1 to A-2, 日付 from empty to a date, and 図名 from 平面図
    // to 立面図. 改訂 and 承認 are empty, and the plan is not refused.
    const Register::Row row{u"a.dxf", {u"A-2", u"2024/04/01", u"", u"", u"立面図"}, u"fnv1a:1", 2};
    const RowPlan plan = planRow(table, row, reading(), tables());
    EXPECT_EQ(labelsOf(plan.changes), (std::vector<std::u16string>{u"図番", u"日付", u"図名"}));
    EXPECT_EQ(plan.changes[0].from, u"A-1");
    EXPECT_EQ(plan.changes[0].to, u"A-2");
    // Texts are counted: an empty cell's value is a new text, an attribute's a changed one.
    EXPECT_EQ(plan.changes[1].edits.created, std::vector<std::u16string>{u"2024/04/01"});
    EXPECT_EQ(plan.changes[2].edits.changed, 1);
    EXPECT_FALSE(plan.refused());
}

TEST(RowPlan, AFieldTheDrawingLacksIsRefusedOneWithoutAValueCellIsReadOnly)
{
    const Register table = registerOf(true);
    // 日付 and 図名 equal what was read, so only 図番 changes. 承認 has no field and 改訂 has no value cell,
    // so each is listed rather than changed.
    const Register::Row row{u"a.dxf", {u"A-2", u"", u"B", u"鈴木", u"平面図"}, u"fnv1a:1", 2};
    const RowPlan plan = planRow(table, row, reading(), tables());
    EXPECT_EQ(plan.unplaceable, (std::vector<std::u16string>{u"承認"}));
    EXPECT_EQ(plan.readOnly, (std::vector<std::u16string>{u"改訂"}));
    EXPECT_EQ(labelsOf(plan.changes), (std::vector<std::u16string>{u"図番"}));
}

TEST(RowPlan, AnAttributeTakesOneLineOnly)
{
    const Register table = registerOf(true);
    // Both 図番 and 図名 get two lines, but only the attribute 図名 is listed as multiline.
    const Register::Row row{u"a.dxf", {u"A-1\nA-2", u"", u"", u"", u"平面図\n1階"}, u"fnv1a:1", 2};
    const RowPlan plan = planRow(table, row, reading(), tables());
    EXPECT_EQ(plan.multiline, std::vector<std::u16string>{u"図名"});
    EXPECT_TRUE(plan.refused());
}

TEST(RowPlan, TwoNamesOfOneAttributeMustAgree)
{
    // 図名 is the attribute's tag, 件名 a label drawn beside it.
    SheetReading r = reading();
    // A copy of the 図名 attribute field, relabelled 件名 and keeping 図名 as its tagLabel, so the
    // register's sixth column names the same attribute.
    SheetField drawn = r.fields.fields.back();
    drawn.tagLabel = drawn.label;
    drawn.label = u"件名";
    r.fields.fields.push_back(drawn);
    Register table = registerOf(true);
    table.labels.push_back(u"件名");
    struct Case {
        const char* name;
        std::u16string title, subject;
        std::vector<std::u16string> changed, contradictions;
    };
    for (const Case& c : std::vector<Case>{
             {"one name changed", u"立面図", u"平面図", {u"図名"}, {}},
             {"both alike: written once", u"立面図", u"立面図", {u"図名"}, {}},
             {"both unlike: refused", u"立面図", u"断面図", {u"図名", u"件名"}, {u"図名", u"件名"}},
         }) {
        SCOPED_TRACE(c.name);
        // The fifth value feeds 図名 and the sixth 件名. With 平面図 on the drawing, only a value that
        // differs from it counts as the new one.
        const Register::Row row{u"a.dxf", {u"A-1", u"", u"", u"", c.title, c.subject}, u"fnv1a:1", 2};
        const RowPlan plan = planRow(table, row, r, tables());
        EXPECT_EQ(labelsOf(plan.changes), c.changed);
        EXPECT_EQ(plan.contradictions, c.contradictions);
    }
}

TEST(RowPlan, AnotherFingerprintMakesEveryDifferenceAConflict)
{
    const Register table = registerOf(true);
    // The row's fingerprint fnv1a:2 differs from the reading's fnv1a:1, but with every value equal
    // there is nothing to change and nothing to refuse.
    const Register::Row same{u"a.dxf", {u"A-1", u"", u"", u"", u"平面図"}, u"fnv1a:2", 2};
    const RowPlan unchanged = planRow(table, same, reading(), tables());
    EXPECT_FALSE(unchanged.refused());
    EXPECT_TRUE(unchanged.changes.empty());

    const Register::Row changed{u"a.dxf", {u"A-2", u"", u"", u"", u"平面図"}, u"fnv1a:2", 2};
    // Here 図番 differs, and under the other fingerprint it becomes a conflict instead of a change.
    const RowPlan plan = planRow(table, changed, reading(), tables());
    EXPECT_EQ(plan.conflicts, std::vector<std::u16string>{u"図番"});
    EXPECT_TRUE(plan.changes.empty());
}

TEST(RowPlan, WithoutFingerprintsTheRegisterIsAppliedAsItStands)
{
    for (const bool column : {false, true}) {
        const Register table = registerOf(column);
        // A row without its fingerprint (one added by hand) is applied as it stands too.
        const Register::Row row{u"a.dxf", {u"A-2", u"", u"", u"", u"平面図"}, std::nullopt, 2};
        // Whether or not the register has the column, a row with no fingerprint yields no
        // conflicts.
        const RowPlan plan = planRow(table, row, reading(), tables());
        EXPECT_TRUE(plan.conflicts.empty()) << column;
        EXPECT_EQ(labelsOf(plan.changes), std::vector<std::u16string>{u"図番"}) << column;
    }
}

TEST(RowPlan, ColumnsNoDrawingHasAreUnknown)
{
    const Register table = registerOf(true);
    // 承認 is the only label with no field in the one reading.
    EXPECT_EQ(unknownColumns(table, {reading()}), std::vector<std::u16string>{u"承認"});
}
