#!/usr/bin/env bash
# Closing a window with unsaved typing asks "Confirm"; Escape keeps the window, No closes it.
source "$(dirname "$0")/lib.sh"
start_x

start_app "$WORK"
window=$(wait_for_window "Inkbrook by Tamsweld - Untitled")
keys "$window" a b c
"$X11CLOSE" "$window"
question=$(wait_for_window "^Confirm$")
keys "$question" Escape
wait_until no_window '^Confirm$'
kill -0 "$APP_PID" || fail "the program ended after Cancel"

"$X11CLOSE" "$window"
question=$(wait_for_window "^Confirm$")
keys "$question" n
wait_for_exit
echo "PASS: confirm"
