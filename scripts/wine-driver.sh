#!/usr/bin/env bash
# The simulated Kovo filter driver in a Wine prefix made by wine-prefix.sh (whose wineserver
# runs), as the kernel service Pdfiltr:
#   wine-driver.sh PREFIX start DRIVER.sys        install the driver and start it
#   wine-driver.sh PREFIX stop                    stop it and remove it
#   wine-driver.sh PREFIX run DRIVER.sys PROGRAM [ARGS...]
#                                                 start it, run the Windows program, stop and
#                                                 remove it again; the program's exit status
# Exit status 2 for a usage error, a prefix not made or a driver file that does not exist, 1 for
# a driver that does not start.
set -euo pipefail
usage() {
    echo "usage: $0 PREFIX start DRIVER.sys | stop | run DRIVER.sys PROGRAM [ARGS...]" >&2
    exit 2
}
[ $# -ge 2 ] || usage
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

stop() {
    wine sc stop "$service" </dev/null >/dev/null 2>&1 || true
    wine sc delete "$service" </dev/null >/dev/null 2>&1 || true
}

start() {
    local driver
    if [ ! -e "$1" ]; then
        echo "wine-driver.sh: $1 does not exist" >&2
        exit 2
    fi
    driver="$(winepath -w "$(realpath "$1")" 2>/dev/null)"
    stop  # a service left behind by an interrupted run
    wine sc create "$service" type= kernel start= demand binPath= "$driver" </dev/null >/dev/null
    if ! wine sc start "$service" </dev/null >/dev/null; then
        stop
        echo "wine-driver.sh: $1 did not start as a kernel driver in $WINEPREFIX" >&2
        exit 1
    fi
}

case "$action" in
start)
    start "$3"
    ;;
stop)
    stop
    ;;
run)
    trap stop EXIT
    start "$3"
    shift 3
    status=0
    wine "$@" || status=$?
    exit $status
    ;;
esac
