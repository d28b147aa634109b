#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info: line tables, enough for a
# backtrace, which build in less time than full debug information). Arguments are passed
# on to CMake's configure step, e.g. -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" "$@"
cmake --build build -j2
