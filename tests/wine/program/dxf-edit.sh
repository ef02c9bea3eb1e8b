#!/usr/bin/env bash
# The packaged program on a DXF drawing given as its argument: "取得", a
# window selection over the whole pick view, Enter; a cell edited; "更新".
# The saved drawing, read by the native qorvel-table, is the table as it was
# with that one cell changed.
# Usage: dxf-edit.sh <zip> <artefact folder> <native qorvel-table> <drawing>
here=$(cd "$(dirname "$0")" && pwd)
native=$3 drawing=$4
source "$here/session.sh" dxf-edit "$1" "$2"
source "$here/controls.sh"

cp "$drawing" "$work/drawing.dxf"
"$native" export "$work/drawing.dxf" >"$work/before.tsv" 2>/dev/null
# Row 7, column 2 of the table (the arrows go 6 down and 1 right from the first cell).
awk 'BEGIN { FS = OFS = "\t" } NR == 7 { $2 = "Washer" } 1' "$work/before.tsv" >"$work/artefact-expected.tsv"
cmp -s "$work/before.tsv" "$work/artefact-expected.tsv" && fail "the drawing's table has no cell to change at row 7, column 2"

wine "$app/qorvel.exe" "$(windows_path "$work/drawing.dxf")" >"$work/qorvel.log" 2>&1 &
window=$(wait_for_window '^Qorvel \[drawing\.dxf\]$')  # named from the moment it opens

# The pick view opens only on an open drawing (else 取得 offers a file dialog).
press "$window" "${capture_button[@]}"
pick=$(wait_for_window '^図形を選択')
eval "$(xdotool getwindowgeometry --shell "$pick")"
xdotool mousemove $((X + 4)) $((Y + 4)) mousedown 1 mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) \
  mousemove $((X + WIDTH - 4)) $((Y + HEIGHT - 4)) mouseup 1
picked() { xdotool getwindowname "$pick" | grep -q '^図形を選択 ([1-9][0-9]* 個)$'; }
wait_until 30 "the window selection picked nothing" picked
keys "$pick" Return
wait_until 60 "the pick view stayed open" has_no_window '^図形を選択'
wait_until 60 "the window does not name the drawing" has_window '^Qorvel \[drawing\.dxf\]$'

edit_cell "$window" 6 1 Washer
press "$window" "${update_button[@]}"
# The first save keeps the original as drawing.bak.
wait_until 120 "the drawing was not saved" test -e "$work/drawing.bak"
wait_until 30 "the saved drawing does not read back as edited" \
  sh -c '"$1" export "$2" >"$3" 2>/dev/null && cmp -s "$3" "$4"' - "$native" "$work/drawing.dxf" "$work/artefact-after.tsv" "$work/artefact-expected.tsv"
echo "saved; qorvel-table reads row 7, column 2 as Washer, the rest unchanged"
