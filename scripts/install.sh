#!/usr/bin/env bash
# Installs a built Regalwart from BUILD_DIR into FOLDER. An existing artikel.mdb or config.ini is
# never replaced; a folder without a database gets an empty one made from store/schema.sql.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
folder=${2:?program folder}

mkdir -p "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null

if [ ! -e "$folder/artikel.mdb" ]; then
    fresh=$(mktemp "$folder/.artikel.XXXXXX")
    rm -f "$fresh"
    sqlite3 "$fresh" < "$source_dir/store/schema.sql" >/dev/null
    # -n: should the file have appeared meanwhile, it stays as it is.
    mv -n "$fresh" "$folder/artikel.mdb"
    rm -f "$fresh"
    echo "Neue, leere Datenbank angelegt: $folder/artikel.mdb"
fi
if [ -d "$source_dir/examples" ]; then
    for example in "$source_dir"/examples/*; do
        [ -e "$folder/$(basename "$example")" ] || cp "$example" "$folder/"
    done
fi
