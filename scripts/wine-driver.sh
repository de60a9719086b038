#!/usr/bin/env bash
# The simulated Kovo filter driver in a Wine prefix made by wine-prefix.sh (whose wineserver
# runs), as the kernel service Pdfiltr:
#   wine-driver.sh PREFIX start DRIVER.sys [--recording FILE]
#                                                 install the driver and start it
#   wine-driver.sh PREFIX stop                    stop it and remove it
#   wine-driver.sh PREFIX run DRIVER.sys [--recording FILE] PROGRAM [ARGS...]
#                                                 start it, run the Windows program, stop and
#                                                 remove it again; the program's exit status
# With --recording, the driver plays the recording FILE (made by tacto record) from its start,
# handed to it by tacto.exe play: the tacto.exe beside DRIVER.sys, else in ../bin/ from it
# (where the release archive has it), else $TACTO_EXE.
# Exit status 2 for a usage error, a prefix not made, a driver file that does not exist or a
# recording refused (with tacto's reason), 1 for a driver that does not start. While a `run`
# holds the driver of a prefix (a panel open on it, a session), another `run` or a `start` in
# that prefix is refused (exit 2) rather than start the driver again under it, and so is a `run`
# while a `start` has installed it: a program beside it runs with wine-run.sh PREFIX PROGRAM.
set -euo pipefail
usage() {
    echo "usage: $0 PREFIX start DRIVER.sys [--recording FILE] | stop |" \
        "run DRIVER.sys [--recording FILE] PROGRAM [ARGS...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
recording=
if [ $# -ge 5 ] && [ "$4" = --recording ]; then
    recording="$5"
    set -- "$1" "$2" "$3" "${@:6}"
fi
case "$2" in
start) [ $# -eq 3 ] || usage ;;
stop) [ $# -eq 2 ] || usage ;;
run) [ $# -ge 4 ] || usage ;;
*) usage ;;
esac
TACTO_WINE_PREFIX="$1"
action="$2"
. "$(dirname "$0")/wine-env.sh"
require_prefix
service=Pdfiltr
# Held by a run for as long as its program runs; left by a start until the stop.
lock="$WINEPREFIX/.tacto-driver.lock"
installed="$WINEPREFIX/.tacto-driver-started"

# Refuses, with what to do instead, when another run holds the driver (the lock) or, for a run,
# when a start installed it. The lock stays with this script: no program it starts holds it.
hold() {
    exec 9>"$lock"
    if ! flock -n 9; then
        echo "wine-driver.sh: another program holds the simulated driver in $WINEPREFIX (a run of" \
            "wine-driver.sh, such as a panel started by panel-wine.sh): starting it again would" \
            "reset it under that program; run beside it with" \
            "$(dirname "$0")/wine-run.sh $TACTO_WINE_PREFIX PROGRAM [ARGS...]" >&2
        exit 2
    fi
    if [ "$1" = run ] && [ -f "$installed" ]; then
        echo "wine-driver.sh: the simulated driver is installed in $WINEPREFIX (wine-driver.sh" \
            "start) until wine-driver.sh $TACTO_WINE_PREFIX stop; run the program with" \
            "$(dirname "$0")/wine-run.sh $TACTO_WINE_PREFIX PROGRAM [ARGS...]" >&2
        exit 2
    fi
}

stop() {
    wine sc stop "$service" </dev/null >/dev/null 2>&1 9>&- || true
    wine sc delete "$service" </dev/null >/dev/null 2>&1 9>&- || true
    rm -f "$installed"
}

start() {
    local driver
    if [ ! -e "$1" ]; then
        echo "wine-driver.sh: $1 does not exist" >&2
        exit 2
    fi
    driver="$(winepath -w "$(realpath "$1")" 2>/dev/null 9>&-)"
    stop  # a service left behind by an interrupted run
    wine sc create "$service" type= kernel start= demand binPath= "$driver" </dev/null >/dev/null \
        9>&-
    if ! wine sc start "$service" </dev/null >/dev/null 9>&-; then
        stop
        echo "wine-driver.sh: $1 did not start as a kernel driver in $WINEPREFIX" >&2
        exit 1
    fi
    [ -z "$recording" ] || play "$1"
}

# play DRIVER.sys: the recording handed to the driver just started, by the tacto.exe that
# ships with it; the driver is stopped again when the recording is refused.
play() {
    local directory tacto
    directory="$(dirname "$(realpath "$1")")"
    for tacto in "$directory/tacto.exe" "$directory/../bin/tacto.exe" "${TACTO_EXE:-}"; do
        [ -n "$tacto" ] && [ -f "$tacto" ] && break
    done
    if [ -z "$tacto" ] || [ ! -f "$tacto" ]; then
        stop
        echo "wine-driver.sh: no tacto.exe beside $1 or in ../bin/ to play $recording" \
            "(TACTO_EXE names one)" >&2
        exit 2
    fi
    if [ ! -f "$recording" ]; then
        stop
        echo "wine-driver.sh: the recording $recording does not exist" >&2
        exit 2
    fi
    if ! wine "$tacto" play "$(winepath -w "$(realpath "$recording")" 2>/dev/null 9>&-)" \
        </dev/null >/dev/null 9>&-; then
        stop
        echo "wine-driver.sh: the driver does not play $recording (tacto play says why above)" >&2
        exit 2
    fi
}

case "$action" in
start)
    hold start
    start "$3"
    touch "$installed"
    ;;
stop)
    stop
    ;;
run)
    hold run
    trap stop EXIT
    start "$3"
    shift 3
    status=0
    wine "$@" 9>&- || status=$?
    exit $status
    ;;
esac
