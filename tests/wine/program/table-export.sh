#!/usr/bin/env bash
# qorvel-table.exe from the package exports each drawing below as the native
# qorvel-table does: the same bytes and the same exit code.
# Usage: table-export.sh <zip> <artefact folder> <native qorvel-table>
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
native=$3
source "$here/session.sh" table-export "$1" "$2"

# drawing | export arguments: one table, one of three, all rules as one
# grid, a table that is not there, Shift-JIS read through Windows' code page,
# a LibreCAD sheet without a table.
fixtures=$root/tests/host_dxf/fixtures
cases=(
  "$root/samples/table-ja.dxf|"
  "$fixtures/sheet_tables.dxf|--table 2"
  "$fixtures/sheet_tables.dxf|--all"
  "$fixtures/sheet_tables.dxf|--table 9"
  "$fixtures/r12_sjis_undeclared.dxf|"
  "/usr/share/librecad/library/sheets/A2H.dxf|--all"
)
compared=0
for entry in "${cases[@]}"; do
  drawing=${entry%%|*}
  read -r -a arguments <<<"${entry#*|}"
  [ -e "$drawing" ] || fail "no drawing $drawing"
  native_status=0 windows_status=0
  "$native" export "$drawing" "${arguments[@]}" >"$work/artefact-native.tsv" 2>/dev/null || native_status=$?
  wine "$app/qorvel-table.exe" export "$(windows_path "$drawing")" "${arguments[@]}" \
    >"$work/artefact-windows.tsv" 2>"$work/qorvel-table.log" || windows_status=$?
  cmp "$work/artefact-native.tsv" "$work/artefact-windows.tsv" ||
    fail "export of $drawing ${arguments[*]}: the outputs differ"
  [ "$native_status" -eq "$windows_status" ] ||
    fail "export of $drawing ${arguments[*]}: exit code $windows_status, natively $native_status"
  echo "export ${drawing##*/} ${arguments[*]}: $(wc -c <"$work/artefact-native.tsv") bytes equal, exit code $native_status"
  compared=$((compared + 1))
done
echo "$compared exports equal"
