#!/usr/bin/env bash
# The packaged program with no drawing, beside a running nanoCAD (the fake
# server registered and its window up, as fakecad.exe makes it): "取得" and
# "更新" go through COM. The fake drawing's texts after an edit of the cell
# holding "ねじ" are the sample's with that text changed.
# Usage: com-edit.sh <zip> <artefact folder> <folder of fakecad.exe and fakenanocad.dll>
here=$(cd "$(dirname "$0")" && pwd)
fake_bin=$3
source "$here/session.sh" com-edit "$1" "$2"
source "$here/controls.sh"

wine "$fake_bin/fakecad.exe" >"$work/fakecad.log" 2>&1 &
wait_until 60 "fakecad.exe did not come up" grep -q ready "$work/fakecad.log"

journal=$work/artefact-journal.txt
FAKE_NANOCAD_JOURNAL=$(windows_path "$journal") wine "$app/qorvel.exe" >"$work/qorvel.log" 2>&1 &
window=$(wait_for_window '^Qorvel$')

press "$window" "${capture_button[@]}"
# The server loads its drawing when the program first asks for it.
wait_until 60 "取得 did not reach the fake nanoCAD" test -s "$journal"
sed 's/\tねじ$/\tM6/' "$journal" >"$work/artefact-expected.txt"
grep -q $'\tM6$' "$work/artefact-expected.txt" || fail "the fake drawing holds no text ねじ"

# The sample's table: 品名 | 数量 over ねじ | (empty).
edit_cell "$window" 1 0 M6
press "$window" "${update_button[@]}"
wait_until 120 "更新 did not change the fake drawing as edited" cmp -s "$journal" "$work/artefact-expected.txt"
echo "取得 and 更新 through COM: the fake drawing's ねじ is now M6"
