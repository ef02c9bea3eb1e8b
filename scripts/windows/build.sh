#!/usr/bin/env bash
# Cross-builds the Windows programs, qorvel-windows-x64.zip and the tests that
# run under Wine into build-win/ (WINE_BUILD_DIR overrides), with MinGW-w64
# (posix threads) against Qt for MinGW: the archive in ../shared/qt6-mingw/
# unpacked into the build folder, or where there is none, the Qt that
# build-qt-mingw.sh builds from Debian's source package once.
# Usage: build.sh [native build folder, whose qorvel-table and widthdump the
#        tests compare with; default build/]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WINE_BUILD_DIR:-$root/build-win}
native=${1:-$root/build}
# shared/ lies beside the clone; a git worktree finds it beside the main one.
archive=${QT_MINGW_ARCHIVE:-}
if [ -z "$archive" ]; then
  common=$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || echo "$root/.git")
  main=$(dirname "$common")
  for candidate in "$root" "$main"; do
    archive=$candidate/../shared/qt6-mingw/qt6-mingw.tar.xz
    [ -e "$archive" ] && break
  done
fi

mkdir -p "$build"
if [ -e "$archive" ]; then
  qt=$build/qt6-mingw
  if [ ! -e "$qt/unpacked" ] || [ "$archive" -nt "$qt/unpacked" ]; then
    rm -rf "$qt"
    tar -C "$build" -xJf "$archive"
    touch "$qt/unpacked"
  fi
else
  qt=${XDG_CACHE_HOME:-$HOME/.cache}/qorvel/qt6-mingw
  echo "No $archive: Qt for MinGW comes from $qt"
  "$root/scripts/windows/build-qt-mingw.sh" "$qt"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQORVEL_BUILD_BENCH=OFF \
  -DQORVEL_NATIVE_WIDTHDUMP="$native/tests/text/widthdump/widthdump" \
  -DQORVEL_NATIVE_TABLE="$native/src/cli/qorvel-table" >/dev/null
cmake --build "$build" -j "$(nproc)"
