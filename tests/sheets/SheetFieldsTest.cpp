#include "sheets/SheetFields.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// A grid of the table cells given row by row (headers added), with merged areas.
StringGrid gridOf(const std::vector<std::vector<std::u16string>>& rows, std::vector<GridRect> spans = {})
{
    StringGrid grid(static_cast<int>(rows.front().size()) + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c + 1), static_cast<int>(r + 1), rows[r][c]);
    grid.setSpans(std::move(spans));
    return grid;
}

struct Expected {
    std::u16string label;
    ValuePlace place;
    int valueCol;
    int valueRow;
    std::u16string value;
};

void expectFields(const SheetFields& found, const std::vector<Expected>& expected)
{
    ASSERT_EQ(found.fields.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const SheetField& f = found.fields[k];
        const Expected& e = expected[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(f.label, e.label);
        EXPECT_EQ(f.place, e.place);
        EXPECT_EQ(f.valueCol, e.valueCol);
        EXPECT_EQ(f.valueRow, e.valueRow);
        EXPECT_EQ(f.value, e.value);
    }
}

}  // namespace

TEST(SheetFields, ValueInTheOwnCellElseRightElseBelow)
{
    const StringGrid grid = gridOf({
        {u"図番", u"A-1", u"設計", u"照査"},
        {u"作成年月日\n2011/07/19", u"", u"山田", u"佐藤"},
        {u"縮尺", u"", u"品名", u""},
    });
    expectFields(findSheetFields({&grid}, FieldLabels()),
                 {
                     {u"図番", ValuePlace::Right, 2, 1, u"A-1"},
                     {u"設計", ValuePlace::Below, 3, 2, u"山田"},  // its right neighbour is a label
                     {u"照査", ValuePlace::Below, 4, 2, u"佐藤"},  // the table ends on its right
                     {u"作成年月日", ValuePlace::OwnCell, 1, 2, u"2011/07/19"},
                     {u"縮尺", ValuePlace::Right, 2, 3, u""},     // an empty cell is a value too
                 });
}

TEST(SheetFields, NeverTakesAValueFromANeighbouringLabel)
{
    const StringGrid grid = gridOf({
        {u"設計", u"照査"},
        {u"承認", u"x"},
    });
    const SheetFields found = findSheetFields({&grid}, FieldLabels());
    ASSERT_EQ(found.fields.size(), 3u);
    EXPECT_EQ(found.fields[0].place, ValuePlace::None);  // right 照査, below 承認
    EXPECT_EQ(found.fields[1].place, ValuePlace::Below);
    EXPECT_EQ(found.fields[2].value, u"x");
}

TEST(SheetFields, MergedCellsCountAsOneCell)
{
    // 工事名 spans two rows; its value spans three columns.
    const StringGrid grid = gridOf(
        {
            {u"工事名", u"見本工事", u"", u""},
            {u"", u"", u"", u""},
            {u"改訂", u"", u"B", u""},
        },
        {GridRect{1, 1, 1, 2}, GridRect{2, 1, 4, 2}});
    expectFields(findSheetFields({&grid}, FieldLabels()), {
                                                              {u"工事名", ValuePlace::Right, 2, 1, u"見本工事"},
                                                              {u"改訂", ValuePlace::Right, 2, 3, u""},
                                                          });
}

TEST(SheetFields, LabelsMatchAfterNfkcWithoutSpaces)
{
    const StringGrid grid = gridOf({{u"図　番", u"1", u"ﾄﾞｳﾛ 名", u"2", u" Ｒｅｖ ", u"3"}});
    const SheetFields found = findSheetFields({&grid}, FieldLabels({u"Rev", u"ドウロ名"}));
    ASSERT_EQ(found.fields.size(), 3u);
    EXPECT_EQ(found.fields[0].label, u"図番");
    EXPECT_EQ(found.fields[1].label, u"ドウロ名");
    EXPECT_EQ(found.fields[2].label, u"Rev");
    EXPECT_EQ(found.fields[2].value, u"3");
}

