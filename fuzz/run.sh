#!/bin/sh
# Builds the RTF fuzz target with clang++ and the address and undefined-behaviour sanitizers
# in a build folder of its own, runs it over the seeds (the shared corpus when it is there,
# and the test fixtures), then fuzzes for a bounded time. Exits non-zero on a crash.
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$src/build-fuzz}
seconds=${FUZZ_SECONDS:-60}
corpus=${INKBROOK_CORPUS_DIR:-}
if [ -z "$corpus" ]; then
    for candidate in "$src/../shared/rtf-corpus" "$src/../../shared/rtf-corpus"; do
        if [ -d "$candidate" ]; then corpus=$candidate; break; fi
    done
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
cmake -G Ninja -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j2 --target rtf_fuzz

seeds=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$seeds" "$work"' EXIT
if [ -n "$corpus" ] && [ -d "$corpus" ]; then
    cp "$corpus"/*.rtf "$seeds"/ 2>/dev/null || true
else
    echo "run.sh: no shared RTF corpus; fuzzing from the test fixtures only" >&2
fi
cp "$src"/tests/rtf/data/*.rtf "$seeds"/ 2>/dev/null || true

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every seed once, then new inputs for the bounded time; libFuzzer stops with a non-zero
# status at the first crash, leak, sanitizer report or input slower than 10 s.
"$build/fuzz/rtf_fuzz" -runs=0 "$seeds"
"$build/fuzz/rtf_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 "$work" "$seeds"
