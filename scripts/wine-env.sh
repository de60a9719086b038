# Sourced by the Wine helpers: Wine settings for a prefix of Tacto's own (in a build tree, or
# wherever the test kit's user puts it), never the default one. Expects TACTO_WINE_PREFIX.
: "${TACTO_WINE_PREFIX:?set TACTO_WINE_PREFIX to a prefix of its own}"
if ! command -v wine >/dev/null; then
    echo "$(basename "$0"): Wine is not installed (Debian: apt-get install wine wine32:i386)" >&2
    exit 2
fi
# Wine takes only an absolute prefix; a relative one is taken from the current directory.
TACTO_WINE_PREFIX="$(realpath -m "$TACTO_WINE_PREFIX")"
export WINEPREFIX="$TACTO_WINE_PREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Left by wine-prefix.sh once the prefix is made and set up.
TACTO_WINE_READY="$WINEPREFIX/.tacto-ready"

# Stops unless wine-prefix.sh has made the prefix: Wine would otherwise make a prefix of its own
# there, with a display and a crash dialog, that wine-prefix.sh then refuses to take over.
require_prefix() {
    if [ ! -f "$TACTO_WINE_READY" ]; then
        echo "$(basename "$0"): $TACTO_WINE_PREFIX is not a prefix made by wine-prefix.sh:" \
            "run $(dirname "$0")/wine-prefix.sh $TACTO_WINE_PREFIX start first" >&2
        exit 2
    fi
}
