#!/usr/bin/env bash
# Checks the Debian package made from a configured and built folder with lintian, Debian's
# own checker, and fails on any error or warning it reports (informational tags pass).
#   bash scripts/lintian-check.sh [build-folder]      (./build of this checkout by default)
# The program must be built there already: nothing is compiled. CPack installs it into a
# temporary folder, stripped, and makes the .deb there, which goes when the check ends. The
# sources are only read; the build folder gets what any install writes there (the install
# manifest, dist/compressed/). The suite runs it as the test lintian_package.
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
if [ ! -f "$build/CPackConfig.cmake" ] || [ ! -x "$build/brindavo" ]; then
    echo "lintian-check: $build holds no configured and built program (bash scripts/build.sh)" >&2
    exit 2
fi
for tool in cpack lintian dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "lintian-check: $tool is missing (bash scripts/setup-debian.sh test installs it)" >&2
        exit 2
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/brindavo-lintian.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A Ninja build folder (scripts/build.sh) has no preinstall target, so CPack builds nothing
# first: it installs what is built into its staging folder under $work and packs that.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "lintian-check: cpack failed" >&2
    exit 1
fi
shopt -s nullglob
packages=("$work"/brindavo_*.deb)
if [ ${#packages[@]} -ne 1 ]; then
    cat "$work/cpack.log" >&2
    echo "lintian-check: cpack made ${#packages[@]} packages, expected one" >&2
    exit 1
fi

# lintian warns about running as root, which the test machines do; that is no tag.
echo "lintian: ${packages[0]##*/}"
lintian --fail-on error,warning --display-info "${packages[0]}" 2> >(grep -v 'running with root privileges' >&2)
