#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (as root), builds the program alone (not the tests and
# benchmarks) and starts it; arguments are passed on (bash scripts/run.sh --folder ~/diet).
# The window needs a display: a desktop session, or X forwarding over ssh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j2 --target brindavo
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Brindavo is built (./build/brindavo), but there is no display to show its window on." >&2
    echo "Start it from a desktop session, or on a virtual one: xvfb-run ./build/brindavo" >&2
    exit 1
fi
exec ./build/brindavo "$@"
