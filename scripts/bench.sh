#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (as root), builds Brindavo and prints the benchmark
# table: the window's operations on catalogues of 7,413, 100,000 and 1,000,000 foods,
# each beside a plain-Qt reference measured in the same run, and the memory they take.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh measure
bash scripts/build.sh -DBRINDAVO_BENCH=ON
QT_QPA_PLATFORM=offscreen ./build/brindavo_bench
