#!/usr/bin/env bash
# Saving a file that another program wrote since it was opened asks first; No keeps that
# program's file as it wrote it, and the typing stays unsaved.
source "$(dirname "$0")/lib.sh"
start_x
printf 'original\n' > "$WORK/notes.txt"

question_gone() {
  [[ -z "$(xdotool search --onlyvisible --name '^Confirm$' 2>/dev/null)" ]]
}

start_app "$WORK" "$WORK/notes.txt"
window=$(wait_for_window "Inkbrook by Tamsweld - notes.txt")
printf 'written by another program\n' > "$WORK/notes.txt"
keys "$window" Z ctrl+s
question=$(wait_for_window "^Confirm$")
keys "$question" n
wait_until question_gone
cmp -s "$WORK/notes.txt" <(printf 'written by another program\n') || fail "the file was replaced"

"$X11CLOSE" "$window"
question=$(wait_for_window "^Confirm$")
keys "$question" n
wait_for_exit
cmp -s "$WORK/notes.txt" <(printf 'written by another program\n') || fail "the file was replaced"
echo "PASS: changedondisk"
