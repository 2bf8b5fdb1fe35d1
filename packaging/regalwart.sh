#!/bin/sh
# Starts Regalwart on the user's program folder: the folder that --ordner names, else
# $REGALWART_ORDNER, else ~/Regalwart. A missing folder is made; a folder with neither
# artikel.mdb nor config.ini also gets an empty database and the example CSV file. Nothing in the
# folder is ever replaced or removed (an executable that an earlier version copied there is left
# alone). Then the installed program runs on the folder, with every other argument passed on.
# Exit status: 1 when the folder or the program cannot be used, 2 for a wrong command line, else
# the program's own.
# shellcheck disable=SC1111 # the German quotation marks of the messages
set -eu

# The installed files lie relative to this script (bin/ beside lib/ and share/), so that a
# package unpacked elsewhere runs its own files.
prefix=$(dirname -- "$(dirname -- "$(readlink -f -- "$0")")")
program=$prefix/lib/regalwart/regalwart
schema=$prefix/share/regalwart/schema.sql
example=$prefix/share/regalwart/bauteile.csv

fail() {
    status=$1
    shift
    printf 'regalwart: %s\n' "$*" >&2
    exit "$status"
}
usage() {
    fail 2 "$1
Aufruf: regalwart [--ordner ORDNER]"
}

# --ordner (as the program reads it) is taken out; the other arguments go round the list once
# and stay in their order.
folder=
count=$#
while [ "$count" -gt 0 ]; do
    argument=$1
    shift
    count=$((count - 1))
    case "$argument" in
    --ordner | --ordner=*)
        [ -z "$folder" ] || usage "--ordner ist mehrfach angegeben."
        if [ "$argument" = --ordner ]; then
            [ "$count" -gt 0 ] || usage "Nach --ordner fehlt der Programmordner."
            folder=$1
            shift
            count=$((count - 1))
        else
            folder=${argument#--ordner=}
        fi
        [ -n "$folder" ] || usage "Nach --ordner fehlt der Programmordner."
        case "$folder" in
        /*) ;;
        *) folder=$PWD/$folder ;;
        esac
        ;;
    *) set -- "$@" "$argument" ;;
    esac
done

if [ -n "$folder" ]; then
    :
elif [ -n "${REGALWART_ORDNER:-}" ]; then
    folder=$REGALWART_ORDNER
    case "$folder" in
    /*) ;;
    *) fail 1 "REGALWART_ORDNER muss ein absoluter Pfad sein: $folder" ;;
    esac
else
    [ -n "${HOME:-}" ] ||
        fail 1 "HOME ist nicht gesetzt, der Programmordner ~/Regalwart ist unbekannt."
    folder=$HOME/Regalwart
fi
[ -x "$program" ] || fail 1 "Das Programm „$program“ fehlt."

# mkdir -p succeeds when another launcher has made the folder meanwhile.
if [ -e "$folder" ] || [ -L "$folder" ]; then
    [ -d "$folder" ] || fail 1 "Der Programmordner „$folder“ ist kein Ordner."
elif ! mkdir -p -- "$folder" 2>/dev/null; then
    fail 1 "Der Programmordner „$folder“ kann nicht angelegt werden."
fi
# Whether the folder's config.ini chose English, or the system's language with a system that is
# not German, as the program decides at its start. Without a choice the program speaks German.
english() {
    [ -r "$folder/config.ini" ] || return 1
    chosen=$(awk -F= '
        /^[[:space:]]*\[/ { section = tolower($0); gsub(/[][[:space:]]/, "", section); next }
        section == "sprache" && tolower($1) ~ /^[[:space:]]*sprache[[:space:]]*$/ {
            value = tolower($2); gsub(/[[:space:]\r]/, "", value); print value; exit
        }' "$folder/config.ini" 2>/dev/null) || return 1
    case "$chosen" in
    en) return 0 ;;
    system)
        case "${LC_ALL:-${LC_MESSAGES:-${LANG:-}}}" in
        de*) return 1 ;;
        *) return 0 ;;
        esac
        ;;
    *) return 1 ;;
    esac
}

# The program writes config.ini, its backups and the database's journal there.
if [ ! -w "$folder" ] || [ ! -x "$folder" ]; then
    if english; then
        fail 1 "The program folder “$folder” cannot be written to."
    fi
    fail 1 "In den Programmordner „$folder“ kann nicht geschrieben werden."
fi

# A file is made under a temporary name in the folder itself and then linked to its name: link
# never replaces a file, so of launchers started at once one places its file and the others find
# that one. mv -n serves filesystems without hard links. mktemp makes its files readable by the
# owner only; they get the modes the umask gives new files.
temporary=
trap '[ -z "$temporary" ] || rm -f -- "$temporary"' EXIT
trap 'exit 1' HUP INT TERM
file_mode=$(printf '%o' $((0666 & ~0$(umask))))

# Makes the temporary file for the name $1 in the folder.
begin() {
    temporary=$(mktemp "$folder/.$1.XXXXXX" 2>/dev/null) ||
        fail 1 "Im Programmordner „$folder“ kann „$1“ nicht angelegt werden."
}
# Gives the temporary file the name $1 unless that exists by now; true when it did.
place() {
    chmod "$file_mode" "$temporary"
    placed=0
    if ln -- "$temporary" "$folder/$1" 2>/dev/null; then
        placed=1
    elif [ ! -e "$folder/$1" ] && mv -n -- "$temporary" "$folder/$1" 2>/dev/null; then
        placed=1
    fi
    rm -f -- "$temporary"
    temporary=
    [ "$placed" = 1 ]
}

if [ ! -e "$folder/artikel.mdb" ] && [ ! -e "$folder/config.ini" ]; then
    begin artikel.mdb
    sqlite3 -batch -bail "$temporary" <"$schema" >/dev/null 2>&1 ||
        fail 1 "Im Programmordner „$folder“ kann keine leere Datenbank angelegt werden."
    if place artikel.mdb; then
        echo "Neue, leere Datenbank angelegt: $folder/artikel.mdb"
    fi
    if [ ! -e "$folder/bauteile.csv" ]; then
        begin bauteile.csv
        cp -- "$example" "$temporary" 2>/dev/null ||
            fail 1 "Im Programmordner „$folder“ kann „bauteile.csv“ nicht angelegt werden."
        place bauteile.csv || true
    fi
fi

exec "$program" --ordner "$folder" "$@"
