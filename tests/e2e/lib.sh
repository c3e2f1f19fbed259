# Shared steps of the end-to-end scripts: a private X server, the real program, bounded waits.
set -euo pipefail

INKBROOK=$1
X11CLOSE=$2
WORK=$(mktemp -d)
APP_PID=
XVFB_PID=

cleanup() {
  [[ -n "$APP_PID" ]] && kill "$APP_PID" 2>/dev/null || true
  if [[ -n "$XVFB_PID" ]]; then
    # Waits for the server to be gone: the next script's server could otherwise be given
    # the same display number while this one still answers on it, and then go unreached.
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "visible windows: $(xdotool search --onlyvisible --name '' getwindowname %@ 2>/dev/null | tr '\n' '|')" >&2
  echo "focus: $(xdotool getwindowfocus getwindowname 2>/dev/null)" >&2
  [[ -s "$WORK/app.log" ]] && sed 's/^/program: /' "$WORK/app.log" >&2
  [[ -s "$WORK/xvfb.log" ]] && sed 's/^/X server: /' "$WORK/xvfb.log" >&2
  exit 1
}

start_x() {
  exec 5> "$WORK/display"
  # -noreset: by default the server starts itself anew each time its last client leaves, and
  # refuses connections while it does; a program that connects just then aborts.
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset > "$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [[ -s "$WORK/display" ]] && break
    sleep 0.1
  done
  [[ -s "$WORK/display" ]] || fail "the X server did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
  export QT_QPA_PLATFORM=xcb
  # The program aborts when its first connection fails; the server has to answer first.
  wait_until xdotool getdisplaygeometry
}

# start_app DIR [ARG...]: starts the program from folder DIR.
start_app() {
  local dir=$1
  shift
  (cd "$dir" && exec "$INKBROOK" "$@") > "$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# wait_for_window TITLE-REGEX: prints the id of the first visible window whose title matches.
wait_for_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  fail "no window titled '$1' appeared"
}

wait_for_exit() {
  for _ in $(seq 300); do
    kill -0 "$APP_PID" 2>/dev/null || { APP_PID=; return 0; }
    sleep 0.1
  done
  fail "the program did not end"
}

# wait_until COMMAND...: runs the command until it succeeds, for at most thirty seconds (a
# machine busy with other builds can be that slow).
wait_until() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out waiting for: $*"
}

title_of() {
  xdotool getwindowname "$1"
}

# has_title WINDOW TEXT: whether the window's title is exactly TEXT; a test for wait_until,
# which runs it again on every try.
has_title() {
  [[ "$(title_of "$1")" == "$2" ]]
}

# no_window TITLE-REGEX: whether no visible window's title matches.
no_window() {
  [[ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]]
}

# Asks for the keyboard focus again on every try: a request made while the window was still
# being mapped is lost.
focus_window() {
  xdotool windowfocus "$1" 2>/dev/null || true
  [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]
}

# keys WINDOW KEY...: gives the window the keyboard focus, then presses the keys.
keys() {
  local window=$1
  shift
  wait_until focus_window "$window"
  xdotool key --delay 30 "$@"
}
