#!/usr/bin/env bash
# Builds Brindavo with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan and
# runs the whole suite there: a read past a buffer, a use after free, an overflowing
# integer or a call on a destroyed object then fails its test instead of passing by luck.
# Further arguments go to ctest (for example -R startup). Optimised a little (-O1), which
# the sanitizers need no more than, with line tables for their reports; the benchmarks are
# built here too, warnings as errors, so that a change that breaks them is seen. The test
# build has already compiled each file on its own, so this one compiles them in batches
# (a unity build), each header once a batch, and links the libraries shared. The tests'
# own code is compiled at -Og here (-O0 in the test build), so that GCC's warnings that
# need optimisation, a variable read before it is set among them, cover it too.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBRINDAVO_BENCH=ON \
    -DCMAKE_UNITY_BUILD=ON -DBRINDAVO_SHARED_LIBRARIES=ON -DBRINDAVO_TEST_OPTIMISATION=-Og \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
nice -n 10 cmake --build build-asan -j2
# Qt and the font libraries keep caches until exit that LeakSanitizer would count as leaks
# of ours; leaks are left to the normal tools.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j2 "$@"
