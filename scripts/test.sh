#!/usr/bin/env bash
# Builds Regalwart and runs all tests offscreen, the database tests on SQLite and on a private
# PostgreSQL server of their own (stopped and removed at the end). With --sanitize, in a separate
# build folder with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
source scripts/postgresql-test-server.sh

build=build
# Explicitly on: the build folder may have been configured without them.
options=(-DREGALWART_TESTS=ON -DREGALWART_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
    build=build-sanitize
    options+=(-DREGALWART_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi

cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
start_postgresql_test_server
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
