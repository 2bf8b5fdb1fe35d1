#!/usr/bin/env bash
# Installs the Debian packages Regalwart needs, when missing: always those that building and
# running the program need (scripts/run.sh); with --tests also those that only the tests, the
# benchmarks and the fuzzers need (scripts/test.sh, bench.sh, fuzz.sh); with --package those that
# build and check the Debian package (scripts/package.sh, tests/package_test.sh).
set -euo pipefail

# The program: the compiler and Qt 6, and what it loads at run time besides the libraries it
# links: the SQLite and PostgreSQL drivers of Qt SQL, the SVG plugins for its icons, Qt's German
# texts and a font. The platform plugins xcb and offscreen come with libqt6gui6. sqlite3 makes the
# empty database of a new program folder (scripts/install.sh). Qt HttpServer serves KiCad's HTTP
# library (its CMake package needs the WebSockets one). Qt's Linguist tools (lupdate, lrelease and
# their CMake package) build the program's translations.
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6svg6
    libsqlite3-dev sqlite3 libzint-dev qt6-httpserver-dev qt6-websockets-dev
    qt6-translations-l10n fonts-dejavu-core qt6-l10n-tools qt6-tools-dev
)
# The tests: a PostgreSQL server of their own, ZXing and pdftoppm read the labels back, clang and
# its runtime build the fuzzers, desktop-file-validate checks the desktop entry. unixODBC and the
# SQLite ODBC driver read the KiCad database library back as KiCad reads it.
tests=(
    postgresql-15 libzxing-dev poppler-utils
    unixodbc unixodbc-dev libsqliteodbc
    clang libclang-rt-14-dev
    desktop-file-utils
)
# The package: dpkg-buildpackage and debhelper, the manual pages' and the icons' tools, the
# checks, and mmdebstrap for the clean root of tests/clean_root_test.sh.
package=(
    dpkg-dev debhelper scdoc librsvg2-bin
    lintian appstream desktop-file-utils mmdebstrap
)

for argument in "$@"; do
    case "$argument" in
    --tests) packages+=("${tests[@]}") ;;
    --package) packages+=("${package[@]}") ;;
    *)
        echo "usage: scripts/deps.sh [--tests] [--package]" >&2
        exit 2
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
