/*
 * Holds the help text of the table tool as one constant string. It gives the synopsis of list,
 * export, apply, register, convert and --help. It then explains which DXF entities are read and
 * how their texts become cell lines, how code pages are chosen and reported in the log, and how
 * tables are found and numbered. It also covers what --at takes, what each command reads and
 * writes, and the exit status 0, 1 or 2. The exit statuses given here match runRegisterCommand's
 * header, which returns 1 when a drawing failed.
 */
#include "Usage.h"

namespace qorvel {

// A raw string literal with the delimiter "usage", so the quotes, backslashes (as in \U+XXXX),
// TABs named in prose and Japanese examples need no escaping. The text begins with "Usage:" right
// after the opening and ends with a newline before the closing. The string_view points at the
// literal, which lives for the whole program, so it can be printed at any time.
const std::string_view kTableToolUsage =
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

list    prints one line per table: number, rows, columns, texts, and the
        outline X1 Y1 X2 Y2 (left, bottom, right, top), TAB-separated;
        with --at, the line of that one table.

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

Exit status: 0 done; 1 stopped by a failure in the drawing (the cells
before it are written and saved; the log on standard error says where),
cells left as drawn because their texts are a block's (the others written),
or for register, a drawing that could not be read or written;
2 bad usage or unreadable input (nothing written).
)usage";

}  // namespace qorvel
