#!/usr/bin/env bash
# Kills saves at random moments, many rounds of each kind of file (catalogue, settings, day
# list), in an ordinary folder and in place (a folder that cannot hold a temporary file), and
# checks after each that the file holds one whole version. After each kill, the journal it
# left is made to name a process that runs, as after a reboot that gave the killed writer's
# process id to another program; it must be put back all the same. Rounds per kind as the
# first argument (60 by default; the suite runs 12).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target tst_killedsave
BRINDAVO_KILL_ROUNDS="${1:-60}" QT_QPA_PLATFORM=offscreen ./build/tst_killedsave \
    killAtAnyMomentLeavesOneWholeVersion
