#!/usr/bin/env bash
# tacto.exe as it ships beside the DLL, which it links by its import library, under Wine with
# no driver loaded:
#   run-tool.sh BIN PREFIX
set -euo pipefail
bin="$1" prefix="$2"
scripts="$(dirname "$0")/../../scripts"
tacto() { "$scripts/wine-run.sh" "$prefix" "$bin/tacto.exe" "$@"; }

# It ships stripped.
symbols=$(i686-w64-mingw32-objdump -t "$bin/tacto.exe")
grep -q 'no symbols' <<<"$symbols" || { echo "tacto.exe is not stripped" >&2; exit 1; }

# --version names the DLL that it loaded, and that DLL's version resource: the tool's version.
out=$(tacto --version | tr -d '\r')
dll=$(TACTO_WINE_PREFIX="$prefix" && . "$scripts/wine-env.sh" && winepath -w "$(realpath "$bin/Tacto.dll")")
version=$(sed -n 's/^tacto //p' <<<"$out")
[ -n "$version" ] && [ "$(tail -n 2 <<<"$out")" = "library  $dll
version  $version.0" ] || { echo "--version: $out" >&2; exit 1; }

out=$(tacto help Vxd_GetVersion)
grep -q 'control code 0xD8262404' <<<"$out" || { echo "help: $out" >&2; exit 1; }

# Without a driver the request fails with the open's error, and the tool says so.
status=0
out=$(tacto --json call Kovo_GetVersion 0 8 2>/dev/null) || status=$?
[ "$status" = 1 ] || { echo "call exited $status: $out" >&2; exit 1; }
python3 -c 'import json, sys; d = json.loads(sys.argv[1]); assert d["last_error"] == 2 and d["result"] == 0xFFFFFFFF, d' "$out"

# Nothing that needs the driver is reported as done without it: each command says why, on
# standard error, and exits 1.
while IFS='|' read -r args message; do
    status=0
    err=$(tacto $args </dev/null 2>&1 >/dev/null | tr -d '\r') || status=$?
    [ "$status" = 1 ] && grep -qxF "tacto: $message" <<<"$err" ||
        { echo "tacto $args exited $status: $err" >&2; exit 1; }
done <<'CASES'
call Kovo_GetVersion 0 8|the driver is not loaded (\\.\Pdfiltr, error 2)
set EnableFB 1|EnableFB is not written: the driver is not loaded (\\.\Pdfiltr, error 2)
get TouchSensitivity|the driver is not loaded (\\.\Pdfiltr, error 2)
settings|not read: the driver is not loaded (\\.\Pdfiltr, error 2)
info|the driver is not loaded (\\.\Pdfiltr, error 2)
call IOCTL_UpdateKovoHKLM null|the library refused the request without sending it: block is null (result 0xFFFFFFFF, last error 87)
CASES

# A usage error is told apart from a failed request.
status=0
tacto call Kovo_GetVersion 0 >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || { echo "usage error exited $status" >&2; exit 1; }
echo "tacto.exe works against the real DLL"
