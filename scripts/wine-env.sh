# Sourced by the Wine helpers: Wine settings for a prefix of the build tree, never the default
# one. Expects TACTO_WINE_PREFIX.
: "${TACTO_WINE_PREFIX:?set TACTO_WINE_PREFIX to a prefix inside the build tree}"
export WINEPREFIX="$TACTO_WINE_PREFIX"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
