#!/usr/bin/env bash
# A word selected with the keyboard and made bold with Ctrl+B is saved bold as RTF, and the
# window carries the program's icon for the desktop.
source "$(dirname "$0")/lib.sh"
start_x

start_app "$WORK"
window=$(wait_for_window "Inkbrook by Tamsweld - Untitled")
icon=$(xprop -id "$window" _NET_WM_ICON)
grep -q 'Icon (16 x 16)' <<< "$icon" || fail "no 16 x 16 window icon: ${icon:0:200}"
grep -q 'Icon (48 x 48)' <<< "$icon" || fail "no 48 x 48 window icon"

keys "$window" p l a i n space w o r d ctrl+shift+Left ctrl+b
keys "$window" alt+f a
dialog=$(wait_for_window "^Save As$")
keys "$dialog" ctrl+a
xdotool type --delay 30 "$WORK/bold.rtf"
xdotool key Return
wait_until has_title "$window" "Inkbrook by Tamsweld - bold.rtf"
wait_until test -s "$WORK/bold.rtf"
# Bold starts at the selected word and nowhere before it.
grep -q 'plain \\b word' "$WORK/bold.rtf" || fail "not bold: $(cat "$WORK/bold.rtf")"
[[ $(grep -o '\\b ' "$WORK/bold.rtf" | wc -l) -eq 1 ]] || fail "bold elsewhere: $(cat "$WORK/bold.rtf")"
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: keys"
