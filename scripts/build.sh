#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/. Arguments are passed to
# the configuration (CMake -D options).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
cmake --build "$top/build" -j"$(nproc)"
