#!/usr/bin/env bash
# On a new X server nobody owns the clipboard: every way of pasting leaves the document as it
# was, and the program goes on to save what was typed.
source "$(dirname "$0")/lib.sh"
start_x
printf 'old\n' > "$WORK/note.txt"
start_app "$WORK" "$WORK/note.txt"
window=$(wait_for_window "Inkbrook by Tamsweld - note.txt")
# Shift+Insert also flips the typing mode, as every Insert key does; Insert flips it back.
keys "$window" N ctrl+v shift+Insert Insert
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) click 2
keys "$window" ctrl+Home W ctrl+s
wait_until cmp -s "$WORK/note.txt" <(printf 'WNold\n')
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: paste"
