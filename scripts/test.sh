#!/usr/bin/env bash
# Builds everything and runs every test with CTest, printing how long each phase took.
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}
source_dir="$(cd "$(dirname "$0")/.." && pwd)"

start=$(date +%s)
cmake --build "$build_dir" -j "$jobs"
built_main=$(date +%s)

# The fuzz targets need clang, so they build in a folder of their own inside the build folder;
# the fuzz tests (label fuzz) run them from there.
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRURIDURE_BUILD_FUZZERS=ON > /dev/null
cmake --build "$build_dir/fuzz" -j "$jobs"
built_fuzz=$(date +%s)

# The tests whose faults only AddressSanitizer or UndefinedBehaviorSanitizer show (label asan) build
# once more with both in a folder of their own; the main folder runs them from there as <name>_asan.
# Unoptimised with line tables, the set compiles in a third of the time of -O2 with full debug
# information, runs as fast as its peers let it, and the sanitizers' reports still name every line.
cmake -S "$source_dir" -B "$build_dir/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
    -DRURIDURE_BUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" > /dev/null
cmake --build "$build_dir/asan" -j "$jobs" --target asan_set
built=$(date +%s)

# The X server tests (resource "xservers", see tests/resources.json) each drive the program, an encoding
# RTSP server and an X server, under half a core in all, mostly waiting on the program: one at a
# time for every three cores (rounded up), so that more at once do not starve each other's waits
# (five on eight cores did), at least two where there are two cores, and at most five.
xservers=$(((jobs + 2) / 3))
[ "$jobs" -ge 2 ] && [ "$xservers" -lt 2 ] && xservers=2
[ "$xservers" -lt 1 ] && xservers=1
[ "$xservers" -gt 5 ] && xservers=5
resources="$(cd "$build_dir" && pwd)/test-resources.json"
{
    printf '{ "version": { "major": 1, "minor": 0 },\n  "local": [ { "xservers": ['
    for ((i = 0; i < xservers; i++)); do
        [ "$i" -gt 0 ] && printf ','
        printf ' { "id": "%d", "slots": 1 }' "$i"
    done
    printf ' ] } ] }\n'
} > "$resources"
log="$build_dir/ctest-output.log"
rerun_log="$build_dir/ctest-rerun.log"
rm -f "$rerun_log"
set +e
(cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# A test that failed gets one more run, alone in its own pass, so that the summary tells a fault
# (failed twice: the build fails) from a failure under load (passed on its rerun: counted and named
# below, never hidden).
reran=()
if [ "$status" -ne 0 ] && [ -s "$build_dir/Testing/Temporary/LastTestsFailed.log" ]; then
    mapfile -t reran < <(sed 's/^[0-9]*://' "$build_dir/Testing/Temporary/LastTestsFailed.log")
    echo "Running once more what failed: ${reran[*]}"
    (cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --rerun-failed) 2>&1 |
        tee "$rerun_log"
    status=${PIPESTATUS[0]}
fi
set -e
tested=$(date +%s)

echo "Build took $((built - start)) s (program and tests $((built_main - start)) s, fuzz targets" \
    "$((built_fuzz - built_main)) s, sanitized set $((built - built_fuzz)) s); tests took $((tested - built)) s."
times() { sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$1"; }
times "$log" | awk '$2 ~ /_asan$/ { n++; s += $1 } END { printf "The sanitized set: %d tests, %.0f s of test time.\n", n, s }'
echo "The ten slowest tests:"
times "$log" | sort -rn | head -10 | awk '{ printf "  %8.1f s  %s\n", $1, $2 }'
if [ ${#reran[@]} -gt 0 ]; then
    still=()
    [ -s "$build_dir/Testing/Temporary/LastTestsFailed.log" ] &&
        mapfile -t still < <(sed 's/^[0-9]*://' "$build_dir/Testing/Temporary/LastTestsFailed.log")
    echo "Reruns: ${#reran[@]} test(s) failed their first run: ${reran[*]}"
    if [ "$status" -eq 0 ]; then
        echo "  every one passed its rerun (see $rerun_log)."
    else
        echo "  failed again: ${still[*]:-}"
    fi
else
    echo "Reruns: none."
fi
exit $status
