#!/usr/bin/env bash
# Typing a character and saving with Ctrl+S changes exactly that character in the file,
# whatever its line ends and encoding, and wherever the program was started.
source "$(dirname "$0")/lib.sh"
start_x
mkdir -p "$WORK/docs" "$WORK/cwd"

check_file() {
  local name=$1 bytes=$2 expected=$3
  printf "$bytes" > "$WORK/docs/$name"
  start_app "$WORK/cwd" "$WORK/docs/$name"
  local window
  window=$(wait_for_window "Inkbrook by Tamsweld - $name")
  keys "$window" Z ctrl+s
  wait_until cmp -s "$WORK/docs/$name" <(printf "$expected")
  "$X11CLOSE" "$window"
  wait_for_exit
}

check_file "unix.txt" 'caf\xc3\xa9 au lait\nsecond\n' 'Zcaf\xc3\xa9 au lait\nsecond\n'
check_file "latin.log" 'Gr\xfc\xdfe\r\n\xe9t\xe9\r\n' 'ZGr\xfc\xdfe\r\n\xe9t\xe9\r\n'
echo "PASS: save"
