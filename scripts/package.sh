#!/usr/bin/env bash
# Builds the Debian package build-package/brindavo_<version>_<arch>.deb on Debian 12 (as
# root), after checking the desktop entry and the AppStream metadata with their validators,
# and checks the package with lintian, which must report no error and no warning.
# Install it with: apt install ./build-package/brindavo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# dpkg-shlibdeps (dpkg-dev, with file) names the libraries the package depends on;
# setup-debian.sh installs the validators and lintian for testing.
bash scripts/setup-debian.sh test dpkg-dev file

# Debian's hardening flags, as its own packages get them: stack protector, fortified C
# library calls, read-only relocations bound at start. Release's own -O3 stays.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Only the program is built: installing does not wait for the tests and benchmarks.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build build-package -j2 --target brindavo

# The installed tree as the package holds it: the entry, the metadata, and that the
# metadata finds its entry and icon.
rm -rf build-package/stage
DESTDIR="$PWD/build-package/stage" cmake --install build-package
desktop-file-validate build-package/stage/usr/share/applications/*.desktop
appstreamcli validate --no-net build-package/stage/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net build-package/stage/usr

(cd build-package && cpack -G DEB)
ls -l build-package/brindavo_*.deb
# lintian warns about running as root, which the two commands ask for; that is no tag.
lintian --fail-on error,warning build-package/brindavo_*.deb 2> >(grep -v "running with root privileges" >&2)
