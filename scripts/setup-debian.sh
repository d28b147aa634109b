#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, for one purpose:
#   run      building and running the program (compiler, Qt, ICU, the window's fonts);
#   test     that, and what the suite and its checks use: clang for the fuzz targets, the
#            validators of the desktop entry and the AppStream metadata, Debian's package
#            checker lintian;
#   measure  that, and the virtual X screen the start-up and keystroke probes show the
#            window on.
# Further package names given after the purpose are installed the same way (the packaging
# script's tools). Only packages that are missing are installed, so a second run is quick.
set -euo pipefail
purpose=${1:-test}
shift || true
run=(cmake ninja-build g++ qt6-base-dev libgl-dev libicu-dev libqt6sql6-sqlite
    fonts-liberation2 fonts-dejavu-core qt6-translations-l10n)
test=(clang libclang-rt-14-dev desktop-file-utils appstream lintian)
measure=(xvfb)
case "$purpose" in
run) packages=("${run[@]}") ;;
test) packages=("${run[@]}" "${test[@]}") ;;
measure) packages=("${run[@]}" "${test[@]}" "${measure[@]}") ;;
*)
    echo "setup-debian.sh: the purpose is run, test or measure, not '$purpose'" >&2
    exit 2
    ;;
esac
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
