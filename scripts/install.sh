#!/usr/bin/env bash
# Installs a built Regalwart from BUILD_DIR into FOLDER. An existing artikel.mdb or config.ini is
# never replaced; a folder without a database gets an empty one made from core/store/schema.sql.
# The desktop entry and the icon go into the user's data folder (XDG_DATA_HOME, by default
# ~/.local/share), replacing those of an earlier install.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
folder=${2:?program folder}

mkdir -p "$folder"
cmake --install "$build" --prefix "$folder" >/dev/null

if [ ! -e "$folder/artikel.mdb" ]; then
    fresh=$(mktemp "$folder/.artikel.XXXXXX")
    rm -f "$fresh"
    sqlite3 "$fresh" < "$source_dir/core/store/schema.sql" >/dev/null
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

# The executable's path as one quoted argument of Exec=: inside the quotes ", `, $ and \ get a
# backslash, and the value's own escaping doubles every backslash; % stands for itself as %%.
executable="$(cd "$folder" && pwd)/regalwart"
case "$executable" in
*$'\n'* | *$'\r'*)
    echo "Der Programmordner darf keinen Zeilenumbruch im Namen haben: $folder" >&2
    exit 1
    ;;
esac
quoted=$(printf '%s' "$executable" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g' -e 's/%/%%/g')

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
applications="$data_home/applications"
icons="$data_home/icons/hicolor/scalable/apps"
mkdir -p "$applications" "$icons"
install -m 644 "$source_dir/gui/frame/icons/regalwart.svg" "$icons/regalwart.svg"

# The packaged entry with Exec= naming this folder's executable; written beside the target and
# moved over it, so that a menu never reads half a file.
entry=$(mktemp "$applications/.regalwart.XXXXXX")
EXECUTABLE="$quoted" awk '/^Exec=/ { print "Exec=\"" ENVIRON["EXECUTABLE"] "\""; next } { print }' \
    "$source_dir/packaging/regalwart.desktop" > "$entry"
chmod 644 "$entry"
mv -f "$entry" "$applications/regalwart.desktop"
