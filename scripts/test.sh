#!/usr/bin/env bash
# Builds everything and runs every test with CTest, printing how long each phase took.
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}

start=$(date +%s)
cmake --build "$build_dir" -j "$jobs"

# The fuzz targets need clang, so they build in a folder of their own inside the build folder;
# the fuzz tests (label fuzz) run them from there.
CC=clang CXX=clang++ cmake -S "$(dirname "$0")/.." -B "$build_dir/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRURIDURE_BUILD_FUZZERS=ON > /dev/null
cmake --build "$build_dir/fuzz" -j "$jobs"

built=$(date +%s)

# The program and X server tests drive real windows and real peers on a loaded machine: a test that
# fails gets one more run, and one that fails twice fails the build.
log="$build_dir/ctest-output.log"
set +e
# The build folder's CTest configuration names tests/resources.json, which limits the X server tests.
(cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --repeat until-pass:2) 2>&1 |
    tee "$log"
status=${PIPESTATUS[0]}
set -e
tested=$(date +%s)

echo "Build took $((built - start)) s; tests took $((tested - built)) s."
echo "The ten slowest tests:"
sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$log" | sort -rn | head -10 |
    awk '{ printf "  %8.1f s  %s\n", $1, $2 }'
exit $status
