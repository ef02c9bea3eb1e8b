#!/usr/bin/env bash
# The packaged program starts in a fresh folder and Wine prefix: the window
# shows its Japanese captions (its toolbar as in the reference picture), and
# every DLL in the package is loaded, all from the package's folder, and Qt's
# Japanese texts are read. When the toolbar changes on purpose, the failing
# run's artefact window-captions-toolbar.png is the new reference.
# Usage: window-captions.sh <zip> <artefact folder> <reference picture>
here=$(cd "$(dirname "$0")" && pwd)
reference=$3
source "$here/session.sh" window-captions "$1" "$2"

WINEDEBUG=+loaddll,+file wine "$app/qorvel.exe" >"$work/qorvel.log" 2>&1 &
window=$(wait_for_window '^Qorvel$')

# The buttons, the check boxes and the tolerance label; not the edit box,
# whose cursor blinks.
toolbar_matches() {
  window_shot "$window" "$work/window.png"
  convert "$work/window.png" -crop 515x45+0+0 +repage "$work/artefact-toolbar.png"
  compare -metric AE -fuzz 10% "$work/artefact-toolbar.png" "$reference" null: 2>"$work/differing"
}
wait_until 60 "the toolbar differs from $reference (the artefacts show it)" toolbar_matches

# Every DLL Wine did not supply itself came from the package, and every file
# in the package was loaded or read: all but the read-me and qorvel-table.exe,
# a program of its own.
folder=$(windows_path "$app" | tr '\\' / | tr 'A-Z' 'a-z')
grep -o 'Loaded L"[^"]*" at [0-9A-F]*: native' "$work/qorvel.log" | sed 's/^Loaded L"//; s/" at .*//' |
  tr '\\' / | tr 'A-Z' 'a-z' | sed 's|//*|/|g' | sort -u >"$work/loaded"
outside=$(grep -v "^$folder/" "$work/loaded" || true)
[ -z "$outside" ] || fail "loaded from outside the package: $outside"
sed "s|^$folder/||" "$work/loaded" >"$work/used"
if grep -q 'CreateFileW L"[^"]*translations[\\]*qtbase_ja\.qm" GENERIC_READ' "$work/qorvel.log"; then
  echo translations/qtbase_ja.qm >>"$work/used"
fi
(cd "$app" && find . -type f | sed 's|^\./||' | tr 'A-Z' 'a-z') | grep -vx 'readme.txt\|qorvel-table.exe' |
  sort >"$work/packaged"
unused=$(comm -23 "$work/packaged" <(sort -u "$work/used"))
[ -z "$unused" ] || fail "in the package but neither loaded nor read: $unused"
echo "toolbar as in the reference; $(sort -u "$work/used" | wc -l) files of the package loaded or read, nothing from outside"
