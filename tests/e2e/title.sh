#!/usr/bin/env bash
# The window opens untitled without an argument, and with a file named on the command line.
source "$(dirname "$0")/lib.sh"
start_x

start_app "$WORK"
window=$(wait_for_window "Inkbrook by Tamsweld")
[[ "$(title_of "$window")" == "Inkbrook by Tamsweld - Untitled" ]] || fail "title $(title_of "$window")"
"$X11CLOSE" "$window"
wait_for_exit

mkdir -p "$WORK/elsewhere" "$WORK/start here"
printf 'first line\nsecond line\n' > "$WORK/elsewhere/my notes.txt"
start_app "$WORK/start here" "$WORK/elsewhere/my notes.txt" "ignored second argument"
window=$(wait_for_window "Inkbrook by Tamsweld")
wait_until has_title "$window" "Inkbrook by Tamsweld - my notes.txt"
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: title"
