#!/bin/sh
# The width mapping of the Windows build (LCMapStringW, under Wine) must equal
# the native one for every BMP character.
# Usage: widthdump_parity.sh <native widthdump> <wine> <widthdump.exe> [--marks]
set -eu
native=$1 wine=$2 windows=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$native" "$@" >"$dir/native.txt"
"$wine" "$windows" "$@" >"$dir/windows.txt"
lines=$(wc -l <"$dir/native.txt")
if [ "$lines" -lt 1000 ]; then
  echo "the native dump has only $lines lines" >&2
  exit 1
fi
if ! cmp -s "$dir/native.txt" "$dir/windows.txt"; then
  echo "code point / native / Windows differ (first 40 lines of the diff):"
  diff "$dir/native.txt" "$dir/windows.txt" | head -40
  exit 1
fi
echo "$lines lines equal"
