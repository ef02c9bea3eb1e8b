/*
 * Holds the English and Japanese text of every message qorvel-table prints, the two --help texts
 * included, as one constant array of CatalogueEntry rows. messageCatalogue hands the array out as
 * a span. message() in Messages.cpp picks the row at the id's integer position, takes the string
 * of the chosen language and fills its {1}..{9} placeholders from its arguments. Lookup is by
 * position alone and never reads a row's id field, so the rows must follow the enum's order
 * exactly. The static_assert below only catches a count that differs from the number of ids.
 */
#include "MessageCatalogue.h"

// Every text qorvel-table shows, English and Japanese. A new message gets
// its id in Messages.h and its entry here at the same place; {1}, {2} ...
// stand for its arguments, in whatever order each language needs them.

namespace qorvel {

namespace {

// A raw string with the custom delimiter usage, so the quotes, backslashes (\U+XXXX), parentheses
// and pipes in the help need no escaping. It starts right after "R"usage(" and ends with the
// newline before the closing delimiter. It holds no brace, digit, brace sequence, so message()
// copies it unchanged. The help quotes log and warning lines word for word ("文字コード: ANSI_932
// (図面の宣言)", the Shift-JIS warning). Those lines are not entries of this catalogue, so a change to
// their wording needs the same change here and in the Japanese help. The same holds for the exit
// statuses 0 to 3 it describes.
constexpr std::string_view kUsageEnglish =
    R"usage(Usage:
  qorvel-table list DRAWING [--tolerance T] [--window X1 Y1 X2 Y2 | --at X Y]
                    [--codepage NAME] [--encoding NAME]
  qorvel-table export DRAWING [--table N | --all] [--tolerance T] [--window X1 Y1 X2 Y2]
                      [--at X Y] [--codepage NAME] [--encoding NAME]
  qorvel-table apply DRAWING TABLE.tsv [--table N | --all] [--tolerance T]
                     [--window X1 Y1 X2 Y2] [--at X Y] [--codepage NAME]
                     [--encoding NAME] [-o OUT]
  qorvel-table register DRAWING|FOLDER... [--fields FIELD,FIELD,...] [-o REGISTER.csv]
                        [--recursive] [--all-attributes] [--verbose]
                        [--codepage NAME] [--encoding NAME]
  qorvel-table register --apply REGISTER.csv [--dry-run] [--all-attributes]
                        [--codepage NAME] [--encoding NAME]
  qorvel-table register --labels
  qorvel-table convert ROUTINE
  qorvel-table --help

Reads the table drawn in a DXF drawing: its ruling lines (LINE, LWPOLYLINE
and 2D POLYLINE) and the texts inside its cells, TEXT and MTEXT, as the
window's capture does. Every model-space entity of those types takes part,
in drawing order; with --window, as a window drag in the pick view, the
texts lying wholly inside the rectangle with corners (X1, Y1) and (X2, Y2)
and the lines and polylines as far as they lie inside it (cut at its
edges). Block references (INSERT, MINSERT) take part with what they place,
in world coordinates and through nested blocks: the lines, polylines, TEXT
and MTEXT of the block's definition and the INSERT's visible ATTRIBs (their
values are cells), so a drawing whose title block is a block gives more than
it did before; --all means every such rule and text too. Rules closer than
the tolerance T (drawing units, default 0.1) count as one. The texts of one
cell are its lines: top to bottom, and left to right where they stand on one
line (their baselines less than half the smaller text height apart); an
MTEXT shows its plain text, its paragraphs as lines.

Strings are read and written in the code page the drawing's header names
($DWGCODEPAGE; UTF-8 from R2007 on). A header that names none is read in code
page --codepage NAME (default ANSI_932, Shift-JIS; also ANSI_1252, DOS850,
ISO8859-1 and the other names DXF files use); a header naming one Qorvel
does not know is read so too, and its changed strings get \U+XXXX for every
character beyond ASCII. --encoding NAME reads and writes the strings in
NAME (ANSI_932, ANSI_936, ANSI_949, ANSI_950, ANSI_1252, UTF-8 ...) whatever
the header says, for drawings whose header names the wrong one; the header
is left as it is. The log's first line names the code page in use:
"文字コード: ANSI_932 (図面の宣言)", "(設定)" or "(指定)". Bytes the code page
does not define show as U+FFFD; a string holding them is not changed.
Strings that read badly in the code page in use but well in another get a
warning naming it: "警告: 文字列は図面の宣言（中国語 簡体字 GBK）ではなく
Shift-JIS のようです: --encoding ANSI_932 で読めます"; the command goes on,
and a changed string beyond ASCII is refused (it would be written in the
wrong code page). --encoding auto reads each drawing in the code page its
strings read best in, the header's when in doubt ("(文字列から判断)"); for
register, each drawing of the set on its own.

Tables are found among them: rules that touch or cross (within T) form one
group; a group with two rules each way and a text inside is a table. Outer
rows and columns that are one empty cell (a sheet frame around a title
block) are cut off, and cells no rule separates are one merged cell: its
text in its top-left cell, its other cells empty. Tables are numbered from 1
by their top edge (higher first), then their left edge. export and apply
take the table --table N names, or the only one; with several and no
--table they stop and list them. --all takes every rule and text as one
grid, without merged cells.

--at X Y takes the one table around the point (X, Y), as a click there in
the pick view does. Starting from the cell that holds the point, the table is
the block of cells drawn together: a rule counts only as far as rules across
it hold it (a stroke or dashed line inside a cell, or a line of the drawing
area that ends on the table, splits nothing; a rule stopping short of
another by less than 0.4 % of the drawing's size still meets it, and two
rules closer than that with no text between are one line drawn double), and a
neighbouring cell joins the table unless it is 40 times larger than the
table's middle-sized cell (the sheet's drawing area) or lies beyond a line of
the sheet frame (on a sheet whose middle is one cell holding more than
half of it and 40 times the cell at the point, a line running 90 % of its
length whose ends are corners, where no line across goes on past it): so a
title block that shares the frame's lines comes out alone, without zone
marks or tables in the other corners, its frame lines cut at its outline,
and a title strip along a whole side of the frame, whose rules end on the
frame's sides, comes out whole. Tables drawn against each other
on a line that is not the frame's (a parts list on the title block's top
rule) come out as one. Where no table holds the point, the command stops.

