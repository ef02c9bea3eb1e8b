#!/usr/bin/env bash
# The packaged program where no nanoCAD is registered, as on a new user's
# machine: the empty window's "取得" says in one message that nanoCAD is not
# there and that a DXF drawing can be opened instead, then the file dialog
# "図面を開く" opens; the drawing chosen there goes on to the pick view.
# The message is read as text (Ctrl+C copies a message box's texts).
# Usage: no-cad.sh <zip> <artefact folder> <drawing>
here=$(cd "$(dirname "$0")" && pwd)
drawing=$3
export LC_ALL=C.UTF-8
source "$here/session.sh" no-cad "$1" "$2"
source "$here/controls.sh"

cp "$drawing" "$work/drawing.dxf"
wine "$app/qorvel.exe" >"$work/qorvel.log" 2>&1 &
window=$(wait_for_window '^Qorvel$')
press "$window" "${capture_button[@]}"

# The message box is a second window titled "Qorvel".
message_box() { xdotool search --onlyvisible --name '^Qorvel$' 2>/dev/null | grep -vx "$window" | head -1; }
has_message_box() { [ -n "$(message_box)" ]; }
wait_until 60 "取得 showed no message" has_message_box
box=$(message_box)
copied_message() {
  keys "$box" ctrl+c
  xclip -o -selection clipboard >"$work/artefact-message.txt" 2>/dev/null && grep -q 'nanoCAD' "$work/artefact-message.txt"
}
wait_until 30 "the message's text could not be copied" copied_message
for expected in "nanoCAD がこのコンピューターに見つかりません" "DXF 図面を開いて"; do
  grep -qF "$expected" "$work/artefact-message.txt" || fail "the message does not say \"$expected\""
done
has_window '^図面を開く$' && fail "the file dialog opened before the message was read"
keys "$box" Return

dialog=$(wait_for_window '^図面を開く$' 60)
type_text "$dialog" "$(windows_path "$work/drawing.dxf")"
keys "$dialog" Return
pick=$(wait_for_window '^図形を選択' 60)
keys "$pick" Escape
wait_until 60 "the window does not name the drawing" has_window '^Qorvel \[drawing\.dxf\]$'
echo "取得 without nanoCAD: the message, then 図面を開く; the drawing chosen opened in the pick view"
