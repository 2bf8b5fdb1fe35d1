#!/usr/bin/env bash
# The Debian packages: scripts/package.sh builds them as dpkg-buildpackage does, a second build
# from the source package elsewhere gives the same bytes, lintian --pedantic finds nothing on the
# source or the binary package, desktop-file-validate and appstreamcli accept the files, apt could
# install the package on a system that has none of its dependencies yet, and it holds the program
# and nothing of the tests. Then it is unpacked into a temporary root (never installed) and its
# launcher runs from there with a temporary HOME, offscreen: the first start makes the program
# folder, a second start changes nothing, a folder from an earlier version keeps its copy of the
# executable and its data, ten launchers at once on a fresh or an earlier home share one folder
# and one database, a noexec home works, and a folder the launcher cannot use is refused naming
# it.
# shellcheck disable=SC1111 # the German quotation marks of the messages
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
program_pids=()
mounted=
cleanup() {
    local pid
    for pid in "${program_pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    [ -z "$mounted" ] || umount "$mounted" || true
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

version=$(sed -n 's/^project(Regalwart VERSION \([^ ]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

build="$source_dir/build-package"
# Without a compiler cache, which may hand one build objects compiled for another folder.
unset CMAKE_CXX_COMPILER_LAUNCHER
deb=$("$source_dir/scripts/package.sh" "$build" | tail -n 1)
[ -f "$deb" ] || fail "scripts/package.sh made no package"
# The second build from the source package just made, in another folder, with another umask
# and time zone: only the sources and the changelog's date may decide the bytes.
again="$build/again/regalwart-$version"
rm -rf "$build/again"
mkdir "$build/again"
dpkg-source --no-check --extract "$build/regalwart_$version.dsc" "$again" >/dev/null
(cd "$again" && umask 0002 && export TZ=Pacific/Kiritimati &&
    DEB_BUILD_OPTIONS="parallel=$(($(nproc) < 3 ? $(nproc) : 3)) nocheck" \
        dpkg-buildpackage -us -uc -b >"$build/again/build.log" 2>&1) || {
    tail -n 40 "$build/again/build.log" >&2
    fail "the package cannot be built again from its source package"
}
for file in "$deb" "$build"/regalwart-dbgsym_*.deb; do
    cmp "$file" "$build/again/$(basename "$file")" || fail "two builds of $(basename "$file") differ"
done
pass "two builds give byte-identical packages"

# lintian: any tag left (overrides give their reasons) fails.
changes=${deb%.deb}.changes
report=$(lintian --pedantic --tag-display-limit 0 "$changes" 2>&1 |
    grep -v '^running with root privileges' || true)
[ -z "$report" ] || {
    echo "$report" >&2
    fail "lintian reports tags on the source or the binary package"
}
pass "lintian --pedantic: nothing on the source and the binary package"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in ./usr/bin/regalwart ./usr/lib/regalwart/regalwart ./usr/share/regalwart/schema.sql \
    ./usr/share/regalwart/bauteile.csv ./usr/share/applications/regalwart.desktop \
    ./usr/share/metainfo/de.regalwart.Regalwart.metainfo.xml \
    ./usr/share/icons/hicolor/scalable/apps/regalwart.svg \
    ./usr/share/icons/hicolor/48x48/apps/regalwart.png \
    ./usr/share/icons/hicolor/128x128/apps/regalwart.png \
    ./usr/share/icons/hicolor/256x256/apps/regalwart.png \
    ./usr/share/man/man1/regalwart.1.gz ./usr/share/man/de/man1/regalwart.1.gz \
    ./usr/share/doc/regalwart/README.md.gz ./usr/share/doc/regalwart/copyright \
    ./usr/share/doc/regalwart/changelog.gz; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
if grep -iE 'test|bench|fuzz|generate' <<<"$contents"; then
    fail "the package holds files of the tests, benchmarks or fuzzers"
fi
depends=$(dpkg-deb --field "$deb" Depends)
recommends=$(dpkg-deb --field "$deb" Recommends)
for package in libqt6widgets6 libqt6sql6-sqlite libqt6svg6 sqlite3; do
    grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
if grep -qE "(^|, )libqt6sql6-psql( |,|$)" <<<"$depends" ||
    ! grep -qE "(^|, )libqt6sql6-psql( |,|$)" <<<"$recommends"; then
    fail "the PostgreSQL driver is not a Recommends alone: $depends / $recommends"
fi
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] ||
    fail "the package's version is not $version"
pass "the package holds the program, its metadata and nothing of the tests"

# What apt would install on a system with no package at all (an empty dpkg status): every
# dependency must come from the archive, the PostgreSQL driver only when recommends are wanted.
: >"$work/status"
simulate() {
    apt-get --simulate --quiet -o Dir::State::status="$work/status" -o Debug::NoLocking=1 \
        install "$@" "$deb" 2>&1
}
if apt-cache show libqt6widgets6 >/dev/null 2>&1; then
    if ! plan=$(simulate --no-install-recommends); then
        echo "$plan" >&2
        fail "apt cannot install the package on an empty system"
    fi
    for package in regalwart libqt6widgets6 libqt6sql6-sqlite libqt6svg6 sqlite3; do
        grep -q "^Inst $package " <<<"$plan" || fail "apt would not install $package"
    done
    ! grep -q '^Inst libqt6sql6-psql ' <<<"$plan" || fail "apt would install the PostgreSQL driver"
    simulate --install-recommends | grep -q '^Inst libqt6sql6-psql ' ||
        fail "apt would not install the recommended PostgreSQL driver"
    pass "apt would install the package and its dependencies on an empty system"
else
    echo "skipped: no apt package lists (run apt-get update) for the install simulation"
fi

root="$work/root"
dpkg-deb --extract "$deb" "$root"
installed="$root/usr/lib/regalwart/regalwart"
if readelf --sections --wide "$installed" | grep -qE ' \.(symtab|comment|debug_[a-z]+) '; then
    fail "the executable is not stripped"
fi
if ! report=$(desktop-file-validate "$root/usr/share/applications/regalwart.desktop" 2>&1) ||
    [ -n "$report" ]; then
    fail "desktop-file-validate: $report"
fi
metainfo="$root/usr/share/metainfo/de.regalwart.Regalwart.metainfo.xml"
appstreamcli validate --pedantic --no-net --no-color "$metainfo" >"$work/appstream" 2>&1 ||
    {
        cat "$work/appstream" >&2
        fail "appstreamcli rejects the metainfo"
    }
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo names another version"
for manual in man1 de/man1; do
    page=$(zcat "$root/usr/share/man/$manual/regalwart.1.gz")
    [ "${page:0:4}" = ".\\\" " ] || fail "the manual page $manual is no roff text"
    grep -q "^\.TH .*\"Regalwart $version\"" <<<"$page" || fail "the manual $manual lacks $version"
    grep -qE '^\.SH "?EXIT.STATUS' <<<"$page" || fail "the manual $manual lacks EXIT STATUS"
    grep -qE '^\.SH "?(SEE ALSO|SIEHE AUCH)' <<<"$page" || fail "the manual $manual lacks SEE ALSO"
    ! grep -q 'scripts/' <<<"$page" || fail "the manual $manual names the source tree"
done
pass "stripped executable; desktop entry, metainfo and manual pages valid, version $version"

export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
unset REGALWART_ORDNER
export HOME="$work/home"
mkdir "$HOME"
folder="$HOME/Regalwart"

# True when process $1 runs the installed executable and has $folder/artikel.mdb open (a file
# renamed over meanwhile would show as deleted).
has_database_open() {
    [ "$(readlink "/proc/$1/exe")" = "$installed" ] || return 1
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd")" = "$folder/artikel.mdb" ] && return 0
    done
    return 1
}

