#!/usr/bin/env bash
# Creates and starts, or stops, a Wine prefix of Tacto's own (never the default ~/.wine):
#   wine-prefix.sh PREFIX start   make the prefix if new (headless, no crash dialog) and start a
#                                 persistent wineserver for it
#   wine-prefix.sh PREFIX start --display
#                                 the same with Wine's display driver, which draws the windows of
#                                 its programs on $DISPLAY (a prefix made headless is switched)
#   wine-prefix.sh PREFIX stop    end that prefix's wineserver
# PREFIX is a directory that does not exist yet or is empty, or one that this script made; any
# other directory is refused, never emptied. Exit status 2 for a usage error or such a directory.
set -euo pipefail
usage() {
    echo "usage: $0 PREFIX start [--display] | stop" >&2
    exit 2
}
[ $# -ge 2 ] || usage
display=0
case "$2 ${3:-}" in
"start ") [ $# -eq 2 ] || usage ;;
"start --display") [ $# -eq 3 ] || usage; display=1 ;;
"stop ") [ $# -eq 2 ] || usage ;;
*) usage ;;
esac
TACTO_WINE_PREFIX="$1"
action="$2"
. "$(dirname "$0")/wine-env.sh"
# Marks a directory that this script made, before Wine fills it: one whose start was interrupted
# is made again; one without the mark is not ours to remove.
made_here="$WINEPREFIX/.tacto-prefix"

case "$action" in
start)
    if [ ! -f "$TACTO_WINE_READY" ]; then
        if [ -f "$made_here" ]; then
            rm -rf "$WINEPREFIX"
        elif [ -e "$WINEPREFIX" ] && [ -n "$(ls -A "$WINEPREFIX")" ]; then
            echo "wine-prefix.sh: $WINEPREFIX is not a prefix made by wine-prefix.sh and is not" \
                "empty: name a new directory" >&2
            exit 2
        fi
        mkdir -p "$WINEPREFIX"
        touch "$made_here"
        wineboot --init >/dev/null 2>&1
        # The null display driver: windows, messages and message boxes work without X.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
        # A crash must end the program, not wait in a dialog.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1
        wineserver -k || true
        wineserver -w || true
        touch "$TACTO_WINE_READY"
    fi
    # The display driver instead of the null one: no Graphics value. The server starts again
    # with it.
    if [ $display = 1 ] &&
        wine reg query 'HKCU\Software\Wine\Drivers' /v Graphics </dev/null >/dev/null 2>&1; then
        wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f </dev/null >/dev/null 2>&1
        wineserver -k || true
        wineserver -w || true
    fi
    # A persistent server, so that programs start fast; its streams are not the caller's, or
    # the test runner would wait for them.
    # A server that runs already for this prefix is kept.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    # Start the prefix's services now, with those streams too: started by the first test
    # program they would keep its output pipe open after it ended.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop)
    wineserver -k >/dev/null 2>&1 || true
    ;;
esac