list    prints a header line naming the columns, then one line per table:
        number, rows, columns, texts, and the outline (left, bottom, right,
        top), TAB-separated; with --at, the line of that one table. The
        outline is rounded to the drawing's precision ($LUPREC, at most 3
        decimals), trailing zeros dropped. A drawing without a table prints
        nothing and says so in one line on standard error (exit 0), naming
        what is not read: texts in paper-space layouts and table objects
        (ACAD_TABLE).

export  prints the table's cells as tab-separated text on standard output:
        a TAB between cells and CR LF after every row; a cell that begins with
        a double quote or holds a TAB, CR or LF is written in double quotes,
        its inner quotes doubled. UTF-8. The capture's log goes to standard
        error.

apply   reads TABLE.tsv in the same format ("-" reads standard input), which
        must have exactly the table's rows and columns (what it holds for the
        other cells of a merged cell is ignored), puts it into the cells
        and writes the differences back into the drawing as the window's update
        does: changed strings are set, emptied cells' texts deleted, and new
        texts copied from a text of the same column (layer, style, height,
        alignment) at the same place in their cell (in a merged cell, at
        that place scaled to its size). The drawing is saved over
        itself (atomically), after the file as it was read has been written
        beside it with .bak for its extension (table.dxf -> table.bak),
        replacing an older backup of that name; with -o it is saved to OUT
        instead, and the drawing and its backup are left as they were.
        An unchanged table leaves the drawing untouched (no backup either).
        The log names the texts changed, deleted and created and the file
        saved. An ATTRIB of a model-space INSERT takes the cell's string as
        its value (an emptied one keeps an empty value). A text of a block
        definition (or an ATTRIB of an INSERT inside one) is shared by every
        reference of the block: a change to it is refused for its cell with
        a log line naming the block, the rest is written, and apply exits 1.

