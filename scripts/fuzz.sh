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
# Two targets at a time, one a core.
fuzz() {
    mkdir -p "$work/$1"
    build-fuzz/fuzz_$1 -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$work/$1" "fuzz/corpus/$1" 2> "$work/$1.log"
}
report() {
    echo "fuzz_$1: $seconds s"
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/$1.log"
}
for pair in "catalogue daylist" "settings numbers" "journal diaryrows" "csv commandline"; do
    set -- $pair
    fuzz "$1" & first=$!
    fuzz "$2" & second=$!
    wait $first || { kill $second 2>/dev/null; cat "$work/$1.log"; exit 1; }
    wait $second || { cat "$work/$2.log"; exit 1; }
    report "$1"
    report "$2"
done
