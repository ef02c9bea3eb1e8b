#!/usr/bin/env bash
# Builds Qt 6 qtbase (Core, Gui, Widgets, the windows platform plugin and the
# Windows Vista style) for 64-bit Windows with Debian's MinGW-w64 (posix
# threads), from Debian's own qt6-base source package, into a cache folder.
# Needs a deb-src entry for bookworm and root (or sudo) for apt; about
# 20 minutes on 2 cores and 2 GB of disk, once: a finished tree is kept.
# Usage: build-qt-mingw.sh [prefix]   (default ~/.cache/qorvel/qt6-mingw)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/qorvel
prefix=${1:-$cache/qt6-mingw}
work=$cache/qt6-mingw-work
jobs=${JOBS:-2}
version=6.4.2

if [ -f "$prefix/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ]; then
  echo "Qt for MinGW is in $prefix"
  exit 0
fi

sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
# Debian's host Qt of the same version gives moc, rcc and uic.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
  qt6-base-dev qt6-base-dev-tools cmake ninja-build perl dpkg-dev \
  g++-mingw-w64-x86-64-posix mingw-w64-tools >/dev/null
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
case $host_version in
  $version*) ;;
  *) echo "Debian's qt6-base-dev is $host_version; this build needs $version." >&2; exit 1 ;;
esac

mkdir -p "$work/src"
source_dir=$work/qt6-base
if [ ! -d "$source_dir" ]; then
  if ! ls "$work"/src/qt6-base_*.dsc >/dev/null 2>&1; then
    if ! (cd "$work/src" && apt-get source --download-only "qt6-base=$host_version"); then
      echo "apt cannot fetch Debian's qt6-base source: add a deb-src entry for bookworm" >&2
      echo "(Types: deb-src beside the deb entry in /etc/apt/sources.list.d/) and run apt-get update." >&2
      exit 1
    fi
  fi
  # dpkg-source applies Debian's patches.
  dpkg-source -x "$(ls "$work"/src/qt6-base_*.dsc | head -1)" "$source_dir.partial"
  mv "$source_dir.partial" "$source_dir"
fi

# The wintab header is not in Debian's source, hence no tablet events.
build_dir=$work/build
rm -rf "$build_dir"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF -DFEATURE_pkg_config=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
  -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_androiddeployqt=OFF \
  -DFEATURE_tabletevent=OFF >"$work/configure.log"
cmake --build "$build_dir" -j "$jobs"
cmake --install "$build_dir" --strip >"$work/install.log"
echo "Qt for MinGW is in $prefix"
