#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/: clang with libFuzzer, AddressSanitizer and UBSan, 32-bit as the
# host build) and runs each for SECONDS (default 30): model_fuzz, requests of any control code,
# method and size, scripted or not, to the driver model (driver/model.c); tool_fuzz, the tool's
# number, operation name, argument and session line parsing (tools/core/invoke.cpp,
# tools/tacto/session_line.cpp); settings_file_fuzz, the reader of settings files
# (tools/core/settings_file.cpp); recording_fuzz, the reader of recordings and the image that the
# driver model plays of them (tools/core/recording.cpp).
# scripts/test.sh runs it for 30 s each. The targets run side by side.
#
#   scripts/fuzz.sh [--build DIR] [--coverage] [--jobs N] [SECONDS]
#
# Each target starts from its corpus in the repository (fuzz/corpus/<target>/) and from what its
# earlier runs in this build found (DIR/corpus/<target>/, where new inputs go). The figures at
# the end are libFuzzer's: cov, the code edges reached, ft, the features. --coverage also builds
# DIR-coverage and reports the source lines and branches that the corpora reach; with SECONDS 0
# that is all it does (the coverage of the corpora as they are).
#
# A longer run, in the background, with every core (the coverage after it, as in bench/README.md):
#   scripts/fuzz.sh --jobs "$(nproc)" --coverage 600 > build/fuzz-600.log 2>&1 &
#
# A crash stops its target and leaves the input in DIR/crashes/<target>/; the run fails. Replay
# it with DIR/<target> FILE; once understood and fixed, copy it into fuzz/corpus/<target>/
# under a name that says what it does, so that every later run tries it again.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
coverage=0
jobs=1
seconds=30
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --coverage) coverage=1; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    *)
        if ! [[ "$1" =~ ^[0-9]+$ ]]; then
            echo "usage: scripts/fuzz.sh [--build DIR] [--coverage] [--jobs N] [SECONDS]" >&2
            exit 2
        fi
        seconds=$1
        shift
        ;;
    esac
done
targets=(model_fuzz tool_fuzz settings_file_fuzz recording_fuzz)

# configure DIR [CMAKE ARGS...]: configures and builds the targets in DIR; shows the output only
# when that fails.
configure() {
    mkdir -p "$1"
    if ! { CC=clang-14 CXX=clang++-14 cmake -S fuzz -B "$1" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/host-i686.cmake" -DCMAKE_BUILD_TYPE=Debug "${@:2}" &&
        cmake --build "$1" --target "${targets[@]}"; } >"$1/build.log" 2>&1; then
        echo "  the build failed; the end of $1/build.log:" >&2
        tail -40 "$1/build.log" | sed 's/^/  /' >&2
        exit 1
    fi
}
echo "== fuzz: building in $build"
configure "$build"

# fuzz TARGET: runs one target for SECONDS in a working directory of its own (where -jobs puts
# its workers' fuzz-N.log), its output in DIR/TARGET.log; its exit status is libFuzzer's.
fuzz() {
    local target=$1 name=${1%_fuzz} parallel=()
    [ "$jobs" -le 1 ] || parallel=(-jobs="$jobs" -workers="$jobs")
    mkdir -p "$build/run/$name"
    rm -f "$build/run/$name"/fuzz-*.log
    (cd "$build/run/$name" && "../../$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="../../crashes/$name/" \
        "${parallel[@]}" "../../corpus/$name" "$root/fuzz/corpus/$name") >"$build/$target.log" 2>&1
}

root=$PWD
status=0
# The targets run side by side; their results are told in order once all have ended.
pids=()
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    mkdir -p "$build/corpus/$name" "$build/crashes/$name"
    [ "$seconds" -gt 0 ] || continue
    fuzz "$target" &
    pids+=($!)
done
for index in "${!pids[@]}"; do
    target=${targets[$index]}
    name=${target%_fuzz}
    log="$build/$target.log"
    echo "== fuzz: $target for $seconds s"
    if wait "${pids[$index]}"; then
        [ "$jobs" -le 1 ] || cat "$build/run/$name"/fuzz-*.log >>"$log"
        # The last status line: executions, cov (edges), ft (features), corpus.
        grep -E '^#[0-9]+' "$log" | tail -1 | sed 's/^/  /'
        grep -E 'stat::number_of_executed_units' "$log" | tail -1 | sed 's/^/  /' || true
    else
        [ "$jobs" -le 1 ] || cat "$build/run/$name"/fuzz-*.log >>"$log"
        status=1
        echo "  $target FAILED; the end of $log:"
        tail -40 "$log" | sed 's/^/  /'
        ls "$build/crashes/$name" | sed "s|^|  crash input: $build/crashes/$name/|"
    fi
done

if [ "$coverage" = 1 ]; then
    echo "== fuzz: source coverage of the corpora"
    configure "$build-coverage" -DTACTO_FUZZ_COVERAGE=ON
    for target in "${targets[@]}"; do
        name=${target%_fuzz}
        profile="$build-coverage/$name.profraw"
        rm -f "$profile"
        LLVM_PROFILE_FILE="$profile" "$build-coverage/$target" -runs=0 \
            "$build/corpus/$name" "fuzz/corpus/$name" >/dev/null 2>&1
        llvm-profdata-14 merge -o "$build-coverage/$name.profdata" "$profile"
        case "$name" in
        model) sources=(driver/model.c) ;;
        tool) sources=(tools/core/invoke.cpp tools/core/catalogue.cpp tools/tacto/session_line.cpp) ;;
        settings_file) sources=(tools/core/settings_file.cpp) ;;
        recording) sources=(tools/core/recording.cpp) ;;
        esac
        # Per source: lines, branches and functions reached, of all there are.
        llvm-cov-14 report "$build-coverage/$target" -instr-profile="$build-coverage/$name.profdata" \
            "${sources[@]}" | awk -v target="$target" -v root="$PWD/" '$1 ~ /\.(c|cpp)$/ {
                sub(root, "", $1)
                printf "  %s %s: lines %s (%d of %d), branches %s (%d of %d), functions %s\n",
                    target, $1, $10, $8 - $9, $8, $13, $11 - $12, $11, $7 }'
    done
fi
exit $status
