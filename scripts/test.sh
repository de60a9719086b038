#!/usr/bin/env bash
# Installs what is needed, checks the sources' format, builds everything and runs every test:
# the host tests, the same under AddressSanitizer and UBSan and once more under valgrind's
# memcheck (on the plain host build: valgrind and the sanitizers do not mix), the shipped
# DLL under Wine, two release builds that must be byte-identical, the release archive as a
# user unpacks and uses it, the release signed with a throwaway certificate, and its installer
# under Wine's msiexec. The benchmarks are built, so that they keep compiling, but not run:
# bench/run.sh runs them.
# Every step runs, whatever the ones before it gave. Each prints one line, passed or FAILED and
# its time; its whole output goes to build/test-logs/NN-<step>.log, and is shown when the step
# fails (a long one: the failing tests with their output, or its end). The last line counts the
# steps and names those that failed (exit status 1 then).
set -euo pipefail
cd "$(dirname "$0")/.."

logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
# step NAME COMMAND...: one line each, its output in $logs.
source scripts/steps.sh

jobs=$(nproc)
# The Debian packages that the steps below need (sudo asks at the terminal when not root).
step "packages" scripts/setup.sh
# Every C and C++ source as .clang-format has it.
step "format" scripts/format.sh --check
for build in dll host host-asan; do
    step "build: $build" scripts/build.sh "$build"
done
step "build: benchmarks" bench/run.sh --build
for build in host host-asan dll; do
    step "tests: $build" ctest --test-dir "build/$build" --output-on-failure -j "$jobs"
done
# The whole host suite in one process: a memory error or a leak fails it.
step "tests: host under valgrind memcheck" \
    valgrind --quiet --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect build/host/tests/host/tacto_host_tests --gtest_brief=1
# The fuzz targets (driver model, tool's argument parsing), 30 s each from their corpora: a
# crash fails the step; scripts/fuzz.sh says where it left the input.
step "fuzz: 30 s each" scripts/fuzz.sh 30
# The planted faults of scripts/faults.toml that the host build's tests must catch, each alone
# in a copy of the tree: one that survives, or no longer applies, fails the step (--all: the
# faults of the Wine tests and the release too).
step "faults: planted, caught by the host tests" scripts/faults.py
# Two release builds from copies of the sources in other directories, at other times.
step "release: reproducible" scripts/reproducible.sh
# The archive unpacked without unzip, and its README's commands run as written.
step "release: the archive as a user meets it" tests/consumer/run-archive.sh build/archive-test
# Signed with a certificate made for the run; each signature verified, and removed.
step "release: signed with a throwaway certificate" tests/consumer/run-signed.sh build/signed-test
# The installer under Wine's msiexec, silent: install, repair, upgrade, uninstall, rollback.
step "release: the installer under msiexec" python3 tests/consumer/test_installer.py \
    build/installer-test

if [ ${#failed[@]} -eq 0 ]; then
    echo "== $steps steps passed in $SECONDS s; their output: $logs/"
else
    joined="$(printf ', %s' "${failed[@]}")"
    echo "== $((steps - ${#failed[@]})) of $steps steps passed in $SECONDS s; FAILED: ${joined:2};" \
        "their output: $logs/"
    exit 1
fi
