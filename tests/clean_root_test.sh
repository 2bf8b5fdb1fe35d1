#!/usr/bin/env bash
# Opt-in, not part of CI (it fetches some 150 packages from the Debian mirror through apt and
# takes minutes; tests/package_test.sh simulates the same install instead): the built package is
# installed with apt, without recommended packages, into a fresh Debian 12 root that mmdebstrap
# makes, and the launcher started there offscreen as a new user must make the program folder and
# keep the program running on its database. Needs root. Usage: tests/clean_root_test.sh [DEB]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
deb=$(readlink -f -- "${1:-$(ls "$source_dir"/build-package/regalwart_*_*.deb)}")
[ "$(id -u)" -eq 0 ] || {
    echo "clean_root_test: skipped, mmdebstrap and chroot need root" >&2
    exit 0
}
"$source_dir/scripts/deps.sh" --package
work=$(mktemp -d)
root="$work/root"
cleanup() {
    umount "$root/proc" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The package is copied in and installed by apt inside the new root, as a user would.
name=$(basename "$deb")
if ! mmdebstrap --variant=apt --aptopt='APT::Install-Recommends "false"' \
    --customize-hook="copy-in $deb /tmp" \
    --customize-hook="chroot \"\$1\" apt-get install --yes /tmp/$name" \
    bookworm "$root" >"$work/mmdebstrap.log" 2>&1; then
    tail -n 40 "$work/mmdebstrap.log" >&2
    echo "FAILED: the package cannot be installed into a clean root" >&2
    exit 1
fi
# shellcheck disable=SC2016 # dpkg-query's own field
! chroot "$root" dpkg-query -W -f='${Status}' libqt6sql6-psql 2>/dev/null | grep -q 'ok installed' ||
    { echo "FAILED: the PostgreSQL driver was installed without recommends" >&2; exit 1; }

mount -t proc proc "$root/proc"
status=0
# shellcheck disable=SC2016 # $HOME is the chroot's
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/home/neu LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    sh -c 'mkdir -p "$HOME" && exec timeout 20 regalwart' >"$work/output" 2>&1 || status=$?
cat "$work/output"
# 124: still running when timeout ended it.
if [ "$status" -ne 124 ] || [ ! -s "$root/home/neu/Regalwart/artikel.mdb" ] ||
    grep -q 'Treiber' "$work/output"; then
    echo "FAILED: the program did not run on a new folder in the clean root (status $status)" >&2
    exit 1
fi
echo "clean_root_test: the package installs into a clean root and runs there"
