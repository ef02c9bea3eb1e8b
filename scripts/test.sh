#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
# Areas that need a set-up of their own (a Wine prefix, ...) bring a script here.
for setup in "$root"/scripts/test-setup.d/*.sh; do
  [ -e "$setup" ] && source "$setup"
done
cd "$build"
status=0
ctest --output-on-failure -j "$(nproc)" "$@" || status=$?
# The fuzz targets build with clang, and each runs briefly on a fixed seed.
"$root/scripts/fuzz.sh" --ci || status=$?
# The Windows build under Wine (prepared by test-setup.d/wine.sh).
ctest --test-dir "$wine_build" -L wine --output-on-failure -j "$(nproc)" || status=$?
exit $status
