#!/usr/bin/env bash
# The simulated Kovo filter driver in the Wine prefix of a build tree (whose wineserver runs,
# see wine-prefix.sh), as the kernel service Pdfiltr:
#   wine-driver.sh PREFIX start DRIVER.sys        install the driver and start it
#   wine-driver.sh PREFIX stop                    stop it and remove it
#   wine-driver.sh PREFIX run DRIVER.sys PROGRAM [ARGS...]
#                                                 start it, run the Windows program, stop and
#                                                 remove it again; the program's exit status
set -euo pipefail
TACTO_WINE_PREFIX="$1"
action="$2"
. "$(dirname "$0")/wine-env.sh"
service=Pdfiltr

stop() {
    wine sc stop "$service" </dev/null >/dev/null 2>&1 || true
    wine sc delete "$service" </dev/null >/dev/null 2>&1 || true
}

start() {
    local driver
    driver="$(winepath -w "$(realpath "$1")" 2>/dev/null)"
    stop  # a service left behind by an interrupted run
    wine sc create "$service" type= kernel start= demand binPath= "$driver" </dev/null >/dev/null
    wine sc start "$service" </dev/null >/dev/null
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
*)
    echo "usage: $0 PREFIX start DRIVER.sys | stop | run DRIVER.sys PROGRAM [ARGS...]" >&2
    exit 2
    ;;
esac
