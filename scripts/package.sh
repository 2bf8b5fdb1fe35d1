#!/usr/bin/env bash
# Builds the Debian source and binary packages, as dpkg-buildpackage does on a fresh clone: the
# files of the checkout (those git tracks or would track, as they are now) are copied into
# BUILD_DIR/regalwart-<version>/ (default build-package/), the packages land in BUILD_DIR, and the
# path of the program's package is printed last: BUILD_DIR/regalwart_<version>_<architecture>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --package

build=${1:-build-package}
version=$(dpkg-parsechangelog -SVersion)
source="$build/regalwart-$version"
rm -rf "$source"
rm -f "$build"/regalwart_* "$build"/regalwart-dbgsym_*
mkdir -p "$source"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            [ -e "$file" ] && printf '%s\0' "$file"
        done |
        tar --null --files-from=- --create --file=- | tar --extract --file=- --directory="$source"
else
    tar --exclude='./build*' --exclude=./.git --create --file=- . |
        tar --extract --file=- --directory="$source"
fi

# At most three compilers at once, unless DEB_BUILD_OPTIONS says otherwise.
jobs=$(nproc)
[ "$jobs" -le 3 ] || jobs=3
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-"parallel=$jobs nocheck"}
(cd "$source" && dpkg-buildpackage -us -uc >../build.log 2>&1) || {
    tail -n 40 "$build/build.log" >&2
    exit 1
}
ls "$build"/regalwart_"$version"_*.deb
