# Sourced by the Wine helpers: Wine settings for a prefix of the build tree, never the default
# one. Expects TACTO_WINE_PREFIX.
: "${TACTO_WINE_PREFIX:?set TACTO_WINE_PREFIX to a prefix inside the build tree}"
# Wine takes only an absolute prefix; a relative one is taken from the current directory.
TACTO_WINE_PREFIX="$(realpath -m "$TACTO_WINE_PREFIX")"
export WINEPREFIX="$TACTO_WINE_PREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
