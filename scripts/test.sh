#!/usr/bin/env bash
# Builds Inkbrook and runs every test: the suites, the end-to-end tests and the fuzzer.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" -DINKBROOK_WERROR=ON
(cd "$top/build" && ctest --output-on-failure -j2 --timeout 600)
if [[ -x "$top/fuzz/run.sh" ]]; then
  "$top/fuzz/run.sh"
fi
