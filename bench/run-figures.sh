#!/usr/bin/env bash
# Every speed and memory figure of the program in one run, one benchmark after the other on the
# same build and the same cores, each beside its own reference (ffmpeg, a bare socket, a bare
# loop) as the benchmark measures it. Each benchmark's whole output goes to its own log in the
# output folder; the figures' lines are gathered in "figures.txt" there.
#
#   bench/run-figures.sh [build folder] [output folder]
#
# CORES (for example "10-14") pins every benchmark and what it starts to those cores; SOAK_MINUTES
# (10) is the length of the sixteen-tile soak, FIRST_FRAME_DROPS (100) the drops a mount.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
out=${2:-$build/figures-$(date +%Y%m%d-%H%M%S)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
export QT_QPA_PLATFORM=offscreen

# run NAME BINARY "VARIABLE=value ..." [the benchmark's own arguments]
run() {
    local name=$1 binary=$2 variables=$3
    shift 3
    # The benchmarks that load the program's plug-ins stand beside the program, the rest apart.
    local path=$build/bin/$binary
    [ -x "$path" ] || path=$build/bench/$binary
    echo "== $name ($(date -u +%H:%M:%S), load $(cut -d' ' -f1-3 /proc/loadavg))" | tee -a "$out/figures.txt"
    # The soak and first-picture runs load their plug-ins from the program's folder.
    (cd "$build/bin" && env $variables "${pin[@]}" "$path" --benchmark_counters_tabular=true "$@") \
        > "$out/$name.log" 2>&1 || echo "   $name ended with status $?" | tee -a "$out/figures.txt"
    # The benchmark's result table and its own per-round lines.
    grep -E '^(BM_|round |-{10}|Benchmark )|ratio| / the bare|CHECK FAILED|minute' "$out/$name.log" | sed 's/^/   /' \
        >> "$out/figures.txt" || true
}

rounds=${ROUNDS:-5}
run livewall bench_livewall "RURIDURE_BENCH_ROUNDS=$rounds"
run playbackwall bench_playback_stream "RURIDURE_BENCH_ROUNDS=$rounds"
run rztlive bench_rztlive "RZT_LIVE_ROUNDS=$rounds"
run sdklive bench_sdkemulator ""
run livesocket bench_livesocket ""
run export bench_export_executer ""
run firstpicture bench_soak "RURIDURE_SOAK_DROPS=${FIRST_FRAME_DROPS:-100}" --benchmark_filter=BM_FirstFrame
run soak bench_soak "RURIDURE_SOAK_MINUTES=${SOAK_MINUTES:-10}" --benchmark_filter=BM_SixteenTiles
echo "figures in $out/figures.txt"
