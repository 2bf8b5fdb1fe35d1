#!/bin/sh
# Starts Regalwart from the user's program folder, where the program finds artikel.mdb and
# config.ini beside its executable: $REGALWART_ORDNER if set, else ~/Regalwart. The folder holds
# a copy of the installed executable, replaced whenever it differs from the installed one; a
# folder with neither artikel.mdb nor config.ini also gets an empty database and the example
# CSV file. Nothing else in the folder is ever replaced or removed.
set -eu

# The installed files lie relative to this script (bin/ beside lib/ and share/), so that a
# package unpacked elsewhere runs its own files.
prefix=$(dirname -- "$(dirname -- "$(readlink -f -- "$0")")")
program=$prefix/lib/regalwart/regalwart
schema=$prefix/share/regalwart/schema.sql
example=$prefix/share/regalwart/bauteile.csv

fail() {
    echo "regalwart: $*" >&2
    exit 1
}

if [ -n "${REGALWART_ORDNER:-}" ]; then
    folder=$REGALWART_ORDNER
    case "$folder" in
    /*) ;;
    *) fail "REGALWART_ORDNER muss ein absoluter Pfad sein: $folder" ;;
    esac
else
    [ -n "${HOME:-}" ] || fail "HOME ist nicht gesetzt"
    folder=$HOME/Regalwart
fi
[ -x "$program" ] || fail "Programm nicht gefunden: $program"
mkdir -p -- "$folder"

# Every file is made under a temporary name in the folder itself and then renamed, so that no
# one ever sees half a file; mv -n keeps a file that appeared meanwhile. mktemp makes its files
# readable by the owner only; they get the modes the umask gives new files.
temporary=
trap 'rm -f -- "$temporary"' EXIT
trap 'exit 1' HUP INT TERM
file_mode=$(printf '%o' $((0666 & ~0$(umask))))
program_mode=$(printf '%o' $((0777 & ~0$(umask))))

if [ ! -e "$folder/artikel.mdb" ] && [ ! -e "$folder/config.ini" ]; then
    temporary=$(mktemp "$folder/.artikel.XXXXXX")
    sqlite3 -batch -bail "$temporary" <"$schema" >/dev/null
    chmod "$file_mode" "$temporary"
    mv -n -- "$temporary" "$folder/artikel.mdb"
    rm -f -- "$temporary"
    echo "Neue, leere Datenbank angelegt: $folder/artikel.mdb"
    if [ ! -e "$folder/bauteile.csv" ]; then
        temporary=$(mktemp "$folder/.bauteile.XXXXXX")
        cp -- "$example" "$temporary"
        chmod "$file_mode" "$temporary"
        mv -n -- "$temporary" "$folder/bauteile.csv"
        rm -f -- "$temporary"
    fi
fi

if ! cmp -s -- "$program" "$folder/regalwart"; then
    temporary=$(mktemp "$folder/.regalwart.XXXXXX")
    cp -- "$program" "$temporary"
    chmod "$program_mode" "$temporary"
    mv -f -T -- "$temporary" "$folder/regalwart"
fi
temporary=

exec "$folder/regalwart"