register reads the title blocks of a drawing set into one register: a row
        per drawing (a folder's *.dxf at its top level, sorted by name;
        every subfolder's too with --recursive), a column per field
        (図面名称, 図面番号, 縮尺, 工事名称, 作成年月日, 設計, 製図, 照査,
        承認 ... or those --fields names, in that order), and a last column
        "図面の版", the drawing's fingerprint. A field has the usual
        spellings of its label (図面名称: 図面名, 図名) and is named by the
        first; `register --labels` lists them, and --fields takes a field's
        own spellings as NAME=SPELLING|SPELLING (図面名称=図名|図面名). A
        label is a cell whose first line is the label (NFKC, spaces left
        out) or starts with it and spaces ("縮尺　1/100"). Its value is the
        rest of its cell (after the label's line, or after the label and
        its spaces), else the cell to its right, else the one below; a cell
        holding a label or serving another label is none, and a cell two
        labels reach goes to the first rule (own, right, below). A label
        left without a value cell is read-only. A label found in several
        places is read where its value is set, in the title block (the table
        with most labels) before other tables. Before the tables, every
        ATTRIB of a block reference in model space (invisible ones too) is a
        field, its tag the label, where a tag of that reference is a known
        label or named by --fields (--all-attributes: every reference); it
        wins a label a table has too, and a label drawn beside it is another
        name of it. The register is CSV as Excel's "CSV UTF-8" writes it (to
        standard output without -o); its paths are relative to its folder.
        Standard error gets at most one line per drawing (fields not found
        and fields found in several places counted; --verbose lists them).

        --apply writes each row back into its drawing: the values that
        differ, by the rules of apply, each drawing saved atomically with
        its .bak. A value for an empty value cell is a new text there, in
        the style of the texts of its column or its label. It reads CSV or
        TSV, UTF-8 (with or without the mark) or Shift-JIS, as spreadsheets
        save it. A drawing whose fingerprint differs and whose fields
        differ from the register is left untouched (make the register
        again); so is one that cannot be read or written, and the others go
        on. One line per drawing on standard output counting the texts
        changed, deleted and created (変更 / 削除 / 新規) and naming the
        read-only fields left as they are; --dry-run lists each change
        (old -> new) with the texts it would delete or create, and saves
        nothing. An attribute holds one line: a drawing whose attribute is
        given a value of several lines is left untouched; so is one whose
        changed field is spelled out one text per character (read as words,
        close letters on one baseline, but not rewritten), or whose changed
        value is a text of a block's definition, or that lacks a changed
        field. An unknown column, a drawing that is not there or a
        broken file writes nothing (exit 2).

convert reads UTF-8 text from standard input and writes it line by line to
        standard output, converted by ROUTINE: zenToHan, hanToZen (the system's
        full-/half-width mapping), hanKanaToZen, hanDigitToZen, hanAlphaToZen,
        hanSymbolToZen, zenKanaToHan, zenDigitToHan, zenAlphaToHan or
        zenSymbolToHan (one class of characters, one direction).

Text: the tables, the logs and the messages are UTF-8. On Windows the
command line is read as Unicode (UTF-16), so a path may hold any character,
and text for a console window goes through the console's Unicode interface
(shown right whatever its code page); redirected to a file or a pipe
(qorvel-table export DRAWING > table.tsv) it stays UTF-8 bytes.

Messages and --help are in Japanese on a Japanese system (the locale on
Linux, the user's display language on Windows), in English elsewhere.

Exit status: 0 done; 1 stopped by a failure in the drawing (the cells
before it are written and saved; the log on standard error says where),
cells left as drawn because their texts are a block's (the others written),
or for register, a drawing that could not be read or written;
2 bad usage or unreadable input (nothing written); 3 the table asked for is
not there: export or apply on a drawing without a table, --table N beyond
its tables, nothing at --at X Y or inside --window (nothing written).
list, and export --all, on a drawing without a table exit 0.
)usage";

