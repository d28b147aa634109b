#!/usr/bin/env bash
# Kills saves at random moments, many rounds of each kind of file, in an ordinary folder and
# in place (a folder that cannot hold a temporary file), and checks after each that the
# file holds one whole version. Rounds per kind as the first argument (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target tst_killedsave
BRINDAVO_KILL_ROUNDS="${1:-60}" QT_QPA_PLATFORM=offscreen ./build/tst_killedsave \
    killAtAnyMomentLeavesOneWholeVersion
