#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a few seconds
# (the first argument, 5 by default) from its seed corpus in fuzz/corpus. What a run finds
# new stays in a temporary folder; a crash stops the script with libFuzzer's report and
# leaves its input in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
# Optimised a little (-O1), as libFuzzer's own builds are, with line tables for the reports.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DBRINDAVO_FUZZ=ON -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" > /dev/null
nice -n 10 cmake --build build-fuzz -j2 --target fuzz_all
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=0"
# The settings target writes a file per input: on a memory-backed folder it runs about
# five times as fast as on disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
for name in catalogue daylist settings numbers; do
    mkdir -p "$work/$name"
    echo "fuzz_$name: $seconds s"
    build-fuzz/fuzz_$name -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$work/$name" "fuzz/corpus/$name" 2> "$work/$name.log" ||
        { cat "$work/$name.log"; exit 1; }
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$name.log"
done
