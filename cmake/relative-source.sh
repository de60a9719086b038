#!/usr/bin/env bash
# The compiler launcher of the DLL build: runs one compile with its source file (the argument
# after -c) named relative to the build directory, where Ninja runs it. clang writes the names of
# lambdas' constructors and destructors into the debug information with the source's path as
# it was given, which no prefix map changes; the PDBs must name no path of the tree.
#   relative-source.sh SOURCE_ROOT RELATIVE_ROOT COMMAND...
set -euo pipefail
root="$1" relative="$2"
shift 2
command=()
after_c=0
for arg in "$@"; do
    if [ $after_c = 1 ] && [[ "$arg" == "$root"/* ]]; then arg="$relative/${arg#"$root"/}"; fi
    after_c=0
    [ "$arg" != -c ] || after_c=1
    command+=("$arg")
done
exec "${command[@]}"
