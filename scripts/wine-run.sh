#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix: wine-run.sh PREFIX PROGRAM [ARGS...].
# The test emulator of the DLL build.
set -euo pipefail
TACTO_WINE_PREFIX="$1"
shift
. "$(dirname "$0")/wine-env.sh"
exec wine "$@"
