/*
 * Tests the register's file form: formatRegisterCsv writes a Register as UTF-8 CSV, and
 * parseRegister reads back that output as well as variants in other encodings, separators and
 * quoting. Rows are compared field by field apart from their line number. Each unusable input must
 * raise RegisterError with a fixed message that names the line where the fault lies.
 */
#include "sheets/RegisterFile.h"

#include "host/dxf/DxfTextCodec.h"
#include "unicode/Utf8.h"

#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// Two rows chosen to cover escaping: a newline in a value, a comma in a path, doubled quotes and
// an empty value. The trailing 0 is the row's line, which expectSameRows does not compare.
Register sample()
{
    Register table;
    table.labels = {u"図面番号", u"図面名称"};
    table.hasFingerprints = true;
    table.rows.push_back({u"図/D-01.dxf", {u"D-01", u"一般図\nその1"}, u"fnv1a:0123", 0});
    table.rows.push_back({u"D,02.dxf", {u"say \"hi\"", u""}, u"fnv1a:4567", 0});
    return table;
}

void expectSameRows(const Register& read, const Register& written)
{
    EXPECT_EQ(read.labels, written.labels);
    EXPECT_EQ(read.hasFingerprints, written.hasFingerprints);
    ASSERT_EQ(read.rows.size(), written.rows.size());
    for (std::size_t k = 0; k < read.rows.size(); ++k) {
        EXPECT_EQ(read.rows[k].path, written.rows[k].path) << k;
        EXPECT_EQ(read.rows[k].values, written.rows[k].values) << k;
        EXPECT_EQ(read.rows[k].fingerprint, written.rows[k].fingerprint) << k;
    }
}

// Returns code page 932 bytes; a text the code page cannot hold fails the test through the EXPECT.
std::string shiftJis(const std::u16string& text)
{
    std::string bytes;
    EXPECT_TRUE(utf16ToCodePage(932, text, bytes));
    return bytes;
}

// Little-endian UTF-16 behind the FF FE mark, low byte first, so U+0041 becomes 41 00.
std::string utf16LeWithMark(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace

TEST(RegisterFile, WritesCsvUtf8AsExcelDoes)
{
    // The label row starts with 図面 and, because the register has fingerprints, ends with 図面の版. A
    // field holding a comma, quote or newline is quoted with its quotes doubled; an inner newline
    // stays a bare LF while rows end in CR LF.
    EXPECT_EQ(formatRegisterCsv(sample()),
              "\xEF\xBB\xBF"
              "図面,図面番号,図面名称,図面の版\r\n"
              "図/D-01.dxf,D-01,\"一般図\nその1\",fnv1a:0123\r\n"
              "\"D,02.dxf\",\"say \"\"hi\"\"\",,fnv1a:4567\r\n");
}

// What spreadsheets save from the register reads back as the same register.
TEST(RegisterFile, ReadsWhatSpreadsheetsSave)
{
    // Reading this as sample() means that a CR LF inside a quoted field becomes LF and that the
    // trailing row of empty fields yields no row.
    const std::u16string plain = u"図面,図面番号,図面名称,図面の版\r\n"
                                 u"図/D-01.dxf,D-01,\"一般図\r\nその1\",fnv1a:0123\r\n"
                                 u"\"D,02.dxf\",\"say \"\"hi\"\"\",,fnv1a:4567\r\n"
                                 u",,,\r\n";
    const std::u16string quotedLf = u"\"図面\",\"図面番号\",\"図面名称\",\"図面の版\"\n"
                                    u"\"図/D-01.dxf\",\"D-01\",\"一般図\nその1\",\"fnv1a:0123\"\n"
                                    u"\"D,02.dxf\",\"say \"\"hi\"\"\",\"\",\"fnv1a:4567\"\n";
    const std::u16string tabs = u"図面\t図面番号\t図面名称\t図面の版\r\n"
                                u"図/D-01.dxf\tD-01\t\"一般図\nその1\"\tfnv1a:0123\r\n"
                                u"D,02.dxf\t\"say \"\"hi\"\"\"\t\tfnv1a:4567\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"as written", formatRegisterCsv(sample())},
        {"UTF-8 without the mark, CR LF inside a field, a row of empty fields", toUtf8(plain)},
        {"every field quoted, LF", "\xEF\xBB\xBF" + toUtf8(quotedLf)},
        {"Shift-JIS", shiftJis(plain)},
        {"Shift-JIS TSV", shiftJis(tabs)},
        {"UTF-16 TSV with its mark", utf16LeWithMark(tabs)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameRows(parseRegister(c.bytes), sample());
    }
}

TEST(RegisterFile, WithoutTheFingerprintColumnRowsHaveNone)
{
    const Register read = parseRegister("図面,図番\nA.dxf,1\n");
    EXPECT_FALSE(read.hasFingerprints);
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0].values, std::vector<std::u16string>{u"1"});
    EXPECT_FALSE(read.rows[0].fingerprint);
    EXPECT_EQ(read.rows[0].line, 2);
}

TEST(RegisterFile, RefusesWhatItCannotUseNamingTheLine)
{
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", "見出しの行がありません"},
        {"path,図番\r\nA.dxf,1\r\n", "1 行目: 最初の列の見出しが「図面」ではありません"},
        {"図面,図番,図　番\r\n", "1 行目: 見出し「図　番」が2つあります"},
        {"図面,,図番\r\n", "1 行目: 2 列目の見出しが空です"},
        {"図面,図番\r\n\"A\nB.dxf\",1\r\nC.dxf,1,2\r\n", "4 行目: 欄の数 3 が見出しの 2 と違います"},
        {"図面,図番\r\nA.dxf,\"1\r\n", "2 行目: 引用符 (\") が閉じていません"},
        {"図面,図番\r\n,1\r\n", "2 行目: 図面のパスが空です"},
        {"\xEF\xBB\xBF\x8F\x7D\x96\xCA\r\n", "UTF-8 でも Shift-JIS でもありません"},
    };
    for (const auto& c : cases) {
        // A parse that returns counts as a failure; each case must throw RegisterError with
        // exactly its message.
        try {
            parseRegister(c.bytes);
            ADD_FAILURE() << c.message << ": read";
        } catch (const RegisterError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}