TEST(SheetFields, TheFirstTableWinsALabelFoundTwice)
{
    const StringGrid titleBlock = gridOf({{u"日付", u"2024/04/01"}});
    const StringGrid revisions = gridOf({{u"日付", u"2023/01/01"}});
    const SheetFields found = findSheetFields({&titleBlock, &revisions}, FieldLabels());
    ASSERT_EQ(found.fields.size(), 1u);
    EXPECT_EQ(found.fields[0].value, u"2024/04/01");
    ASSERT_EQ(found.repeated.size(), 1u);
    EXPECT_EQ(found.repeated[0].table, 1u);
}

TEST(SheetFields, AValueInTheLabelsCellKeepsTheLabelsLine)
{
    const StringGrid grid = gridOf({{u"作成年月日\n2011/07/19", u"図番"}});
    const SheetFields found = findSheetFields({&grid}, FieldLabels());
    const SheetField& date = found.fields[0];
    EXPECT_EQ(valueCellText(date, grid, u"2024/04/01"), u"作成年月日\n2024/04/01");
    EXPECT_EQ(valueCellText(date, grid, u""), u"作成年月日");
    EXPECT_EQ(valueCellText(found.fields[1], grid, u"A\nB"), u"A\nB");
}

TEST(SheetFields, AttributeTagsAreLabelsAndComeFirst)
{
    const std::vector<SheetAttribute> attributes{
        {11, u"表題欄", u"図　番", u"A-1"},   // a known label, spelled as the list spells it
        {12, u"表題欄", u"ＤＷＧ－ＮＯ", u"7"},  // any other tag by its key
        {13, u"表題欄", u"　", u"x"},         // no tag: no field
        {14, u"検印", u"図番", u"B-2"},       // a second reference's 図番 repeats it
    };
    const StringGrid grid = gridOf({{u"DWG-NO", u"8", u"設計", u"山田"}});
    const SheetFields found = findSheetFields({&grid}, FieldLabels({u"DWG-NO"}), attributes);
    ASSERT_EQ(found.fields.size(), 3u);
    EXPECT_EQ(found.fields[0].label, u"図番");
    EXPECT_EQ(found.fields[0].place, ValuePlace::Attribute);
    EXPECT_EQ(found.fields[0].attribute, 11);
    EXPECT_EQ(found.fields[1].label, u"DWG-NO");
    EXPECT_EQ(found.fields[1].value, u"7");  // the attribute wins over the table
    EXPECT_EQ(found.fields[2].label, u"設計");
    ASSERT_EQ(found.repeated.size(), 2u);
    EXPECT_EQ(found.repeated[0].blockName, u"検印");
    EXPECT_EQ(found.repeated[1].place, ValuePlace::Right);
}

TEST(SheetFields, ALabelBesideAnAttributeNamesIt)
{
    const std::vector<SheetAttribute> attributes{
        {21, u"表題欄", u"図番", u"A-1"}, {22, u"表題欄", u"日付", u""}, {23, u"表題欄", u"SCALE", u"1:50"}};
    StringGrid grid = gridOf({{u"図番", u"A-1"}, {u"日付", u"2024/04/01"}, {u"縮尺", u"1:50"}});
    grid.setObject(2, 1, 21);
    grid.setObject(2, 2, 30);  // another text than the attribute
    grid.setObject(2, 3, 23);
    const SheetFields found = findSheetFields({&grid}, FieldLabels(), attributes);
    // 図番 beside its own attribute is that field; 日付 beside another text repeats one.
    ASSERT_EQ(found.repeated.size(), 1u);
    EXPECT_EQ(found.repeated[0].label, u"日付");
    // 縮尺 is the attribute SCALE under the drawn name.
    ASSERT_EQ(found.fields.size(), 4u);
    const SheetField& scale = found.fields[3];
    EXPECT_EQ(scale.label, u"縮尺");
    EXPECT_EQ(scale.tagLabel, u"SCALE");
    EXPECT_EQ(scale.place, ValuePlace::Attribute);
    EXPECT_EQ(scale.attribute, 23);
    EXPECT_EQ(scale.value, u"1:50");
}
