#!/usr/bin/env bash
# Builds the program alone (no tests, benchmarks or fuzzers; Release with precompiled headers and
# the sources compiled in batches, in build-run/), installs it into a program folder (default
# ~/Regalwart) and starts it there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh

folder=${1:-"$HOME/Regalwart"}
build="build-run"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DREGALWART_TESTS=OFF -DREGALWART_BENCH=OFF -DREGALWART_FUZZ=OFF \
    -DREGALWART_PCH=ON -DREGALWART_UNITY=ON >/dev/null
cmake --build "$build" --target regalwart
scripts/install.sh "$build" "$folder"
folder=$(cd "$folder" && pwd)

echo "Starte $folder/regalwart"
exec "$folder/regalwart"
