#!/usr/bin/env bash
# The packaged program starts in a fresh folder and Wine prefix: the window
# shows its Japanese captions (its toolbar as in the reference picture), and
# every DLL in the package is loaded, all from the package's folder.
# Usage: window-captions.sh <zip> <artefact folder> <reference picture>
here=$(cd "$(dirname "$0")" && pwd)
reference=$3
source "$here/session.sh" window-captions "$1" "$2"

WINEDEBUG=+loaddll wine "$app/qorvel.exe" >"$work/qorvel.log" 2>&1 &
window=$(wait_for_window '^Qorvel$')

# The buttons, the check boxes and the tolerance label; not the edit box,
# whose cursor blinks.
toolbar_matches() {
  window_shot "$window" "$work/window.png"
  convert "$work/window.png" -crop 515x45+0+0 +repage "$work/artefact-toolbar.png"
  compare -metric AE -fuzz 10% "$work/artefact-toolbar.png" "$reference" null: 2>"$work/differing"
}
wait_until 60 "the toolbar differs from $reference (the artefacts show it)" toolbar_matches

# Every DLL Wine did not supply itself came from the package, and every one
# in the package was loaded (qorvel-table.exe is a program of its own).
folder=$(windows_path "$app" | tr '\\' /)
grep -o 'Loaded L"[^"]*" at [0-9A-F]*: native' "$work/qorvel.log" | sed 's/^Loaded L"//; s/" at .*//; s/\\\\/\//g' |
  tr 'A-Z' 'a-z' | sort -u >"$work/loaded"
prefix=$(echo "$folder/" | tr 'A-Z' 'a-z')
outside=$(grep -v "^$prefix" "$work/loaded" || true)
[ -z "$outside" ] || fail "loaded from outside the package: $outside"
(cd "$app" && find . -iname '*.dll' -o -iname '*.exe' | sed 's|^\./||' | tr 'A-Z' 'a-z' | sort) >"$work/packaged"
sed "s|^$prefix||" "$work/loaded" | sort >"$work/loaded-names"
unused=$(comm -23 "$work/packaged" "$work/loaded-names" | grep -vx 'qorvel-table.exe' || true)
[ -z "$unused" ] || fail "in the package but not loaded: $unused"
echo "toolbar as in the reference; $(wc -l <"$work/loaded") files loaded, all from the package"
