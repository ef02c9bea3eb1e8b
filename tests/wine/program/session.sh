# A fresh Windows user for one package test: the zip unzipped into an empty
# folder, a new Wine prefix and a virtual display (Xvfb) of its own.
#   source session.sh <test name> <zip> <artefact folder>
# Gives $app (the unzipped program folder), $work (a scratch folder) and the
# helpers below; a failing test leaves a screenshot <test name>.png, Wine's
# output (the scratch folder's *.log) and the scratch folder's artefact-* files
# in the artefact folder.
set -euo pipefail
session_name=$1 session_zip=$2 session_artefacts=$3
mkdir -p "$session_artefacts"
rm -f "$session_artefacts/$session_name".*
work=$(mktemp -d "${TMPDIR:-/tmp}/qorvel-$session_name.XXXXXX")
mkdir "$work/user"
unzip -q "$session_zip" -d "$work/user"
app=$work/user/Qorvel

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!

session_end() {
  local status=$?
  if [ $status -ne 0 ]; then
    if [ -n "${DISPLAY:-}" ]; then
      import -display "$DISPLAY" -window root "$session_artefacts/$session_name.png" 2>/dev/null || true
    fi
    cat "$work"/*.log >"$session_artefacts/$session_name.log" 2>/dev/null || true
    for kept in "$work"/artefact-*; do
      [ -e "$kept" ] && cp "$kept" "$session_artefacts/$session_name-${kept##*/artefact-}"
    done
    echo "screenshot and Wine's output: $session_artefacts/$session_name.*" >&2
  fi
  wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
  exit $status
}
trap session_end EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# wait_until <seconds> <what> <command...>: polls the command until it succeeds.
wait_until() {
  local limit=$1 what=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || fail "$what (waited $limit s)"
    sleep 0.5
  done
}

wait_until 30 "Xvfb did not start" test -s "$work/display"
export DISPLAY=:$(cat "$work/display")
wineboot --init >"$work/wineboot.log" 2>&1
wineserver -w

windows_path() { winepath -w "$1" 2>/dev/null; }

# The first top-level window whose title matches the pattern.
window_titled() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
has_window() { [ -n "$(window_titled "$1")" ]; }
has_no_window() { [ -z "$(window_titled "$1")" ]; }
wait_for_window() {
  wait_until "${2:-120}" "no window titled '$1'" has_window "$1"
  window_titled "$1"
}

# click <window> <x> <y>: a left click at a point of the window's client area.
click() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

# Keys reach a Wine window only once it has the X input focus: there is no
# window manager to give it.
keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key --delay 80 "$@"
}
type_text() {
  xdotool windowfocus --sync "$1"
  xdotool type --delay 80 "$2"
}

# The window's client area (0,0)-(w,h) as a PNG file.
window_shot() {
  import -display "$DISPLAY" -window "$1" "$2"
}
