# Sourced by scripts/test.sh: prepares the Windows build's tests under Wine.
# A fresh Wine prefix inside the cross-build's folder for the core's test
# programs, the null graphics driver (windows exist without a display), one
# wineserver kept up for the whole run, and the Windows build with its package
# (scripts/windows/build.sh) in build-win/. The package's tests make prefixes
# and displays of their own. test.sh runs the tests (label wine) after the
# native ones.

wine_build=${WINE_BUILD_DIR:-$root/build-win}
export WINEPREFIX=$wine_build/wineprefix
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking for them stalls wineboot.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$wine_build"
if [ -d "$WINEPREFIX" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
wine_started=$SECONDS
wineboot --init >/dev/null 2>&1
wineserver -w
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p >/dev/null 2>&1 </dev/null
# Wine's own services start with the first program and outlive it; started
# here, they do not hold the test runner's output open.
wineboot >/dev/null 2>&1 </dev/null
trap 'WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true' EXIT
echo "Wine prefix $WINEPREFIX ready in $((SECONDS - wine_started)) s"
wine_started=$SECONDS

WINE_BUILD_DIR=$wine_build "$root/scripts/windows/build.sh" "$build"
echo "Windows build in $wine_build done in $((SECONDS - wine_started)) s"
