#!/usr/bin/env bash
# The Debian package: scripts/package.sh builds it; lintian, desktop-file-validate and
# appstreamcli check it; it holds the program and nothing of the tests. Then it is unpacked into a
# temporary root (never installed) and its launcher runs from there with a temporary HOME,
# offscreen: the first start makes the program folder, a second start changes nothing, an upgrade
# replaces only the copy of the executable, and a folder whose database is no SQLite file is left
# alone while the program reports it.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then
        kill -KILL "$program_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
pass() {
    echo "ok: $1"
    passed=$((passed + 1))
}
fail() {
    echo "FAILED: $1" >&2
    echo "package_test: $passed passed, 1 failed"
    exit 1
}

deb=$("$source_dir/scripts/package.sh" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package.sh made no package"

# lintian: errors fail, warnings are listed.
if ! report=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1); then
    echo "$report" >&2
    fail "lintian reports errors"
fi
[ -z "$report" ] || echo "$report"
pass "lintian: no errors"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in ./usr/bin/regalwart ./usr/lib/regalwart/regalwart ./usr/share/regalwart/schema.sql \
    ./usr/share/regalwart/bauteile.csv ./usr/share/applications/regalwart.desktop \
    ./usr/share/metainfo/de.regalwart.Regalwart.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/regalwart.svg \
    ./usr/share/icons/hicolor/48x48/apps/regalwart.png \
    ./usr/share/icons/hicolor/128x128/apps/regalwart.png \
    ./usr/share/icons/hicolor/256x256/apps/regalwart.png \
    ./usr/share/man/man1/regalwart.1.gz ./usr/share/doc/regalwart/README.md; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
if grep -iE 'test|bench|fuzz|generate' <<<"$contents"; then
    fail "the package holds files of the tests, benchmarks or fuzzers"
fi
depends=$(dpkg-deb --field "$deb" Depends)
for package in libqt6widgets6 libqt6sql6-sqlite libqt6sql6-psql libqt6svg6 sqlite3; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
pass "the package holds the program, its metadata and nothing of the tests"

root="$work/root"
dpkg-deb --extract "$deb" "$root"
installed="$root/usr/lib/regalwart/regalwart"
if readelf --sections --wide "$installed" | grep -qE ' \.(symtab|debug_[a-z]+) '; then
    fail "the executable is not stripped"
fi
if ! report=$(desktop-file-validate "$root/usr/share/applications/regalwart.desktop" 2>&1) ||
    [ -n "$report" ]; then
    fail "desktop-file-validate: $report"
fi
appstreamcli validate --pedantic --no-net --no-color \
    "$root/usr/share/metainfo/de.regalwart.Regalwart.metainfo.xml" >"$work/appstream" 2>&1 ||
    {
        cat "$work/appstream" >&2
        fail "appstreamcli rejects the metainfo"
    }
[ "$(zcat "$root/usr/share/man/man1/regalwart.1.gz" | head -c 4)" = ".\\\" " ] ||
    fail "the manual page is no roff text"
pass "stripped executable; desktop entry, metainfo and manual page valid"

export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
unset REGALWART_ORDNER
export HOME="$work/home"
mkdir "$HOME"
folder="$HOME/Regalwart"

# True when process $1 runs the copy in $folder and has its artikel.mdb open.
has_database_open() {
    [ "$(readlink "/proc/$1/exe")" = "$folder/regalwart" ] || return 1
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd")" = "$folder/artikel.mdb" ] && return 0
    done
    return 1
}

# True when process $2 runs the copy in $folder and its error output holds the text $1.
reported() {
    [ "$(readlink "/proc/$2/exe")" = "$folder/regalwart" ] && grep -qF -- "$1" "$work/errors"
}

# Runs the launcher until the program it starts passes the check "$@" (given the process id),
# then ends it with SIGTERM. The program must still run then: it never ends by itself.
launch() {
    "$root/usr/bin/regalwart" >"$work/output" 2>"$work/errors" &
    program_pid=$!
    local tries=0
    until "$@" "$program_pid"; do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            cat "$work/output" "$work/errors" >&2
            fail "the program ended by itself"
        fi
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || fail "the program did not start within 60 s"
        sleep 0.1
    done
    kill -TERM "$program_pid"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 143 ] || fail "the program ended with status $status instead of SIGTERM's"
}

