#!/usr/bin/env bash
# Start-up as a user sees it: from the start of the program's own process to its window's
# first full frame on a virtual X server (Xvfb, no window manager) through Qt's xcb
# platform, with catalogues from the shipped one to a shuffled million, beside an empty
# QMainWindow of the same size (medians of interleaved runs), then the million's first frame
# to its grid's rows beside a byte sort of the file. Needs xvfb (scripts/setup-debian.sh
# measure installs it) and a build with brindavo_bench.
# Usage: scripts/startup-frames.sh [build folder] [shipped|all [program file]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
display=${FRAMES_DISPLAY:-58}
runtime=$(mktemp -d)

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$runtime"' EXIT
# The server is ready once its socket is there.
for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done

DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" "$build"/brindavo_bench --startup-table "${2:-all}" ${3:+"$3"}
