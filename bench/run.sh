#!/usr/bin/env bash
# Builds and runs every benchmark of Tacto and prints what they measured (see bench/README.md):
#   bench/run.sh            build, then run them all
#   bench/run.sh --build    build only (what CI does, so that they keep compiling)
# BENCH_PAIRS (default 3000) sets the requests each way under Wine, BENCH_COUNT (default 1000)
# the calls of each operation under callgrind, BENCH_PANEL_RUNS (default 10) the starts of Tacto
# Panel, BENCH_RECORD_POLLS (default 10000) the polls of the recording benchmark. The figures
# never fail the script; a request that fails does.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
pairs="${BENCH_PAIRS:-3000}"
count="${BENCH_COUNT:-1000}"
panel_runs="${BENCH_PANEL_RUNS:-10}"
record_polls="${BENCH_RECORD_POLLS:-10000}"

scripts/setup.sh
# Optimised as what ships: the DLL as Release, the host build with the same optimisation and
# the debug information that callgrind needs to tell the library's code from the platform's.
cmake -S bench -B build/bench-dll -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686-clang.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench-dll --target tacto_wine_bench tacto_panel_bench
cmake -S bench -B build/bench-host -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/host-i686.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
cmake --build build/bench-host --target tacto_host_bench tacto_record_bench
[ "${1:-}" = --build ] && exit 0

bin=build/bench-dll/bin
prefix="$root/build/bench-dll/wineprefix"

echo
echo "== machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)," \
     "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"

echo
echo "== requests under Wine, against the simulated filter driver"
scripts/wine-prefix.sh "$prefix" start
trap 'scripts/wine-prefix.sh "$prefix" stop' EXIT
scripts/wine-driver.sh "$prefix" run "$bin/kovo_filter.sys" "$bin/tacto_wine_bench.exe" "$pairs"

echo
echo "== Tacto Panel under Wine, against the simulated filter driver"
# Its standard error, which the panel inherits, holds the panel's trace for the cost of a poll.
trace="$root/build/bench-dll/panel-trace.log"
scripts/wine-driver.sh "$prefix" run "$bin/kovo_filter.sys" "$bin/tacto_panel_bench.exe" \
    "$panel_runs" "Z:${trace//\//\\}" 2>"$trace"

echo
echo "== instructions per request on the host build (callgrind, $count calls each)"
dumps=build/bench-host/callgrind
rm -rf "$dumps"
mkdir -p "$dumps"
valgrind --tool=callgrind --callgrind-out-file="$dumps/out" --compress-strings=no \
    --compress-pos=no build/bench-host/tacto_host_bench "$count" 2>"$dumps/valgrind.log"
python3 bench/callgrind_summary.py "$root" "$dumps"/out.*

echo
echo "== tacto record beside the polls, on the host build ($record_polls polls)"
build/bench-host/tacto_record_bench "$record_polls"

echo
echo "== the DLL"
echo "$bin/Tacto.dll: $(stat -c %s "$bin/Tacto.dll") bytes as it ships (stripped)"
i686-w64-mingw32-size "$bin/Tacto.dll"
