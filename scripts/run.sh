#!/usr/bin/env bash
# Builds Inkbrook and starts it, with the document named on the command line if any.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/app/inkbrook" "$@"
