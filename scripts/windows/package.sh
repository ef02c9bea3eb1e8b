#!/usr/bin/env bash
# Makes qorvel-windows-x64.zip: the two programs, the Qt DLLs and plugins they
# load, the DLLs those need (Qt's and MinGW's runtime, found by following the
# imports), Qt's Japanese texts and a read-me. Nothing else.
# Usage: package.sh <zip to write> <Qt for MinGW> <qorvel.exe> <qorvel-table.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$(realpath -m "$1") qt=$2
runtime_dirs=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/Qorvel
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"
cp "$3" "$4" "$folder/"
# The platform plugin, and the style Qt chooses on Windows when it is there.
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
cp /usr/share/qt6/translations/qtbase_ja.qm "$folder/translations/"
# Windows' Notepad reads UTF-8 with a byte order mark and CR LF line ends.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$here/README-ja.txt"; } >"$folder/README.txt"

# The DLLs a binary imports that are not Windows' own, found in runtime_dirs.
imports() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | while read -r name; do
    for dir in "${runtime_dirs[@]}"; do
      if [ -e "$dir/$name" ]; then echo "$dir/$name"; break; fi
    done
  done
}
pending=("$folder"/*.exe "$folder"/platforms/*.dll "$folder"/styles/*.dll)
while ((${#pending[@]})); do
  binary=${pending[0]}
  pending=("${pending[@]:1}")
  while read -r dll; do
    [ -n "$dll" ] || continue
    if [ ! -e "$folder/$(basename "$dll")" ]; then
      cp "$dll" "$folder/"
      pending+=("$folder/$(basename "$dll")")
    fi
  done < <(imports "$binary")
done
# Debian's libstdc++ DLL carries its debug information (20 MB of 23).
x86_64-w64-mingw32-strip --strip-unneeded "$folder"/*.exe "$folder"/lib*.dll

rm -f "$zip"
(cd "$stage" && zip -q -9 -r "$zip" Qorvel)
echo "$zip: $(du -k "$zip" | cut -f1) KB"
