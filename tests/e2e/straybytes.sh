#!/usr/bin/env bash
# A UTF-8 file with a byte that is not UTF-8 and a U+2028 in it: a character typed and saved
# is the only change to the file, even one that Windows-1252 cannot hold.
source "$(dirname "$0")/lib.sh"
start_x

before='caf\xc3\xa9 cr\xe8me br\xc3\xbbl\xc3\xa9e\xe2\x80\xa8na\xc3\xafve\r\nend\r\n'
printf "$before" > "$WORK/log.txt"
start_app "$WORK" "$WORK/log.txt"
window=$(wait_for_window "Inkbrook by Tamsweld - log.txt")
keys "$window" Greek_alpha ctrl+s
wait_until cmp -s "$WORK/log.txt" <(printf "\xce\xb1$before")
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: straybytes"
