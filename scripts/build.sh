#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info). Arguments are passed on to
# CMake's configure step, e.g. -DCMAKE_COMPILE_WARNING_AS_ERROR=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j2
