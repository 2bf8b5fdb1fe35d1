#!/usr/bin/env bash
# The install step: a new folder gets the program and an empty database; installing again never
# touches an existing artikel.mdb or config.ini; the installed program starts from its folder; the
# desktop entry and the icon land in the user's data folder (here one inside the test's folder).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/Regalwart"
export XDG_DATA_HOME="$work/data"
entry="$XDG_DATA_HOME/applications/regalwart.desktop"
icon="$XDG_DATA_HOME/icons/hicolor/scalable/apps/regalwart.svg"

# The value of a key of the desktop entry's main group.
entry_value() {
    sed -n "s/^$1=//p" "$entry"
}

# Exec='s single quoted argument as the desktop reads it: the value's escapes, then the quoting's.
exec_path() {
    entry_value Exec | sed -e 's/^"//' -e 's/"$//' -e 's/\\\\/\\/g' -e 's/\\\(.\)/\1/g' -e 's/%%/%/g'
}

# desktop-file-validate, where installed (Debian: desktop-file-utils): no error and no hint.
validate_entry() {
    if command -v desktop-file-validate >/dev/null; then
        local report status=0
        report=$(desktop-file-validate "$entry" 2>&1) || status=$?
        if [ "$status" -ne 0 ] || [ -n "$report" ]; then
            echo "$report" >&2
            exit 1
        fi
    fi
}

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

# The desktop entry starts the installed executable and shows our icon.
[ "$(entry_value Name)" = Regalwart ]
[ "$(entry_value Icon)" = regalwart ]
[ "$(entry_value Terminal)" = false ]
[ "$(entry_value Categories)" = "Office;" ]
[ "$(entry_value StartupWMClass)" = regalwart ]
[ -n "$(entry_value GenericName)" ] && [ -n "$(entry_value Comment)" ]
[ "$(exec_path)" = "$folder/regalwart" ]
cmp "$icon" "$source_dir/gui/frame/icons/regalwart.svg"
validate_entry
# A folder name with blanks and the characters the Exec quoting must escape.
odd="$work/Mein \"Lager\" \$HOME \`x\` 100% a\\b"
"$source_dir/scripts/install.sh" "$build" "$odd" >/dev/null
[ "$(exec_path)" = "$odd/regalwart" ]
test -x "$(exec_path)"
validate_entry

# The program keeps running until it is closed: still alive after two seconds means it started.
# It indexes the row added by hand for its search, and leaves the articles as they are.
sqlite3 "$folder/artikel.mdb" "SELECT * FROM artikel" > "$work/rows.before"
status=0
QT_QPA_PLATFORM=offscreen timeout 2 "$folder/regalwart" || status=$?
if [ "$status" -ne 124 ]; then
    echo "the installed program ended with status $status" >&2
    exit 1
fi
sqlite3 "$folder/artikel.mdb" "SELECT * FROM artikel" | cmp - "$work/rows.before"
echo "install_test: 1 passed, 0 failed"