// The Japanese help, the same content as kUsageEnglish in Japanese wording, with the same option
// synopsis lines. No check in this file ties the two texts together. An option, default, limit
// (0.4 %, 40 times, 90 %) or exit status changed in one must be changed in the other by hand. Like
// the English text, it holds no {n} placeholder, so message() passes it through as it stands.
constexpr std::string_view kUsageJapanese =
    R"usage(使い方:
  qorvel-table list 図面 [--tolerance T] [--window X1 Y1 X2 Y2 | --at X Y]
                    [--codepage 名前] [--encoding 名前]
  qorvel-table export 図面 [--table N | --all] [--tolerance T] [--window X1 Y1 X2 Y2]
                      [--at X Y] [--codepage 名前] [--encoding 名前]
  qorvel-table apply 図面 表.tsv [--table N | --all] [--tolerance T]
                     [--window X1 Y1 X2 Y2] [--at X Y] [--codepage 名前]
                     [--encoding 名前] [-o 出力]
  qorvel-table register 図面|フォルダー... [--fields 欄,欄,...] [-o 台帳.csv]
                        [--recursive] [--all-attributes] [--verbose]
                        [--codepage 名前] [--encoding 名前]
  qorvel-table register --apply 台帳.csv [--dry-run] [--all-attributes]
                        [--codepage 名前] [--encoding 名前]
  qorvel-table register --labels
  qorvel-table convert ROUTINE
  qorvel-table --help

DXF 図面に描かれた表を、ウィンドウの「取得」と同じように読み取ります。
表の罫線 (LINE、LWPOLYLINE、2D POLYLINE) とセルの中の文字 (TEXT、MTEXT) が
対象です。モデル空間のこれらの図形がすべて、描かれた順に加わります。
--window を付けると、ピック画面での窓選択と同じく、(X1, Y1) と (X2, Y2)
を角とする長方形の中に全体が入る文字と、中に入る部分の線とポリライン
(長方形の辺で切ったもの) だけが加わります。ブロック参照 (INSERT、MINSERT)
は、置いている図形をワールド座標で、入れ子のブロックも通して加えます。
ブロック定義の線、ポリライン、TEXT、MTEXT と、INSERT の表示される ATTRIB
(その値がセルになります) です。--all も、そうした罫線と文字をすべて取ります。
許容差 T (図面単位、既定 0.1) より近い罫線は 1 本と数えます。一つのセルの
文字はその行で、上から下へ、同じ行に並ぶもの (基準線の差が小さいほうの文字
高さの半分未満) は左から右へ並びます。MTEXT は書式を除いた文字で、段落が
行になります。

文字列は図面のヘッダーが示すコードページ ($DWGCODEPAGE、R2007 以降は
UTF-8) で読み書きします。示していない図面は --codepage 名前 のコードページ
(既定は ANSI_932、Shift-JIS。ANSI_1252、DOS850、ISO8859-1 など DXF で使う
名前も可) で読みます。Qorvel の知らないコードページを示す図面も同じように
読み、変えた文字列では ASCII 以外の文字をすべて \U+XXXX にします。
--encoding 名前 は、ヘッダーが何と言っていても 名前 (ANSI_932、ANSI_936、
ANSI_949、ANSI_950、ANSI_1252、UTF-8 など) で読み書きします。ヘッダーが
間違ったコードページを示している図面のためのもので、ヘッダーはそのまま
です。ログの最初の行が使うコードページを示します:
「文字コード: ANSI_932 (図面の宣言)」「(設定)」「(指定)」。そのコードページに
ないバイトは U+FFFD と表示し、それを含む文字列は変えません。
文字列が使っているコードページでは読みにくく、ほかのコードページでよく
読めるときは、それを示す警告を出します:「警告: 文字列は図面の宣言（中国語
簡体字 GBK）ではなく Shift-JIS のようです: --encoding ANSI_932 で読めます」。
コマンドはそのまま続けますが、ASCII 以外の文字を含む変更は断ります (違う
コードページで書き込むことになるため)。--encoding auto は、図面ごとに文字列が
いちばんよく読めるコードページで読みます (迷うときはヘッダーのとおり、
「(文字列から判断)」)。register では図面ごとに判断します。

その中から表を探します。触れ合うか交わる (T 以内の) 罫線が一つの
まとまりになり、縦横 2 本ずつの罫線と中の文字があるまとまりが表です。
空のセル一つだけの外側の行と列 (表題欄を囲む図枠) は切り落とし、罫線で
分かれていないセルは一つの結合セルになります (文字は左上のセルに、ほかの
セルは空)。表は上端の高い順、次に左端の順に 1 から番号が付きます。
export と apply は --table N の表か、ただ一つの表を取ります。表が複数あって
--table がないときは、表の一覧を出して止まります。--all はすべての罫線と
文字を、結合セルなしの一つの表にします。

