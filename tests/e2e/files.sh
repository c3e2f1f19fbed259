#!/usr/bin/env bash
# Any name of a file opens it from the command line, and Ctrl+S saves back to that very name;
# a pipe named there is refused with a message and the window still opens.
source "$(dirname "$0")/lib.sh"
start_x

# A name that is not UTF-8: the title shows the stray byte as U+FFFD.
mkdir -p "$WORK/latin"
name=$'caf\xe9.txt'
printf 'old\n' > "$WORK/latin/$name"
start_app "$WORK/latin" "$name"
window=$(wait_for_window "Inkbrook by Tamsweld - caf")
[[ "$(title_of "$window")" == $'Inkbrook by Tamsweld - caf\xef\xbf\xbd.txt' ]] || fail "title $(title_of "$window")"
keys "$window" Z ctrl+s
wait_until cmp -s "$WORK/latin/$name" <(printf 'Zold\n')
[[ "$(ls -A "$WORK/latin" | wc -l)" == 1 ]] || fail "files after the save: $(ls -A "$WORK/latin")"
"$X11CLOSE" "$window"
wait_for_exit

# A name that starts with a dash is a file, not an option.
mkdir -p "$WORK/dash"
printf 'dash\n' > "$WORK/dash/-dash.txt"
start_app "$WORK/dash" -dash.txt
window=$(wait_for_window "Inkbrook by Tamsweld - -dash.txt")
"$X11CLOSE" "$window"
wait_for_exit

# A pipe that no program writes into: an error box at once, then the untitled window.
mkfifo "$WORK/pipe"
start_app "$WORK" "$WORK/pipe"
box=$(wait_for_window "^inkbrook$")
keys "$box" Return
window=$(wait_for_window "Inkbrook by Tamsweld - Untitled")
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: files"