# True when process $2 runs the installed executable and its error output holds the text $1.
reported() {
    [ "$(readlink "/proc/$2/exe")" = "$installed" ] && grep -qF -- "$1" "$work/errors"
}

# Waits until every running program in program_pids passes the check "$@" (given the process
# id), then ends them with SIGTERM. The programs must still run then: they never end by
# themselves.
await() {
    local tries=0 pid ready
    while :; do
        ready=1
        for pid in "${program_pids[@]}"; do
            if ! kill -0 "$pid" 2>/dev/null; then
                cat "$work"/output* "$work"/errors* >&2
                fail "a program ended by itself"
            fi
            "$@" "$pid" || ready=0
        done
        [ "$ready" = 0 ] || break
        tries=$((tries + 1))
        [ "$tries" -lt 600 ] || fail "the programs did not start within 60 s"
        sleep 0.1
    done
    local status
    for pid in "${program_pids[@]}"; do
        kill -TERM "$pid"
        status=0
        wait "$pid" || status=$?
        [ "$status" -eq 143 ] || fail "a program ended with status $status instead of SIGTERM's"
    done
    program_pids=()
}

# Runs the launcher until the program passes has_database_open.
launch() {
    "$root/usr/bin/regalwart" >"$work/output" 2>"$work/errors" &
    program_pids=($!)
    await has_database_open
}

