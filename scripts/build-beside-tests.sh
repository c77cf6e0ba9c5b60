#!/usr/bin/env bash
# Builds what the tests that run beside the program tests need (the CTest tests build_rest,
# build_sanitized and build_fuzzers, tests/CMakeLists.txt), at the lowest priority so that the tests
# already running keep their share of the processors. RURIDURE_BUILD_JOBS (scripts/test.sh sets it)
# is the number of compilers at once, the processor count when unset.
#   build-beside-tests.sh rest|sanitized|fuzzers <source folder> <build folder>
set -euo pipefail
what=$1
source_dir=$2
build_dir=$3
jobs=${RURIDURE_BUILD_JOBS:-$(nproc)}
build() { nice -n 19 cmake --build "$@" -j "$jobs"; }
case "$what" in
rest)
    build "$build_dir"
    ;;
sanitized)
    # The tests whose faults only AddressSanitizer or UndefinedBehaviorSanitizer show (label asan)
    # build once more with both in a folder of their own; the main folder runs them from there as
    # <name>_asan. Unoptimised with line tables, the set compiles in a third of the time of -O2 with
    # full debug information, runs as fast as its peers let it, and the sanitizers' reports still
    # name every line.
    cmake -S "$source_dir" -B "$build_dir/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON \
        -DRURIDURE_BUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O0 -g1 -DNDEBUG" > /dev/null
    build "$build_dir/asan" --target asan_set
    ;;
fuzzers)
    # The fuzz targets need clang, so they build in a folder of their own inside the build folder;
    # the fuzz tests (label fuzz) run them from there.
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DRURIDURE_BUILD_FUZZERS=ON > /dev/null
    build "$build_dir/fuzz"
    ;;
*)
    echo "build-beside-tests.sh: rest, sanitized or fuzzers, not '$what'" >&2
    exit 2
    ;;
esac
