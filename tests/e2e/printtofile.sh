#!/usr/bin/env bash
# On a machine without a printer, the print dialog offers "Print to File (PDF)" and proposes
# a PDF named after the document in the folder the program was started from: Ctrl+P and
# Return write the document's pages there.
source "$(dirname "$0")/lib.sh"
if command -v lpstat > /dev/null && lpstat -e 2> /dev/null | grep -q .; then
  echo "SKIP: this machine has a printer, which the print dialog chooses first"
  exit 77
fi
start_x
export HOME="$WORK/home"
mkdir -p "$WORK/docs" "$HOME/cwd"
printf '{\\rtf1\\ansi Minutes of the {\\b meeting}\\par}' > "$WORK/docs/minutes.rtf"

start_app "$HOME/cwd" "$WORK/docs/minutes.rtf"
window=$(wait_for_window "Inkbrook by Tamsweld - minutes.rtf")
keys "$window" ctrl+p
dialog=$(wait_for_window "^Print$")
keys "$dialog" Return

printed() {
  pdftotext "$HOME/cwd/minutes.pdf" - 2> /dev/null | grep -qx "Minutes of the meeting"
}
wait_until printed
[[ "$(pdfinfo "$HOME/cwd/minutes.pdf" | sed -n 's/^Pages: *//p')" == 1 ]] || fail "not one page"
no_window "^Print$" || fail "the print dialog is still open"
"$X11CLOSE" "$window"
wait_for_exit
echo "PASS: printtofile"
