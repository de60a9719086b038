#!/usr/bin/env bash
# Installs what is needed, builds the DLL and the host tools, and shows Tacto at work: a session
# of the command-line tool against the simulated Kovo filter driver, every request traced.
set -euo pipefail
cd "$(dirname "$0")/.."

# A line for each step, as scripts/test.sh prints them; each step's whole output (the packages'
# installation, the builds) in build/run-logs/, shown when it fails, which ends the run.
logs=build/run-logs
rm -rf "$logs"
mkdir -p "$logs"
source scripts/steps.sh
# step, and the run ends at a step that failed: the session needs them all.
needed() {
    step "$@"
    [ ${#failed[@]} -eq 0 ] || exit 1
}
needed "packages" scripts/setup.sh
needed "build: dll" scripts/build.sh dll
needed "build: host" scripts/build.sh host
echo

echo "Built build/dll/bin/Tacto.dll ($(i686-w64-mingw32-objdump -p build/dll/bin/Tacto.dll |
    grep -c '^\s*\[ *[0-9]*\] [A-Za-z]') exports), installed with its import libraries in dist/."
echo "A session of build/host/tools/tacto against the simulated driver:"
echo
# A fresh simulated machine, kept nowhere: the demonstration leaves the state that the tool keeps
# between runs (~/.cache/tacto/host-state) as it was.
export TACTO_STATE_FILE=
build/host/tools/tacto --trace session docs/session.txt
echo
echo "$ tacto call Kovo_SetSensitivty 0 5"
build/host/tools/tacto call Kovo_SetSensitivty 0 5 || true
echo
echo "More: build/host/tools/tacto --help, docs/tool.md for every command, docs/operations.md for"
echo "every operation; scripts/tacto-wine.sh runs tacto.exe under Wine (after scripts/build.sh dll)."
