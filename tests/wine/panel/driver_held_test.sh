#!/usr/bin/env bash
# While a program holds the simulated driver of a prefix (a panel, here a watch: a run of
# wine-driver.sh), another run in that prefix, as scripts/tacto-wine.sh makes it, is refused with
# the way to run beside it, and leaves the driver as it was; wine-run.sh runs beside it.
#   driver_held_test.sh PREFIX DRIVER.sys BIN
set -euo pipefail
prefix="$1" driver="$2" bin="$3"
scripts="$(cd "$(dirname "$0")/../../../scripts" && pwd)"
work="$(mktemp -d)"
fail() {
    echo "driver_held_test.sh: $1" >&2
    exit 1
}
holder=""
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; wait 2>/dev/null; rm -rf "$work"' EXIT

# The holder: ten seconds of polls, each of which would fail if the driver went away.
"$scripts/wine-driver.sh" "$prefix" run "$driver" "$bin/tacto.exe" watch --interval 100 \
    --count 100 >"$work/watch" 2>&1 &
holder=$!
for ((tries = 0; ; tries++)); do
    [ -s "$work/watch" ] && break
    kill -0 "$holder" 2>/dev/null || fail "the watch ended before it polled: $(cat "$work/watch")"
    [ $tries -lt 300 ] || fail "the watch did not poll within 30 s"
    sleep 0.1
done

status=0
TACTO_WINE_PREFIX="$prefix" TACTO_DLL_BIN="$bin" "$scripts/tacto-wine.sh" info \
    >"$work/info" 2>&1 || status=$?
[ $status = 2 ] || fail "a second run while the watch holds the driver: exit $status, not 2"
grep -q "another program holds the simulated driver" "$work/info" &&
    grep -q "wine-run.sh" "$work/info" || fail "the refusal says not why, or what to do: $(cat "$work/info")"

# Beside it: the same driver, the watch's.
status=0
"$scripts/wine-run.sh" "$prefix" "$bin/tacto.exe" get TapSettings >"$work/get" 2>&1 || status=$?
[ $status = 0 ] || fail "wine-run.sh beside the watch: exit $status: $(cat "$work/get")"

status=0
wait "$holder" || status=$?
holder=""
[ $status = 0 ] || fail "the watch lost its driver (exit $status): $(tail -5 "$work/watch")"
echo "a held driver is refused to a second run and stays the holder's"
