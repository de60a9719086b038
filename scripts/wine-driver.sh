#!/usr/bin/env bash
# Installs and starts, or stops and removes, the simulated Kovo filter driver in the Wine prefix
# of a build tree (whose wineserver runs, see wine-prefix.sh):
#   wine-driver.sh PREFIX start DRIVER.sys   install the driver as a kernel service and start it
#   wine-driver.sh PREFIX stop               stop the service and remove it
set -euo pipefail
TACTO_WINE_PREFIX="$1"
action="$2"
. "$(dirname "$0")/wine-env.sh"
service=Pdfiltr

remove() {
    wine sc stop "$service" </dev/null >/dev/null 2>&1 || true
    wine sc delete "$service" </dev/null >/dev/null 2>&1 || true
}

case "$action" in
start)
    driver="$(winepath -w "$(realpath "$3")" 2>/dev/null)"
    remove  # a service left behind by an interrupted run
    wine sc create "$service" type= kernel start= demand binPath= "$driver" </dev/null >/dev/null
    wine sc start "$service" </dev/null >/dev/null
    ;;
stop)
    remove
    ;;
*)
    echo "usage: $0 PREFIX start DRIVER.sys | $0 PREFIX stop" >&2
    exit 2
    ;;
esac
