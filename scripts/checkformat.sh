#!/usr/bin/env bash
# Fails, naming the places, when a C++ file of the project is not laid out as .clang-format says.
# Run clang-format -i on the named files to fix them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
find about app bench charmap controls document editor fuzz platform rtf tests \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
