#!/usr/bin/env bash
# Creates and starts, or stops, the Wine prefix of a build tree:
#   wine-prefix.sh PREFIX start   make the prefix if new (headless, no crash dialog) and start a
#                                 persistent wineserver for it
#   wine-prefix.sh PREFIX stop    end that prefix's wineserver
set -euo pipefail
TACTO_WINE_PREFIX="$1"
action="$2"
. "$(dirname "$0")/wine-env.sh"

case "$action" in
start)
    if [ ! -f "$WINEPREFIX/.tacto-ready" ]; then
        rm -rf "$WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        wineboot --init >/dev/null 2>&1
        # The null display driver: windows, messages and message boxes work without X.
        wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /t REG_SZ /d null /f >/dev/null 2>&1
        # A crash must end the program, not wait in a dialog.
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            >/dev/null 2>&1
        wineserver -k || true
        wineserver -w || true
        touch "$WINEPREFIX/.tacto-ready"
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
*)
    echo "usage: $0 PREFIX start|stop" >&2
    exit 2
    ;;
esac
