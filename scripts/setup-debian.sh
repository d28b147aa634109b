#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need: the validators
# of the desktop entry and the AppStream metadata and Debian's package checker lintian are
# among them, so that their tests run everywhere. Only packages that are missing are
# installed, so a second run is quick. Further package names given as arguments are
# installed the same way (the packaging script's tools).
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libicu-dev fonts-liberation2 fonts-dejavu-core xvfb
    qt6-translations-l10n libqt6sql6-sqlite clang libclang-rt-14-dev desktop-file-utils appstream lintian "$@")
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