--at X Y は、ピック画面でその点をクリックしたときと同じく、点 (X, Y) を
含む表一つを取ります。その点を含むセルから、一緒に描かれたセルのまとまり
が表です。罫線は、それを横切る罫線に支えられている所までだけ数えます
(セルの中の線や破線、表で終わる図面領域の線は何も分けません。別の罫線に
図面の大きさの 0.4 % 未満届かない罫線も届いたものとし、間に文字のない
それより近い 2 本は二重に引いた 1 本です)。隣のセルは、表の中ほどの大きさ
のセルの 40 倍より大きい (図面の描画領域) か、図枠の線の向こうにあるとき
を除いて表に加わります (図枠の線: 真ん中が図面の半分を超え、その点のセル
の 40 倍ある一つのセルの図面で、長さの 90 % にわたり、両端が角で、それを
越えて続く横切る線のない線)。そのため図枠の線を共有する表題欄は、区域の
記号やほかの隅の表なしに、図枠の線をその輪郭で切って単独で取り出され、
図枠の一辺全体に沿い罫線が図枠の辺で終わる表題欄はそのまま全体が
取り出されます。図枠以外の線で接して描かれた表 (表題欄の上の罫線に載った
部品表) は一つになります。その点を含む表がなければ止まります。

list    列の名前を並べた見出しの行、続いて表ごとに 1 行: 番号、行数、列数、
        文字数、輪郭 (左、下、右、上) をタブ区切りで出します。--at では
        その表の行だけです。輪郭は図面の精度 ($LUPREC、小数 3 桁まで) に
        丸め、末尾の 0 は省きます。表のない図面では何も出さず、標準エラーに
        1 行でそう伝え (終了コード 0)、読み取りの対象外のもの (ペーパー空間
        のレイアウトの文字と表オブジェクト ACAD_TABLE) を挙げます。

export  表のセルをタブ区切りのテキストで標準出力に出します: セルの間に
        タブ、各行の後に CR LF。ダブルクォートで始まるか、タブ、CR、LF を
        含むセルはダブルクォートで囲み、中のダブルクォートは二重にします。
        UTF-8 です。取得のログは標準エラーに出ます。

apply   同じ形式の 表.tsv (「-」は標準入力) を読みます。表の行数と列数が
        ちょうど同じでなければなりません (結合セルのほかのセルの内容は
        無視します)。それをセルに入れ、ウィンドウの「更新」と同じように
        違いを図面に書き戻します: 変えた文字列を設定し、空にしたセルの文字を
        削除し、新しい文字は同じ列の文字 (画層、文字スタイル、高さ、位置合わ
        せ) をコピーして、セルの同じ位置 (結合セルではその大きさに合わせた
        位置) に作ります。図面は、読んだときのファイルを拡張子 .bak で横に
        書いてから (table.dxf -> table.bak、同名の古いバックアップは置き
        換え)、それ自体に上書き保存します (途中で壊れない書き方)。-o では
        代わりに 出力 に保存し、図面とそのバックアップはそのままです。
        変わらない表は図面に触れません (バックアップも作りません)。ログは
        変更、削除、新規の文字と保存したファイルを示します。モデル空間の
        INSERT の ATTRIB はセルの文字列を値にします (空にしても値が空の
        ATTRIB は残ります)。ブロック定義の文字 (またはその中の INSERT の
        ATTRIB) はそのブロックのすべての参照が共有しています: それを変える
        セルは、ブロック名を示すログの行とともに断られ、残りは書き込まれて、
        apply は終了コード 1 で終わります。

