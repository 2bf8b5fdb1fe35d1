#!/usr/bin/env bash
# Builds Regalwart, installs it into a program folder (default ~/Regalwart) and starts it there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

folder=${1:-"$HOME/Regalwart"}
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
scripts/install.sh build "$folder"
folder=$(cd "$folder" && pwd)

echo "Starte $folder/regalwart"
exec "$folder/regalwart"
