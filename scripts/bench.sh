#!/usr/bin/env bash
# Builds the benchmarks (Release, in build-bench/) and runs every scenario offscreen, printing the
# table of medians, baselines, ratios and targets. The generated inventories (10,000 to 1,000,000
# articles) stay in build-bench/bench/bench-data/ and are reused. Extra arguments go to
# regalwart_bench: --reps N, --only startup,open,refresh,foreign,list,search,index,order,stockvalue,booking,journal,kicad,lowstock,backup,
# import,importdialog,labels,memory, --no-growth (skip the run at three sizes), --articles N (the
# single-size scenarios on N articles instead of 100,000, for profiling), --index-1m (the indexed
# search at 1,000,000 articles too), --data DIR. --only index-postgresql (only by name) runs the
# index's scenarios on the PostgreSQL server that REGALWART_TEST_SERVER names, on a private one
# started here when it is unset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests

build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target regalwart_bench regalwart-generate

growth=(--growth)
arguments=()
for argument in "$@"; do
    if [ "$argument" = "--no-growth" ]; then
        growth=()
    else
        arguments+=("$argument")
    fi
done
if [[ " $* " == *index-postgresql* ]] && [ -z "${REGALWART_TEST_SERVER:-}" ]; then
    source scripts/postgresql-test-server.sh
    start_postgresql_test_server
fi
export QT_QPA_PLATFORM=offscreen
"$build/bench/regalwart_bench" "${growth[@]}" "${arguments[@]}" 2> >(grep -v -e '^This plugin does not support' -e 'XDG_RUNTIME_DIR' >&2)
