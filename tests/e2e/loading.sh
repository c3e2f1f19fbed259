#!/usr/bin/env bash
# A large file shows its first screen while it loads, and closing the window during the load
# ends the program at once, without a question and without touching the file.
source "$(dirname "$0")/lib.sh"
start_x

python3 - "$WORK/big.log" <<'PY'
import sys
line = "[12:00:00] <alice> a line of a long chat log, one of a great many\n"
with open(sys.argv[1], "w") as out:
    out.write(line * 600000)
PY
before=$(md5sum < "$WORK/big.log")
start_app "$WORK" "$WORK/big.log"
window=$(wait_for_window "Inkbrook by Tamsweld")
# Given a large file, the program runs with glibc's huge pages for its allocations.
tr '\0' '\n' < "/proc/$APP_PID/environ" | grep -q '^GLIBC_TUNABLES=.*glibc.malloc.hugetlb=1' ||
    fail "the program does not run with huge pages"
# The title names the file once it is all in: the window is there well before.
has_title "$window" "Inkbrook by Tamsweld - big.log" && fail "the window showed only once the file was in"
"$X11CLOSE" "$window"
status=0
wait "$APP_PID" || status=$?
APP_PID=
[[ $status -eq 0 ]] || fail "the program ended with status $status"
[[ "$(md5sum < "$WORK/big.log")" == "$before" ]] || fail "the file changed"
echo "PASS: loading"
