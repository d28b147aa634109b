#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (as root), builds Brindavo and runs every test
# on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j2
