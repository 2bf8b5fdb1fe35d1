#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for SECONDS (default 60) on a
# temporary copy of its seed corpus. Exits non-zero when a target finds a crash; its input is
# then kept in build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi
scripts/deps.sh --tests

targets=(fuzz_text_lines fuzz_ini fuzz_import fuzz_codes)
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DREGALWART_FUZZ=ON >/dev/null
cmake --build "$build" --target "${targets[@]}"

# In memory when possible: the INI and import targets write and sync a file on every run.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
export TMPDIR="$work/tmp"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=0
for target in "${targets[@]}"; do
    corpus="$work/$target/corpus"
    artifacts="$work/$target/artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp fuzz/corpus/"$target"/* "$corpus"/
    # The regression inputs seed the run too; libFuzzer writes only into the first folder.
    seeds=("$corpus")
    if [ -d "fuzz/regressions/$target" ]; then
        seeds+=("fuzz/regressions/$target")
    fi
    log="$work/$target/log"
    status=0
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "${seeds[@]}" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    inputs=$(find "$corpus" -type f | wc -l)
    if [ "$status" -eq 0 ]; then
        echo "$target: no crash in ${seconds} s, ${runs:-?} runs, corpus of $inputs inputs"
        continue
    fi
    failed=1
    tail -n 60 "$log" >&2
    kept="$build/crashes/$target"
    mkdir -p "$kept"
    cp "$artifacts"/* "$kept"/ 2>/dev/null || true
    echo "$target: FAILED (exit status $status); input kept in $kept/:" \
        "$(ls "$artifacts" 2>/dev/null | tr '\n' ' ')"
done
exit "$failed"
