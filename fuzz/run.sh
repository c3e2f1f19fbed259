#!/bin/sh
# Builds the fuzz targets with clang++ and the address and undefined-behaviour sanitizers in a
# build folder of their own and runs them for about FUZZ_SECONDS in all (60 by default): the
# RTF round trip over the seeds (the shared corpus when it is there, and the test fixtures),
# then on new inputs for most of the time, and the plain-text target, once it is there, for the
# rest. Exits non-zero at the first crash, leak, sanitizer report or differing round trip.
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
targets=rtf_fuzz
plaintext_seconds=0
if [ -f "$src/fuzz/plaintext_fuzz.cpp" ] && grep -q plaintext_fuzz "$src/fuzz/CMakeLists.txt"; then
    targets="$targets plaintext_fuzz"
    plaintext_seconds=$((seconds / 4))
fi
rtf_seconds=$((seconds - plaintext_seconds))

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -g -O1"
cmake -G Ninja -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# shellcheck disable=SC2086 # one word per target
cmake --build "$build" -j2 --target $targets

seeds=$(mktemp -d)
work=$(mktemp -d)
plaintext_work=$(mktemp -d)
trap 'rm -rf "$seeds" "$work" "$plaintext_work"' EXIT
if [ -n "$corpus" ] && [ -d "$corpus" ]; then
    cp "$corpus"/*.rtf "$seeds"/ 2>/dev/null || true
else
    echo "run.sh: no shared RTF corpus; fuzzing from the test fixtures only" >&2
fi
cp "$src"/tests/rtf/data/*.rtf "$src"/tests/rtf/data/corpus/*.rtf "$seeds"/ 2>/dev/null || true

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Every seed once, then new inputs for the bounded time; libFuzzer stops with a non-zero
# status at the first crash, leak, sanitizer report or input slower than 10 s.
"$build/fuzz/rtf_fuzz" -runs=0 "$seeds"
"$build/fuzz/rtf_fuzz" -max_total_time="$rtf_seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="$src/fuzz/rtf.dict" \
    -max_len=65536 "$work" "$seeds"
if [ "$plaintext_seconds" -gt 0 ]; then
    "$build/fuzz/plaintext_fuzz" -max_total_time="$plaintext_seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 "$plaintext_work"
fi
