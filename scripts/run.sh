#!/usr/bin/env bash
# Installs what is missing, builds, and opens Qorvel on a drawing
# (the bundled sample when none is given).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
exec "$build/src/app/qorvel" "${1:-$root/samples/table-ja.dxf}"
