#!/usr/bin/env bash
# Runs one fuzz target for a few seconds over its seed inputs; fails when the target is missing,
# crashes, leaks or hangs.
#   run-fuzzer.sh TARGET SECONDS WORK_DIR [SEED_DIR]
set -euo pipefail
target=$1
seconds=$2
work=$3
seeds=${4:-}

if [[ ! -x $target ]]; then
    echo "$target is missing: scripts/test.sh builds the fuzz targets with clang in <build>/fuzz" >&2
    exit 1
fi

# libFuzzer adds what it finds to its first folder, a scratch one, so the seeds stay as they are.
# It writes a failing input to crashes/, which every later run reads first: a second run of a
# failed test fails again instead of passing because its mutations went elsewhere.
rm -rf "$work/found"
mkdir -p "$work/found" "$work/crashes"
cd "$work"
exec "$target" -max_total_time="$seconds" -timeout=10 -artifact_prefix="$work/crashes/" \
    "$work/found" "$work/crashes" ${seeds:+"$seeds"}
