#!/usr/bin/env bash
# Builds Inkbrook and makes its Debian package in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
(cd "$top/build" && cpack -G DEB)
