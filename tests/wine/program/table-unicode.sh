#!/usr/bin/env bash
# qorvel-table.exe from the package with paths beyond the ANSI code page and a
# console: export and apply of drawings named in Japanese (and in characters
# Shift-JIS lacks), the output equal to the native tool's; then the same
# export and an error naming such a path written to Wine's console, read back
# from the terminal it draws on.
# Usage: table-unicode.sh <zip> <artefact folder> <native qorvel-table>
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
native=$3
# Wine turns the Unix command line and file names into UTF-16 by the locale.
export LC_ALL=C.UTF-8
source "$here/session.sh" table-unicode "$1" "$2"

sample=$root/samples/table-ja.dxf
mkdir "$work/図面" "$work/出力"
names=("表題欄.dxf" "図面/x.dxf" "도면 ñ 𠮷.dxf")
for name in "${names[@]}"; do cp "$sample" "$work/$name"; done

# export: the same bytes and exit code as the native tool on the same file.
for name in "${names[@]}"; do
  "$native" export "$work/$name" >"$work/artefact-native.tsv" 2>/dev/null
  status=0
  wine "$app/qorvel-table.exe" export "$(windows_path "$work/$name")" \
    >"$work/artefact-windows.tsv" 2>"$work/qorvel-table.log" || status=$?
  [ "$status" -eq 0 ] || fail "export $name: exit code $status ($(cat "$work/qorvel-table.log"))"
  cmp "$work/artefact-native.tsv" "$work/artefact-windows.tsv" || fail "export $name: the outputs differ"
  echo "export $name: $(wc -c <"$work/artefact-native.tsv") bytes equal"
done

# apply, with -o into a Japanese folder and over the drawing itself: the
# drawings written are the native tool's bytes.
awk 'BEGIN { FS = OFS = "\t" } NR == 2 { $2 = "座金" } 1' "$work/artefact-native.tsv" >"$work/表.tsv"
cp "$sample" "$work/native.dxf"
"$native" apply "$work/native.dxf" "$work/表.tsv" -o "$work/native-out.dxf" 2>/dev/null
cmp -s "$sample" "$work/native-out.dxf" && fail "the edited table changes nothing"
wine "$app/qorvel-table.exe" apply "$(windows_path "$work/表題欄.dxf")" "$(windows_path "$work/表.tsv")" \
  -o "$(windows_path "$work/出力/結果.dxf")" 2>"$work/qorvel-table.log" || fail "apply -o: $(cat "$work/qorvel-table.log")"
cmp "$work/native-out.dxf" "$work/出力/結果.dxf" || fail "apply -o 出力/結果.dxf: not the native tool's drawing"
cmp -s "$sample" "$work/表題欄.dxf" || fail "apply -o changed its input drawing"
wine "$app/qorvel-table.exe" apply "$(windows_path "$work/図面/x.dxf")" "$(windows_path "$work/表.tsv")" \
  2>"$work/qorvel-table.log" || fail "apply: $(cat "$work/qorvel-table.log")"
cmp "$work/native-out.dxf" "$work/図面/x.dxf" || fail "apply 図面/x.dxf: not the native tool's drawing"
cmp "$sample" "$work/図面/x.bak" || fail "apply 図面/x.dxf: no backup 図面/x.bak as it was"
echo "apply -o 出力/結果.dxf and over 図面/x.dxf: the native tool's drawing"

# The console: Wine's console on a terminal (script gives it one, wide enough
# for the rows), its screen as the terminal receives it, cursor codes left out.
# on_console <stdout|stderr> <arguments...>: only that stream goes to the console.
on_console() {
  local quiet=2 command
  [ "$1" = stderr ] && quiet=1
  shift
  command="stty cols 400 rows 200; $(printf '%q ' wine "$app/qorvel-table.exe" "$@") $quiet>/dev/null"
  script -qec "$command" /dev/null </dev/null | sed -E $'s/\e\\[[0-9;?]*[A-Za-z]//g; s/\e\\][^\a]*\a//g'
}
# The console shows a TAB as blanks up to the next stop and drops blanks at
# the ends of lines: compared with runs of blanks as one.
blanks_as_one() { tr -d '\r' | tr -s ' \t' ' ' | sed 's/ $//'; }
on_console stdout export "$(windows_path "$work/表題欄.dxf")" >"$work/artefact-console.txt"
blanks_as_one <"$work/artefact-native.tsv" >"$work/native.txt"
blanks_as_one <"$work/artefact-console.txt" >"$work/console.txt"
cmp "$work/native.txt" "$work/console.txt" || fail "export on the console does not read as the native output"
# (Wine's console shows a character beyond U+FFFF as two U+FFFD: one within.)
missing="$(windows_path "$work")\\ない図面-도면.dxf"
on_console stderr list "$missing" >"$work/artefact-console-error.txt" || true
grep -qF "ない図面-도면.dxf" "$work/artefact-console-error.txt" || fail "the error on the console does not name the path"
echo "on the console: the export reads as the native output, the error names ない図面-도면.dxf"
