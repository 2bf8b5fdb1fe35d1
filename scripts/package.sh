#!/usr/bin/env bash
# Builds the Debian package of the program alone (no tests, benchmarks or fuzzers) in
# build-package/ and prints its path: build-package/regalwart_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package

build="build-package"
# Debian's hardening flags, without debug information: the packaged executable is stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DREGALWART_PACKAGE=ON -DREGALWART_TESTS=OFF -DREGALWART_BENCH=OFF -DREGALWART_FUZZ=OFF \
    -DREGALWART_PCH=ON -DREGALWART_UNITY=ON \
    >/dev/null
cmake --build "$build"
rm -f "$build"/regalwart_*.deb
(cd "$build" && cpack >/dev/null)
ls "$build"/regalwart_*.deb
