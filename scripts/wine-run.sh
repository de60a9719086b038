#!/usr/bin/env bash
# Runs a Windows program under Wine in a prefix made by wine-prefix.sh:
#   wine-run.sh PREFIX PROGRAM [ARGS...]
# The program's exit status; 2 for a usage error or a prefix not made. The test emulator of the
# DLL build.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
    exit 2
fi
TACTO_WINE_PREFIX="$1"
shift
. "$(dirname "$0")/wine-env.sh"
require_prefix
exec wine "$@"