# Every file and folder in $folder with its size, time and content.
snapshot() {
    (cd "$folder" && find . -printf '%p %y %s %T@\n' | sort &&
        find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# The names in $folder, hidden ones too, on one line.
names() {
    (cd "$folder" && find . -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ')
}

launch
[ ! -e "$folder/regalwart" ] || fail "the launcher copied the executable into the folder"
[ "$(sqlite3 "$folder/artikel.mdb" 'SELECT count(*) FROM artikel')" = 0 ] ||
    fail "the new database is not empty"
cmp "$root/usr/share/regalwart/bauteile.csv" "$folder/bauteile.csv" ||
    fail "the example file differs"
[ -z "$(find "$folder" -name '.*' -print)" ] || fail "temporary files were left behind"
pass "first start: the folder, an empty database, the example; the installed program ran on it"

snapshot >"$work/before"
launch
snapshot >"$work/after"
diff "$work/before" "$work/after" || fail "the second start changed the folder"
pass "second start: nothing changed"

# A folder that an earlier version of the launcher kept, with its copy of the executable, rows,
# settings with a foreign section and files of its own.
sqlite3 "$folder/artikel.mdb" "INSERT INTO artikel (gruppe0, gruppe1, name, bestand) VALUES
    ('Widerstände', '-', '10k', 5), ('Dioden', '-', '1N4148', 7)"
printf '[main]\r\nfirst_use=0\r\n; eigene Zeile\r\n[fremd]\r\nschl\xfcssel=wert\r\n' \
    >"$folder/config.ini"
mkdir "$folder/sicherungen"
printf 'alt' >"$folder/sicherungen/artikel-2026-01-01-120000.mdb"
printf 'Notiz\n' >"$folder/notizen.txt"
cp "$installed" "$folder/regalwart"
printf 'earlier' >>"$folder/regalwart"
kept=(artikel.mdb config.ini notizen.txt regalwart sicherungen/artikel-2026-01-01-120000.mdb)
# Whether the user's file is as it was kept. The database is the same when its articles are: a
# running program may bring its own tables up to date (the search index follows the rows added
# above by hand), which moves the file's bytes but never an article.
same_as_kept() {
    if [ "$1" = artikel.mdb ]; then
        [ "$(sqlite3 "$work/kept/$1" 'SELECT * FROM artikel ORDER BY id')" = \
            "$(sqlite3 "$folder/$1" 'SELECT * FROM artikel ORDER BY id')" ]
    else
        cmp "$work/kept/$1" "$folder/$1"
    fi
}
for file in "${kept[@]}"; do
    mkdir -p "$work/kept/$(dirname "$file")"
    cp -p "$folder/$file" "$work/kept/$file"
done
launch
for file in "${kept[@]}"; do
    same_as_kept "$file" || fail "the start changed $file"
done
[ -z "$(find "$folder" -maxdepth 1 -name '.*' -print)" ] || fail "temporary files were left behind"
pass "a folder of an earlier version: its copy, database, config.ini and other files kept"

# Ten launchers at once, on a fresh home and on the earlier one: each program has the one
# database open, made once.
at_once() {
    local k
    for k in $(seq 10); do
        "$root/usr/bin/regalwart" >"$work/output$k" 2>"$work/errors$k" &
        program_pids+=($!)
    done
    await has_database_open
    [ "$(cat "$work"/output* | grep -c 'Neue, leere Datenbank')" = "$1" ] ||
        fail "not $1 database made by ten launchers: $(cat "$work"/output*)"
    [ -z "$(find "$folder" -maxdepth 1 -name '.*' -print)" ] ||
        fail "temporary files were left behind"
    rm -f "$work"/output* "$work"/errors*
}
at_once 0
for file in "${kept[@]}"; do
    same_as_kept "$file" || fail "ten starts changed $file"
done
for trial in 1 2 3; do
    export HOME="$work/home$trial"
    folder="$HOME/Regalwart"
    mkdir "$HOME"
    at_once 1
    # config.ini is the programs' own.
    case "$(names)" in
    "./artikel.mdb ./bauteile.csv " | "./artikel.mdb ./bauteile.csv ./config.ini ") ;;
    *) fail "ten launchers left $(names)" ;;
    esac
done
pass "ten launchers at once: one folder, one database, every program on it"

# Another folder through --ordner, whose artikel.mdb is no SQLite file: the launcher adds
# nothing, passes the other arguments on, and the program shows its own start-up error.
folder="$work/Lager mit Leerzeichen"
mkdir "$folder"
printf 'Dies ist keine Datenbank.\n' >"$folder/artikel.mdb"
cp "$folder/artikel.mdb" "$work/not-a-database"
"$root/usr/bin/regalwart" -platform offscreen --ordner "$folder" >"$work/output" 2>"$work/errors" &
program_pids=($!)
await reported "Die Datei „$folder/artikel.mdb“ ist keine Regalwart-Datenbank"
cmp "$work/not-a-database" "$folder/artikel.mdb" || fail "the launcher touched the bad database"
[ "$(names)" = "./artikel.mdb " ] || fail "the launcher put $(names) into a folder with a database"
pass "--ordner and Qt's options passed on; a bad database is left alone and reported"

# A home mounted noexec: nothing has to run from there.
if mkdir "$work/noexec" && mount -t tmpfs -o noexec,nosuid,size=64m tmpfs "$work/noexec" \
    2>/dev/null; then
    mounted="$work/noexec"
    export HOME="$work/noexec"
    folder="$HOME/Regalwart"
    launch
    umount "$mounted"
    mounted=
    pass "a home mounted noexec works"
else
    echo "skipped: no tmpfs can be mounted here for a noexec home"
fi

# Runs the launcher with "$@" and expects status $status and a message holding $message.
# shellcheck disable=SC2154 # status and message come with each call
refused() {
    local got=0
    (cd "$work" && "$root/usr/bin/regalwart" "$@") >"$work/output" 2>"$work/errors" || got=$?
    if [ "$got" -ne "$status" ] || ! grep -qF -- "$message" "$work/errors"; then
        fail "$* ended with $got: $(cat "$work/errors")"
    fi
}
export HOME="$work/home"
printf 'x' >"$work/eine Datei"
status=1 message="Der Programmordner „$work/eine Datei“ ist kein Ordner." \
    refused --ordner "$work/eine Datei"
status=1 message="Der Programmordner „$work/eine Datei/Lager“ kann nicht angelegt werden." \
    refused --ordner "$work/eine Datei/Lager"
status=1 message="REGALWART_ORDNER muss ein absoluter Pfad sein: relativ" \
    REGALWART_ORDNER=relativ refused
[ ! -e "$work/relativ" ] || fail "a relative REGALWART_ORDNER was made"
status=2 message="Nach --ordner fehlt der Programmordner." refused --ordner
status=2 message="Unbekannte Angabe „--hilfe“." refused --hilfe
# A read-only folder: as another user where the test runs as root, who may write anywhere.
mkdir "$work/nur lesen"
chmod 0555 "$work/nur lesen"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 0755 "$work"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
got=0
"${as_user[@]}" "$root/usr/bin/regalwart" --ordner "$work/nur lesen" 2>"$work/errors" || got=$?
message="In den Programmordner „$work/nur lesen“ kann nicht geschrieben werden."
if [ "$got" -ne 1 ] || ! grep -qF "$message" "$work/errors"; then
    fail "a read-only folder ended with $got: $(cat "$work/errors")"
fi
[ -z "$(ls -A "$work/nur lesen")" ] || fail "the read-only folder got files"
# The same folder with English chosen in its config.ini, written as Windows leaves it.
chmod 0755 "$work/nur lesen"
printf '[Sprache]\r\nSprache = en\r\n' >"$work/nur lesen/config.ini"
chmod 0555 "$work/nur lesen"
got=0
"${as_user[@]}" "$root/usr/bin/regalwart" --ordner "$work/nur lesen" 2>"$work/errors" || got=$?
message="The program folder “$work/nur lesen” cannot be written to."
if [ "$got" -ne 1 ] || ! grep -qF "$message" "$work/errors"; then
    fail "a read-only folder in English ended with $got: $(cat "$work/errors")"
fi
pass "folders the launcher cannot use and wrong arguments are refused, naming them, in German or in the folder's language"

echo "package_test: $passed passed, 0 failed"
