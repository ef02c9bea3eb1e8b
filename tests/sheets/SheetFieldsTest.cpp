/*
 * Tests findSheetFields, which looks through table grids and block attributes for known field
 * labels and decides where each label's value sits: in its own cell, to the right, below, in an
 * attribute, or nowhere. It also covers valueCellText, which rebuilds a value cell around a new
 * value, and FieldLabels, which maps the spellings of a label to one field name. gridOf builds
 * grids with a header row and column, so table cells are addressed from 1. Besides fields, results
 * list repeated finds of a label and which table is the title block.
 */
#include "sheets/SheetFields.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// A grid of the table cells given row by row (headers added), with merged areas.
StringGrid gridOf(const std::vector<std::vector<std::u16string>>& rows, std::vector<GridRect> spans = {})
{
    // One extra column and row hold the headers, so cell rows[r][c] goes to column c + 1, row r +
    // 1; for example rows[0][1] lands at (2, 1).
    StringGrid grid(static_cast<int>(rows.front().size()) + 1, static_cast<int>(rows.size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.setCell(static_cast<int>(c + 1), static_cast<int>(r + 1), rows[r][c]);
    // Spans are set after the texts, and each GridRect covers a block of those 1-based cells.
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
    // Fields are compared in order, and a count mismatch stops before any indexing.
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
    // Labels come back under their field names (図番 as 図面番号) and in cell order, row by row; 作成年月日's
    // label and value share a cell.
    expectFields(findSheetFields({&grid}, FieldLabels()),
                 {
                     {u"図面番号", ValuePlace::Right, 2, 1, u"A-1"},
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
    EXPECT_EQ(found.fields[1].place, ValuePlace::None);  // x is 承認's, on its right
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
    // The label's right neighbour is the whole merged value area, reported at its top-left cell
    // (2, 1). 改訂's right is the empty (2, 3), not B two columns on.
    expectFields(findSheetFields({&grid}, FieldLabels()), {
                                                              {u"工事名称", ValuePlace::Right, 2, 1, u"見本工事"},
                                                              {u"改訂", ValuePlace::Right, 2, 3, u""},
                                                          });
}

TEST(SheetFields, LabelsMatchAfterNfkcWithoutSpaces)
{
    // The spellings differ from the labels by a full-width space, half-width kana with a space,
    // and full-width letters with spaces around; all of them match once normalised.
    const StringGrid grid = gridOf({{u"図　番", u"1", u"ﾄﾞｳﾛ 名", u"2", u" Ｒｅｖ ", u"3"}});
    // Named labels add to the built-in ones, since 図番 is still found as 図面番号.
    const SheetFields found = findSheetFields({&grid}, FieldLabels({u"Rev", u"ドウロ名"}));
    ASSERT_EQ(found.fields.size(), 3u);
    EXPECT_EQ(found.fields[0].label, u"図面番号");
    EXPECT_EQ(found.fields[1].label, u"ドウロ名");
    EXPECT_EQ(found.fields[2].label, u"Rev");
    EXPECT_EQ(found.fields[2].value, u"3");
}

TEST(SheetFields, TheFirstTableWinsALabelFoundTwice)
{
    const StringGrid titleBlock = gridOf({{u"日付", u"2024/04/01"}});
    const StringGrid revisions = gridOf({{u"日付", u"2023/01/01"}});
    // Table indices count from 0, so a repeated entry with table 1 comes from the revisions table.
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
    // The label line is kept and the value after it is replaced; an empty value leaves only the
    // label.
    EXPECT_EQ(valueCellText(date, u"2024/04/01"), u"作成年月日\n2024/04/01");
    EXPECT_EQ(valueCellText(date, u""), u"作成年月日");
    // 図番 has no own-cell value, so the value is returned as given, newline included.
    EXPECT_EQ(valueCellText(found.fields[1], u"A\nB"), u"A\nB");
}

TEST(SheetFields, AttributeTagsAreLabelsAndComeFirst)
{
    const std::vector<SheetAttribute> attributes{
        {11, 1, u"表題欄", u"図　番", u"A-1"},   // a known label, spelled as the list spells it
        {12, 1, u"表題欄", u"ＤＷＧ－ＮＯ", u"7"},  // any other tag by its key
        {13, 1, u"表題欄", u"　", u"x"},         // no tag: no field
        {14, 2, u"検印", u"図番", u"B-2"},       // a second reference's 図番 repeats it
    };
    const StringGrid grid = gridOf({{u"DWG-NO", u"8", u"設計", u"山田"}});
    // Attribute fields come before table fields. The table's DWG-NO, already taken by attribute
    // 12, lands in repeated with place Right.
    const SheetFields found = findSheetFields({&grid}, FieldLabels({u"DWG-NO"}), attributes);
    ASSERT_EQ(found.fields.size(), 3u);
    EXPECT_EQ(found.fields[0].label, u"図面番号");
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
        {21, 1, u"表題欄", u"図番", u"A-1"}, {22, 1, u"表題欄", u"日付", u""}, {23, 1, u"表題欄", u"SCALE_1", u"1:50"}};
    StringGrid grid = gridOf({{u"図番", u"A-1"}, {u"日付", u"2024/04/01"}, {u"縮尺", u"1:50"}});
    // setObject ties a value cell to the text object it was read from: 21 and 23 are the
    // attributes' own numbers, and 30 is not.
    grid.setObject(2, 1, 21);
    grid.setObject(2, 2, 30);  // another text than the attribute
    grid.setObject(2, 3, 23);
    const SheetFields found = findSheetFields({&grid}, FieldLabels(), attributes);
    // 図番 beside its own attribute is that field; 日付 beside another text repeats one.
    ASSERT_EQ(found.repeated.size(), 1u);
    EXPECT_EQ(found.repeated[0].label, u"作成年月日");
    // 縮尺 is the attribute SCALE_1 under the drawn name.
    ASSERT_EQ(found.fields.size(), 4u);
    const SheetField& scale = found.fields[3];
    EXPECT_EQ(scale.label, u"縮尺");
    EXPECT_EQ(scale.tagLabel, u"SCALE_1");
    EXPECT_EQ(scale.place, ValuePlace::Attribute);
    EXPECT_EQ(scale.attribute, 23);
    EXPECT_EQ(scale.value, u"1:50");
}

TEST(SheetFields, ACellServingAnotherLabelIsNoValueCell)
{
    // 照査 ends the table on its right; the cell below it is 承認's value.
    const StringGrid grid = gridOf({
        {u"製図", u"", u"照査"},
        {u"", u"承認", u"代表となる設計者\n（氏名）"},
    });
    // 照査's only neighbour, the cell below, is 承認's right value, so 照査 gets none, while 製図's empty
    // right cell is still its value.
    expectFields(findSheetFields({&grid}, FieldLabels()),
                 {
                     {u"製図", ValuePlace::Right, 2, 1, u""},
                     {u"照査", ValuePlace::None, 0, 0, u""},
                     {u"承認", ValuePlace::Right, 3, 2, u"代表となる設計者\n（氏名）"},
                 });
}

TEST(SheetFields, ACellTwoLabelsReachGoesToTheFirstRule)
{
    // A stamp row: 設計 above the cell that 日付 has on its left.
    const StringGrid grid = gridOf({
        {u"製図", u"設計"},
        {u"日付", u"2024.04.01"},
    });
    // Cell (2, 2) is below 設計 and right of 日付; it goes to 日付 by the right rule, leaving 設計 and 製図
    // without values.
    expectFields(findSheetFields({&grid}, FieldLabels()),
                 {
                     {u"製図", ValuePlace::None, 0, 0, u""},
                     {u"設計", ValuePlace::None, 0, 0, u""},
                     {u"作成年月日", ValuePlace::Right, 2, 2, u"2024.04.01"},
                 });
}

TEST(SheetFields, ALabelAndItsValueOnOneLine)
{
    const StringGrid grid = gridOf({
        {u"図名　　　外部足場・架設計画図", u"縮 尺  1/100", u"設計者", u"品 名 ボルト", u"工事名称\n見本邸 新築工事"},
    });
    // Label and value share a line in one cell, split after the label's spaces. 設計者 matches 設計,
    // and 品名 is not taken as a label, so its cell becomes 設計's value.
    const SheetFields found = findSheetFields({&grid}, FieldLabels());
    expectFields(found, {
                            {u"図面名称", ValuePlace::OwnCell, 1, 1, u"外部足場・架設計画図"},
                            {u"縮尺", ValuePlace::OwnCell, 2, 1, u"1/100"},
                            {u"設計", ValuePlace::Right, 4, 1, u"品 名 ボルト"},
                            {u"工事名称", ValuePlace::OwnCell, 5, 1, u"見本邸 新築工事"},
                        });
    // The separator between label and value is kept exactly as read: full-width spaces, two
    // spaces, or the newline.
    EXPECT_EQ(valueCellText(found.fields[0], u"仮設計画図"), u"図名　　　仮設計画図");
    EXPECT_EQ(valueCellText(found.fields[1], u"1/50"), u"縮 尺  1/50");
    EXPECT_EQ(valueCellText(found.fields[3], u"改修工事"), u"工事名称\n改修工事");
}

TEST(SheetFields, OfALabelInSeveralPlacesTheTitleBlocksValueWins)
{
    // A parts list with a 製図 column comes first; the title block has a
    // bare 製図 and one over its value.
    const StringGrid parts = gridOf({{u"製図", u"数量"}, {u"A-1", u"2"}});
    const StringGrid titleBlock = gridOf({{u"製図", u"照査"}, {u"製図\n山田", u"佐藤"}});
    const SheetFields found = findSheetFields({&parts, &titleBlock}, FieldLabels());
    // The second table, index 1, is taken as the title block, and its 製図 with 山田 in the same cell
    // wins over the parts list's column.
    EXPECT_EQ(found.titleBlock, 1u);
    ASSERT_EQ(found.fields.size(), 2u);
    EXPECT_EQ(found.fields[0].label, u"製図");
    EXPECT_EQ(found.fields[0].value, u"山田");
    EXPECT_EQ(found.fields[0].table, 1u);
    EXPECT_EQ(found.fields[1].value, u"佐藤");
    EXPECT_EQ(found.repeated.size(), 2u);
}

TEST(SheetFields, OnlyTitleBlockReferencesGiveAttributes)
{
    const std::vector<SheetAttribute> attributes{
        {31, 1, u"通り芯", u"NO", u"X1"},      // a grid bubble
        {32, 2, u"図枠", u"図名", u"平面図"},  // a title block
        {33, 2, u"図枠", u"DWG_CODE", u"7"},   // whose other tags come along
    };
    const std::vector<const StringGrid*> none;
    // With no grids, only references holding a known label count. Reference 2 has 図名, so its
    // DWG_CODE tag comes along, while the bubble's NO does not.
    const SheetFields titled = findSheetFields(none, FieldLabels(), attributes);
    ASSERT_EQ(titled.fields.size(), 2u);
    EXPECT_EQ(titled.fields[0].label, u"図面名称");
    EXPECT_EQ(titled.fields[1].label, u"DWG_CODE");
    // Naming NO as a label, or passing true as the fourth argument, brings in the bubble's
    // attribute too.
    EXPECT_EQ(findSheetFields(none, FieldLabels({u"NO"}), attributes).fields.size(), 3u);
    EXPECT_EQ(findSheetFields(none, FieldLabels(), attributes, true).fields.size(), 3u);
}

TEST(FieldLabels, SpellingsOfOneFieldNameIt)
{
    const FieldLabels builtIn;
    const std::vector<std::pair<std::u16string, std::u16string>> cases{
        {u"図名", u"図面名称"},   {u"図面名", u"図面名称"}, {u"ＤＷＧ Ｎｏ．", u"図面番号"}, {u"図番", u"図面番号"},
        {u"日付", u"作成年月日"}, {u"SCALE", u"縮尺"},     {u"件名", u"工事名称"},        {u"検図", u"照査"},
        {u"作図", u"製図"},       {u"承認者", u"承認"},     {u"版", u"改訂"},              {u"提出回数", u"提出回数"},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        // Each built-in spelling gives its field name, and 提出回数 names itself.
        EXPECT_EQ(builtIn.match(cases[k].first), cases[k].second);
    }
    // A named spelling names the built-in field; a named field brings its own spellings.
    EXPECT_EQ(FieldLabels({u"図名"}).match(u"図面名称"), u"図名");
    const FieldLabels both({u"図番", u"図面番号"});
    EXPECT_EQ(both.match(u"図面番号"), u"図面番号");
    // With both named, 図面番号 stays itself, and the other spellings, such as DWG No., go to 図番.
    EXPECT_EQ(both.match(u"DWG No."), u"図番");
    // A spec of the form name=spelling|spelling defines a field with its own spellings, and 部 番
    // matches 部番 once spaces are dropped.
    EXPECT_EQ(FieldLabels({u"品番=部品番号|部番"}).match(u"部 番"), u"品番");
    // fieldSpec turns the spellings back into the same spec text.
    EXPECT_EQ(fieldSpec(spellingsOf(u"図面名称=図名|図面名")), u"図面名称=図名|図面名");
}
