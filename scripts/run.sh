#!/usr/bin/env bash
# Installs what is missing, builds, and opens Qorvel on a drawing: the one
# given, else a working copy of the bundled sample in the build folder, copied
# afresh each time, so that "更新" and its backup leave the checkout alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
drawing=${1:-}
if [ -z "$drawing" ]; then
  mkdir -p "$build/samples"
  drawing=$build/samples/table-ja.dxf
  cp "$root/samples/table-ja.dxf" "$drawing"
fi
exec "$build/src/app/qorvel" "$drawing"