register 図面一式の表題欄を一つの台帳に読みます: 図面ごとに 1 行 (フォルダー
        は直下の *.dxf を名前順に、--recursive ではサブフォルダーのものも)、
        欄ごとに 1 列 (図面名称、図面番号、縮尺、工事名称、作成年月日、設計、
        製図、照査、承認 … または --fields で指定したものをその順に)、最後の
        列「図面の版」は図面の指紋です。欄にはラベルのよく使われる書き方が
        あり (図面名称: 図面名、図名)、最初の書き方が列名になります。
        `register --labels` がそれらを一覧にし、--fields では 名前=書き方|
        書き方 で欄に独自の書き方を与えます (図面名称=図名|図面名)。ラベルは、
        最初の行がラベル (NFKC、空白は除く) であるか、ラベルと空白で始まる
        セルです (「縮尺　1/100」)。値はそのセルの残り (ラベルの行の後、または
        ラベルと空白の後) か、右隣のセルか、下のセルです。ラベルのあるセルや
        ほかのラベルの値のセルは値にならず、二つのラベルが届くセルは先の規則
        (自分、右、下) のラベルのものです。値のセルのないラベルは読むだけ
        です。何か所にもあるラベルは、値の入った所、表題欄 (ラベルが最も
        多い表) の所を先に読みます。表より先に、モデル空間のブロック参照の
        ATTRIB (非表示のものも) が欄になります。その参照のタグのどれかが
        既知のラベルか --fields で指定したものであるとき (--all-attributes
        ではすべての参照) で、タグがラベルです。表にも同じラベルがあれば
        属性が優先し、その横に描かれたラベルは属性の別名です。台帳は Excel
        の「CSV UTF-8」と同じ CSV で (-o がなければ標準出力へ)、パスは
        台帳のフォルダーからの相対パスです。標準エラーには図面ごとに多くて
        1 行 (見つからない欄と何か所にもある欄の数。--verbose で一覧) が
        出ます。

        --apply は各行をその図面に書き戻します: 違う値を apply の規則で、
        各図面を .bak を作って途中で壊れないように保存します。空の値セルへの
        値は、その列かラベルの文字のスタイルでそこに作る新しい文字です。
        CSV でも TSV でも、UTF-8 (BOM の有無とも) でも Shift-JIS でも、
        表計算ソフトが保存するとおりに読みます。指紋が違い、欄も台帳と違う
        図面には触れません (台帳を作り直してください)。読めない、書けない
        図面も同じで、ほかの図面は続けます。標準出力には図面ごとに 1 行で、
        変更、削除、新規の文字の数 (変更 / 削除 / 新規) と、そのままにした
        読むだけの欄を示します。--dry-run は変更ごとに (旧 -> 新) 削除し作る
        文字とともに一覧にし、何も保存しません。属性は 1 行しか持てない
        ため、属性に複数行の値を与えた図面には触れません。変えた欄が 1 文字
        ずつの文字で書かれている (同じ基準線の近い文字を語として読みますが、
        書き換えません) 図面、変えた値がブロック定義の文字である図面、変えた
        欄がない図面も同じです。不明な列、存在しない図面、壊れたファイルでは
        何も書きません (終了コード 2)。

convert 標準入力の UTF-8 テキストを読み、ROUTINE で変換して 1 行ずつ標準出力
        に書きます: zenToHan、hanToZen (システムの全角/半角の対応)、
        hanKanaToZen、hanDigitToZen、hanAlphaToZen、hanSymbolToZen、
        zenKanaToHan、zenDigitToHan、zenAlphaToHan、zenSymbolToHan
        (一種類の文字を一方向に)。

文字: 表、ログ、メッセージは UTF-8 です。Windows ではコマンドラインを
Unicode (UTF-16) で読むので、パスにどの文字があってもかまいません。
コンソールウィンドウへの文字はコンソールの Unicode の仕組みを通すので、
コンソールのコードページによらず正しく表示されます。ファイルやパイプに
リダイレクトしたとき (qorvel-table export 図面 > table.tsv) は UTF-8 の
バイトのままです。

メッセージと --help は、日本語のシステム (Linux ではロケール、Windows では
ユーザーの表示言語) では日本語、それ以外では英語です。

終了コード: 0 完了。1 図面の失敗で止まった (それより前のセルは書き込んで
保存済み。どこで止まったかは標準エラーのログに)、ブロックの文字のため描か
れたままにしたセルがある (ほかは書き込み済み)、または register で読めない
か書けない図面があった。2 使い方の誤りか読めない入力 (何も書きません)。
3 求めた表がない: 表のない図面への export や apply、表の数を超える
--table N、--at X Y の点や --window の中に表がない (何も書きません)。
表のない図面への list と export --all は 0 です。
)usage";

