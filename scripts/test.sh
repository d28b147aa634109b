#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (as root), builds Brindavo and runs every test
# on Qt's offscreen platform. The test build turns every compiler warning into an error,
# so a warning cannot slip in unnoticed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh test
bash scripts/build.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
ctest --test-dir build --output-on-failure -j2