# Every file and folder in $folder with its size, time and content.
snapshot() {
    (cd "$folder" && find . -printf '%p %y %s %T@\n' | sort &&
        find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

launch has_database_open
cmp "$installed" "$folder/regalwart" || fail "the copy differs from the installed executable"
[ -x "$folder/regalwart" ] || fail "the copy is not executable"
[ "$(sqlite3 "$folder/artikel.mdb" 'SELECT count(*) FROM artikel')" = 0 ] ||
    fail "the new database is not empty"
cmp "$root/usr/share/regalwart/bauteile.csv" "$folder/bauteile.csv" ||
    fail "the example file differs"
[ -z "$(find "$folder" -name '.*' -print)" ] || fail "temporary files were left behind"
pass "first start: the folder, the copy, an empty database, the example; the program ran"

snapshot >"$work/before"
launch has_database_open
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the second start changed the folder"
pass "second start: nothing changed"

# A folder in use, with rows, settings and files of its own; the package then brings a different
# executable (bytes after the end of an ELF file change nothing in how it runs).
sqlite3 "$folder/artikel.mdb" "INSERT INTO artikel (gruppe0, gruppe1, name, bestand) VALUES
    ('Widerstände', '-', '10k', 5), ('Dioden', '-', '1N4148', 7)"
printf '[main]\r\nfirst_use=0\r\n; eigene Zeile\r\n[fremd]\r\nschl\xfcssel=wert\r\n' \
    >"$folder/config.ini"
mkdir "$folder/sicherungen"
printf 'alt' >"$folder/sicherungen/artikel-2026-01-01-120000.mdb"
printf 'Notiz\n' >"$folder/notizen.txt"
for file in artikel.mdb config.ini notizen.txt sicherungen/artikel-2026-01-01-120000.mdb; do
    mkdir -p "$work/kept/$(dirname "$file")"
    cp -p "$folder/$file" "$work/kept/$file"
done
old_copy=$(stat -c %i "$folder/regalwart")
printf 'upgrade' >>"$installed"
launch has_database_open
cmp "$installed" "$folder/regalwart" || fail "the upgrade did not replace the copy"
[ "$(stat -c %i "$folder/regalwart")" != "$old_copy" ] ||
    fail "the copy was rewritten in place instead of renamed over"
for file in artikel.mdb config.ini notizen.txt sicherungen/artikel-2026-01-01-120000.mdb; do
    cmp "$work/kept/$file" "$folder/$file" || fail "the upgrade changed $file"
done
[ -z "$(find "$folder" -maxdepth 1 -name '.*' -print)" ] || fail "temporary files were left behind"
pass "upgrade: the copy replaced; database, config.ini and other files byte for byte kept"

# Another folder through REGALWART_ORDNER, whose artikel.mdb is no SQLite file: the launcher adds
# only its copy, and the program shows its own start-up error.
folder="$work/Lager mit Leerzeichen"
export REGALWART_ORDNER="$folder"
mkdir "$folder"
printf 'Dies ist keine Datenbank.\n' >"$folder/artikel.mdb"
cp "$folder/artikel.mdb" "$work/not-a-database"
# shellcheck disable=SC1111 # the program's own German quotation marks
launch reported "Die Datei „$folder/artikel.mdb“ ist keine Regalwart-Datenbank"
cmp "$work/not-a-database" "$folder/artikel.mdb" || fail "the launcher touched the bad database"
[ "$(cd "$folder" && find . -mindepth 1 | sort | tr '\n' ' ')" = "./artikel.mdb ./regalwart " ] ||
    fail "the launcher put more than its copy into a folder with a database"
pass "a folder with a bad database: left alone, the program reports it"

status=0
(cd "$work" && REGALWART_ORDNER=relativ "$root/usr/bin/regalwart") 2>"$work/errors" || status=$?
if [ "$status" -ne 1 ] || ! grep -q 'absoluter Pfad' "$work/errors" || [ -e "$work/relativ" ]; then
    fail "a relative REGALWART_ORDNER was not refused"
fi
pass "a relative REGALWART_ORDNER is refused"

echo "package_test: $passed passed, 0 failed"