// One row per Message, in the enum's order: row k must describe the id whose integer value is k,
// because message() indexes this array by that value. Placeholders are numbered by argument
// position, not by their place in the sentence, so a language may reorder them. For example,
// noTableAround's English reads "{1} {2} in {3}" while the Japanese puts {3} first, and both are
// filled from the same three arguments. listHeader holds eight TAB-separated column names in each
// language. convertUsage holds a newline and prints as two lines. The Japanese layoutNameSeparator
// is empty, the 「」 of layoutName alone parting the names.
constexpr CatalogueEntry kCatalogue[] = {
    {Message::usage, kUsageEnglish, kUsageJapanese},
    {Message::seeHelp, "(see qorvel-table --help)",
     "（qorvel-table --help を参照）"},
    {Message::unknownCommand, "qorvel-table: unknown command {1}",
     "qorvel-table: {1} というコマンドはありません"},
    {Message::cannotReadDrawing, "qorvel-table: cannot read {1}: {2}",
     "qorvel-table: {1} を読めません: {2}"},
    {Message::cannotReadFile, "qorvel-table: cannot read {1}",
     "qorvel-table: {1} を読めません"},
    {Message::cannotWrite, "qorvel-table: cannot write {1} ({2})",
     "qorvel-table: {1} を書き込めません ({2})"},
    {Message::notUtf8Text, "qorvel-table: {1} is not UTF-8 text",
     "qorvel-table: {1} は UTF-8 のテキストではありません"},
    {Message::listHeader, "table\trows\tcolumns\ttexts\tleft\tbottom\tright\ttop",
     "表\t行数\t列数\t文字数\t左\t下\t右\t上"},
    {Message::listTakesNoTable, "list takes neither --table nor --all",
     "list には --table も --all も付けられません"},
    {Message::noTableNumber, "qorvel-table: {1} has no table {2}; its tables:",
     "qorvel-table: {1} に表 {2} はありません。図面の表:"},
    {Message::severalTables, "qorvel-table: {1} has {2} tables; choose one with --table N (or --all for every rule and text as one grid):",
     "qorvel-table: {1} には表が {2} 個あります。--table N で一つ選んでください（--all はすべての罫線と文字を一つの表にします）:"},
    {Message::noTableAround, "qorvel-table: no table around {1} {2} in {3}: no cell of a table holds that point",
     "qorvel-table: {3} の {1} {2} に表はありません: その点を含む表のセルがありません"},
    {Message::noTableInWindow, "qorvel-table: no table in {1} inside the window {2}",
     "qorvel-table: {1} の範囲 {2} の中に表はありません"},
    {Message::noTableIn, "qorvel-table: no table in {1}: it needs two vertical and two horizontal rules and a text inside",
     "qorvel-table: {1} に表はありません: 縦と横の罫線が 2 本ずつと、その中の文字が要ります"},
    {Message::notReadLayoutsAndTables, "qorvel-table: no table in model space of {1}: the paper-space layouts {2} and the table objects ({3}) are not read",
     "qorvel-table: {1} のモデル空間に表はありません。レイアウト{2}と表オブジェクト {3} 個は読み取りの対象外です"},
    {Message::notReadLayouts, "qorvel-table: no table in model space of {1}: the paper-space layouts {2} are not read",
     "qorvel-table: {1} のモデル空間に表はありません。レイアウト{2}は読み取りの対象外です"},
    {Message::notReadTables, "qorvel-table: no table in model space of {1}: the table objects ({2}) are not read",
     "qorvel-table: {1} のモデル空間に表はありません。表オブジェクト {2} 個は読み取りの対象外です"},
    {Message::layoutName, "\"{1}\"",
     "「{1}」"},
    {Message::layoutNameSeparator, ", ",
     ""},
    {Message::tableShape, "{1} rows x {2} columns",
     "{1} 行 × {2} 列"},
    {Message::tableNotRectangular, "qorvel-table: {1} is not rectangular: row 1 has {2} cells, row {3} has {4}; the drawing's table is {5}",
     "qorvel-table: {1} は長方形ではありません: 1 行目は {2} セル、{3} 行目は {4} セルです。図面の表は {5} です"},
    {Message::tableShapeDiffers, "qorvel-table: {1} has {2}, but the drawing's table is {3}",
     "qorvel-table: {1} は {2} ですが、図面の表は {3} です"},
    {Message::needsNumber, "{1} needs a number, not \"{2}\"",
     "{1} には数を指定してください（「{2}」ではなく）"},
    {Message::needsTableNumber, "--table needs a table number (1, 2, ...), not \"{1}\"",
     "--table には表の番号 (1, 2, ...) を指定してください（「{1}」ではなく）"},
    {Message::needsValue, "{1} needs 1 value",
     "{1} には値が 1 個要ります"},
    {Message::needsValues, "{1} needs {2} values",
     "{1} には値が {2} 個要ります"},
    {Message::needsCodePage, "{1} needs a code page such as ANSI_932, not \"{2}\"",
     "{1} には ANSI_932 などのコードページを指定してください（「{2}」ではなく）"},
    {Message::needsEncoding, "{1} needs a code page such as ANSI_932 or UTF-8, or auto, not \"{2}\"",
     "{1} には ANSI_932 や UTF-8 などのコードページか auto を指定してください（「{2}」ではなく）"},
    {Message::needsFileName, "{1} needs a file name",
     "{1} にはファイル名を指定してください"},
    {Message::unknownOption, "unknown option {1}",
     "{1} というオプションはありません"},
    {Message::tableAndAllExclude, "--table and --all exclude each other",
     "--table と --all は一緒に使えません"},
    {Message::atExcludes, "--at takes the one table around its point: it excludes --window, --table and --all",
     "--at はその点を含む表一つを取ります: --window、--table、--all とは一緒に使えません"},
    {Message::expectedFile, "expected 1 file name, got {1}",
     "ファイル名は 1 個です（{1} 個ありました）"},
    {Message::expectedFiles, "expected {1} file names, got {2}",
     "ファイル名は {1} 個です（{2} 個ありました）"},
    {Message::fieldsNotUtf8, "--fields needs UTF-8 labels",
     "--fields のラベルは UTF-8 で指定してください"},
    {Message::fieldsEmptyLabel, "--fields has an empty label",
     "--fields に空のラベルがあります"},
    {Message::fieldsLabelTwice, "--fields names {1} twice",
     "--fields に {1} が 2 回あります"},
    {Message::labelsAlone, "--labels goes alone",
     "--labels はほかの引数と一緒に使えません"},
    {Message::expectedDrawings, "expected drawings or folders, or --apply REGISTER.csv",
     "図面かフォルダー、または --apply 台帳.csv を指定してください"},
    {Message::dryRunWithApply, "--dry-run goes with --apply",
     "--dry-run は --apply と一緒に使います"},
    {Message::applyAlone, "--apply takes the register alone (and --dry-run and the reading options)",
     "--apply には台帳だけを指定します (ほかは --dry-run と読み取りのオプションのみ)"},
    {Message::convertUsage, "usage: qorvel-table convert ROUTINE < input > output\nROUTINE is one of:",
     "使い方: qorvel-table convert ROUTINE < 入力 > 出力\nROUTINE は次のどれか:"},
    {Message::unknownRoutine, "convert: unknown routine \"{1}\"",
     "convert: 「{1}」という変換はありません"},
    {Message::lineNotUtf8, "convert: line {1} is not valid UTF-8; nothing was written",
     "convert: {1} 行目が UTF-8 ではありません。何も書き出していません"},
    {Message::outputNotWritten, "convert: the output could not be written",
     "convert: 出力を書き込めませんでした"},
};

}  // namespace

// Returns the static array as a span. The array and the string literals its string_views point
// into have static storage, so the span and every view it yields stay valid for the whole run and
// need no copying.
std::span<const CatalogueEntry> messageCatalogue()
{
    // Checks the count only. Messages has no explicit enumerator values, so outputNotWritten, its
    // last id, is 44 and the array must hold 45 rows. A row missing with another added, or two
    // rows swapped, still compiles. When a new id is appended after outputNotWritten, this line
    // must name the new last id, or the check would fail with the one extra row.
    static_assert(std::size(kCatalogue) == static_cast<std::size_t>(Message::outputNotWritten) + 1);
    return kCatalogue;
}

}  // namespace qorvel
