#!/usr/bin/env bash
# tacto.exe, which links the DLL by its import library, under Wine with no driver loaded:
#   run-tool.sh BIN PREFIX
set -euo pipefail
bin="$1" prefix="$2"
wine_run="$(dirname "$0")/../../scripts/wine-run.sh"
tacto() { "$wine_run" "$prefix" "$bin/tacto.exe" "$@"; }

out=$(tacto help Vxd_GetVersion)
grep -q 'control code 0xD8262404' <<<"$out" || { echo "help: $out" >&2; exit 1; }

# Without a driver the request fails with the open's error, and the tool says so.
status=0
out=$(tacto --json call Kovo_GetVersion 0 8 2>/dev/null) || status=$?
[ "$status" = 1 ] || { echo "call exited $status: $out" >&2; exit 1; }
python3 -c 'import json, sys; d = json.loads(sys.argv[1]); assert d["last_error"] == 2 and d["result_hex"] == "0xFFFFFFFF", d' "$out"
err=$(tacto call Kovo_GetVersion 0 8 2>&1 >/dev/null) || true
grep -q 'not loaded' <<<"$err" || { echo "message: $err" >&2; exit 1; }

# A usage error is told apart from a failed request.
status=0
tacto call Kovo_GetVersion 0 >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || { echo "usage error exited $status" >&2; exit 1; }
echo "tacto.exe works against the real DLL"
