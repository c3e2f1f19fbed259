#!/usr/bin/env bash
# Save As onto an existing file asks in the dialog first: No keeps the file, Yes replaces it.
source "$(dirname "$0")/lib.sh"
start_x
printf 'another file\n' > "$WORK/other.txt"

start_app "$WORK"
window=$(wait_for_window "Inkbrook by Tamsweld - Untitled")
keys "$window" a b c

save_as_windows() {
  xdotool search --onlyvisible --name '^Save As$' 2>/dev/null | wc -l
}
confirmation_shown() { (( $(save_as_windows) >= 2 )); }
confirmation_gone() { (( $(save_as_windows) == 1 )); }
dialog_gone() { (( $(save_as_windows) == 0 )); }
# The confirmation: the window of that name that is not the dialog.
confirmation_of() {
  xdotool search --onlyvisible --name '^Save As$' 2>/dev/null | grep -vx "$1" | head -1
}
title_is() { [[ "$(title_of "$window")" == "Inkbrook by Tamsweld - $1" ]]; }

# save_as ANSWER: chooses other.txt in Save As and answers the dialog's confirmation.
save_as() {
  keys "$window" alt+f a
  local dialog
  dialog=$(wait_for_window "^Save As$")
  keys "$dialog" ctrl+a
  xdotool type --delay 30 "$WORK/other.txt"
  xdotool key Return
  # The confirmation carries the dialog's title: two windows of that name are shown. The
  # answer goes to it once it has the focus, not to the dialog's name field before that.
  wait_until confirmation_shown
  keys "$(confirmation_of "$dialog")" "$1"
}

save_as n
wait_until confirmation_gone
cmp -s "$WORK/other.txt" <(printf 'another file\n') || fail "No replaced the file"
keys "$(xdotool search --onlyvisible --name '^Save As$' | head -1)" Escape
wait_until dialog_gone
title_is Untitled || fail "title $(title_of "$window")"

save_as y
wait_until dialog_gone
wait_until title_is other.txt
wait_until cmp -s "$WORK/other.txt" <(printf 'abc')
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: saveasconfirm"
