#!/usr/bin/env bash
# Pictures of every page of Tacto Panel, as a user sees it: the panel under Wine's X11 driver on
# a virtual screen of 1366x768 (Xvfb), against the simulated filter driver
# (scripts/panel-wine.sh), driven through each page by the pilot (build/dll/bin/panel_pilot.exe),
# each picture cut to the panel's window; once at 96 DPI and once at 144:
#   scripts/panel-screenshots.sh [FOLDER]     FOLDER/panel-<page>.png and panel-<page>-144.png
#                                             (default: docs)
# The pages and their names are the rows of tools/panel/pages.inc. It prints a line for each
# picture, with the window's place as the X server gave it ("panel-device.png: 862x525+3+22").
# Needs scripts/build.sh dll first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/dll/bin"
out="$(realpath -m "${1:-$root/docs}")"
# TACTO_PAGE_ROW(DEVICE, device, "Device", IDD_DEVICE, DevicePage): the second field.
mapfile -t pages < <(sed -n 's/^TACTO_PAGE_ROW([A-Z_]*, *\([a-z_]*\),.*/\1/p' \
    "$root/tools/panel/pages.inc")
if [ ${#pages[@]} -eq 0 ]; then
    echo "panel-screenshots.sh: no page in tools/panel/pages.inc" >&2
    exit 2
fi

if [ "${TACTO_SCREENSHOTS_UNDER_X:-}" != 1 ]; then
    "$root/scripts/setup.sh"
    for file in panel_pilot.exe nuvola_window.exe; do
        if [ ! -f "$bin/$file" ]; then
            echo "panel-screenshots.sh: $bin/$file does not exist; build it first:" \
                "scripts/build.sh dll" >&2
            exit 2
        fi
    done
    mkdir -p "$out"
    # A screen of its own, on the first free display: the size of a small laptop's.
    TACTO_SCREENSHOTS_UNDER_X=1 exec xvfb-run -a -s '-screen 0 1366x768x24' "$0" "$out"
fi

prefix="$root/build/dll/wineprefix-x11"
handshake="$(mktemp -d "$root/build/dll/panel-pilot.XXXXXX")"
# The prefix's wineserver belongs to this screen, which ends with the script.
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; rm -rf "$handshake"' EXIT
"$root/scripts/wine-prefix.sh" "$prefix" start --display
# The programs where an installed copy has them, so that no picture shows the build tree.
installed="$prefix/drive_c/Program Files/Tacto/bin"
mkdir -p "$installed"
cp "$bin/tacto-panel.exe" "$bin/Tacto.dll" "$bin/panel_pilot.exe" "$bin/nuvola_window.exe" \
    "$installed/"

# The prefix's DPI, for the programs that its server starts from now on.
set_dpi() {
    WINEPREFIX="$prefix" WINEDEBUG=-all wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
    "$root/scripts/wine-prefix.sh" "$prefix" start --display
}

# pictures DPI SUFFIX: the pilot's run, a picture of each page as panel-<page><SUFFIX>.png.
pictures() {
    local dpi="$1" suffix="$2" pilot page geometry status=0
    set_dpi "$dpi"
    rm -f "$handshake"/*.ready "$handshake"/*.taken
    # Before each picture the pilot writes PAGE.ready in the folder it is given, and waits for
    # PAGE.taken. Wine sees the root of this file system as Z:.
    TACTO_WINE_PREFIX="$prefix" "$root/scripts/panel-wine.sh" "$installed/panel_pilot.exe" \
        "Z:${handshake//\//\\}" </dev/null >"$handshake/pilot.log" 2>&1 &
    pilot=$!
    for page in "${pages[@]}"; do
        while [ ! -f "$handshake/$page.ready" ]; do
            if ! kill -0 "$pilot" 2>/dev/null; then
                echo "panel-screenshots.sh: the pilot ended before the $page page ($dpi DPI):" >&2
                cat "$handshake/pilot.log" >&2
                exit 1
            fi
            sleep 0.2
        done
        sleep 0.5  # the last paint
        # "  0x600001 "Tacto Panel": ("tacto-panel.exe" "tacto-panel.exe")  862x525+3+22  +3+22"
        geometry="$(xwininfo -root -tree | grep -m1 '"Tacto Panel": ("tacto-panel.exe"' |
            grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -1 || true)"
        if [ -z "$geometry" ]; then
            echo "panel-screenshots.sh: no window of Tacto Panel on the screen" >&2
            exit 1
        fi
        import -window root -crop "$geometry" +repage "$out/panel-$page$suffix.png"
        echo "panel-$page$suffix.png: $geometry"
        touch "$handshake/$page.taken"
    done
    wait "$pilot" || status=$?
    if [ $status -ne 0 ]; then
        echo "panel-screenshots.sh: the pilot failed ($dpi DPI):" >&2
        cat "$handshake/pilot.log" >&2
        exit $status
    fi
}

pictures 96 ""
pictures 144 "-144"
