#!/usr/bin/env bash
# Builds everything and runs every test with CTest, printing how long each phase took.
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}

start=$(date +%s)
# The program tests and what they run first: CTest starts them at once, and its tests build_rest,
# build_sanitized and build_fuzzers (tests/CMakeLists.txt) build the rest beside them, each with
# this many compilers.
cmake --build "$build_dir" -j "$jobs" --target program_tests
built=$(date +%s)
export RURIDURE_BUILD_JOBS=$jobs

# The X server tests (resource "xservers", see tests/resources.json) each drive the program, an encoding
# RTSP server and an X server, under half a core in all, mostly waiting on the program: five at a
# time for every eight cores (rounded up), at least two and at most five. With four on eight cores
# the whole suite used two and a half cores on average and every program test held its times.
xservers=$(((jobs * 5 + 7) / 8))
[ "$xservers" -lt 2 ] && xservers=2
[ "$xservers" -gt 5 ] && xservers=5
# Two more tests at once than there are cores: the build beside the tests takes one of them, and
# most tests wait on their peers more than they compute.
parallel=$((jobs + 2))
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
(cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$parallel") 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# A test that failed gets one more run, alone in its own pass, so that the summary tells a fault
# (failed twice: the build fails) from a failure under load (passed on its rerun: counted and named
# below, never hidden).
reran=()
if [ "$status" -ne 0 ] && [ -s "$build_dir/Testing/Temporary/LastTestsFailed.log" ]; then
    mapfile -t reran < <(sed 's/^[0-9]*://' "$build_dir/Testing/Temporary/LastTestsFailed.log")
    echo "Running once more what failed: ${reran[*]}"
    (cd "$build_dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$parallel" --rerun-failed) 2>&1 |
        tee "$rerun_log"
    status=${PIPESTATUS[0]}
fi
set -e
tested=$(date +%s)

times() { sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) .* \([0-9.]*\) sec$/\2 \1/p' "$1"; }
took() { times "$log" | awk -v name="$1" '$2 == name { printf "%.0f", $1; found = 1 } END { if (!found) printf "?" }'; }
echo "Building the program tests and what they run took $((built - start)) s; the tests took $((tested - built)) s," \
    "with the rest built beside them: the program's other targets and tests $(took build_rest) s," \
    "the sanitized set $(took build_sanitized) s, the fuzz targets $(took build_fuzzers) s."
times "$log" | awk '$2 ~ /_asan$/ { n++; s += $1 } END { printf "The sanitized set: %d tests, %.0f s of test time.\n", n, s }'
echo "The ten slowest tests:"
# awk filters and reads to the end: `head` would leave sort writing into a closed pipe, and `grep`
# fails on an empty log; under pipefail either would end the script with the run's result lost.
times "$log" | sort -rn | awk '$2 !~ /^build_/ && ++shown <= 10 { printf "  %8.1f s  %s\n", $1, $2 }'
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
