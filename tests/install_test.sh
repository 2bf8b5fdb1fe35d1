#!/usr/bin/env bash
# The install step: a new folder gets the program and an empty database; installing again never
# touches an existing artikel.mdb or config.ini; the installed program starts from its folder.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/Regalwart"

"$source_dir/scripts/install.sh" "$build" "$folder" >/dev/null
test -x "$folder/regalwart"
[ "$(sqlite3 "$folder/artikel.mdb" "SELECT count(*) FROM sqlite_master WHERE name = 'artikel'")" = 1 ]

sqlite3 "$folder/artikel.mdb" "INSERT INTO artikel (gruppe0, gruppe1, name) VALUES ('A', '-', 'x')"
printf '[main]\r\nfirst_use=0\r\n[eigen]\r\nwert=1\r\n' > "$folder/config.ini"
cp "$folder/artikel.mdb" "$work/artikel.before"
cp "$folder/config.ini" "$work/config.before"

"$source_dir/scripts/install.sh" "$build" "$folder" >/dev/null
cmp "$folder/artikel.mdb" "$work/artikel.before"
cmp "$folder/config.ini" "$work/config.before"

# The program keeps running until it is closed: still alive after two seconds means it started.
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$folder/regalwart" || status=$?
if [ "$status" -ne 124 ]; then
    echo "the installed program ended with status $status" >&2
    exit 1
fi
cmp "$folder/artikel.mdb" "$work/artikel.before"
echo "install_test: 1 passed, 0 failed"
