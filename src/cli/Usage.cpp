#include "Usage.h"

namespace qorvel {

const std::string_view kTableToolUsage =
    R"(Usage:
  qorvel-table list DRAWING [--tolerance T] [--window X1 Y1 X2 Y2] [--codepage NAME]
  qorvel-table export DRAWING [--table N | --all] [--tolerance T] [--window X1 Y1 X2 Y2]
                      [--codepage NAME]
  qorvel-table apply DRAWING TABLE.tsv [--table N | --all] [--tolerance T]
                     [--window X1 Y1 X2 Y2] [--codepage NAME] [-o OUT]
  qorvel-table register DRAWING|FOLDER... [--fields LABEL,LABEL,...] [-o REGISTER.csv]
                        [--codepage NAME]
  qorvel-table register --apply REGISTER.csv [--dry-run] [--codepage NAME]
  qorvel-table convert ROUTINE
  qorvel-table --help

Reads the table drawn in a DXF drawing: its ruling lines (LINE and LWPOLYLINE)
and the single-line TEXT entities inside its cells, as the window's capture does.
Every model-space entity of type TEXT or *LINE takes part, in drawing order;
with --window only those lying wholly inside the rectangle with corners
(X1, Y1) and (X2, Y2). Rules closer than the tolerance T (drawing units,
default 0.1) count as one. A drawing before R2007 whose header names no code
page ($DWGCODEPAGE) is read and written in code page NAME (default ANSI_932,
Shift-JIS; also ANSI_1252, DOS850 and the other names DXF files use).

Tables are found among them: rules that touch or cross (within T) form one
group; a group with two rules each way and a text inside is a table. Outer
rows and columns that are one empty cell (a sheet frame around a title
block) are cut off, and cells no rule separates are one merged cell: its
text in its top-left cell, its other cells empty. Tables are numbered from 1
by their top edge (higher first), then their left edge. export and apply
take the table --table N names, or the only one; with several and no
--table they stop and list them. --all takes every rule and text as one
grid, without merged cells.

list    prints one line per table: number, rows, columns, texts, and the
        outline X1 Y1 X2 Y2 (left, bottom, right, top), TAB-separated.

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
        saved.

register reads the title blocks of a drawing set into one register: a row
        per drawing (folders are walked for *.dxf, sorted by name), a column
        per field label (図番, 図面番号, 図面名称, 縮尺, 日付, 改訂, 設計, 照査,
        承認 ... or those --fields names, in that order), and a last column
        "図面の版", the drawing's fingerprint. A label is a cell whose first
        line is the label (NFKC, spaces left out); its value is the rest of
        its cell, else the cell to its right, else the one below (never a
        label), the title block (the table nearest the sheet's bottom-right
        corner) searched first. The register is CSV as Excel's "CSV UTF-8"
        writes it (to standard output without -o); its paths are relative to
        its folder. Drawings without a field are logged on standard error.

        --apply writes each row back into its drawing: the values that
        differ, by the rules of apply, each drawing saved atomically with
        its .bak. It reads CSV or TSV, UTF-8 (with or without the mark) or
        Shift-JIS, as spreadsheets save it. A drawing whose fingerprint
        differs and whose fields differ from the register is left untouched
        (make the register again); so is one that cannot be read or
        written, and the others go on. One line per drawing on standard
        output; --dry-run lists each change (old -> new) and saves nothing.
        An unknown column, a drawing that is not there or a broken file
        writes nothing (exit 2).

convert reads UTF-8 text from standard input and writes it line by line to
        standard output, converted by ROUTINE: zenToHan, hanToZen (the system's
        full-/half-width mapping), hanKanaToZen, hanDigitToZen, hanAlphaToZen,
        hanSymbolToZen, zenKanaToHan, zenDigitToHan, zenAlphaToHan or
        zenSymbolToHan (one class of characters, one direction).

Exit status: 0 done; 1 stopped by a failure in the drawing (the cells
before it are written and saved; the log on standard error says where),
or for register, a drawing that could not be read or written;
2 bad usage or unreadable input (nothing written).
)";

}  // namespace qorvel
