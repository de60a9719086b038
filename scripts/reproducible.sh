#!/usr/bin/env bash
# Checks that the release is reproducible: two copies of this checkout's sources (what a clean
# clone holds, with the changes not yet committed) in directories of different names, built by
# scripts/release.sh at different times (the second starts two seconds after the first), must
# give byte-identical Tacto.dll, tacto.exe, Tacto.pdb, release archive and installer. Prints the
# archive's SHA-256.
set -euo pipefail
cd "$(dirname "$0")/.."

export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
work="$(mktemp -d "${TMPDIR:-/tmp}/tacto-reproducible.XXXXXX")"
trap 'rm -rf "$work"' EXIT
first="$work/a"
second="$work/second-copy/of-the-sources"
for copy in "$first" "$second"; do
    mkdir -p "$copy"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar -c --null -T - | tar -x -C "$copy"
done

"$first/scripts/release.sh" >"$work/first.log" 2>&1 &
first_build=$!
sleep 2
status=0
"$second/scripts/release.sh" >"$work/second.log" 2>&1 || status=$?
wait "$first_build" || status=$?
if [ $status -ne 0 ]; then
    tail -n 25 "$work/first.log" "$work/second.log" >&2
    echo "reproducible.sh: a release build failed" >&2
    exit 1
fi

archive="$(basename "$(grep -m1 '^dist/' "$work/first.log")")"
name="${archive%.zip}"
sums="build/dll/release/$name/SHA256SUMS"
status=0
for file in "build/dll/release/$name/bin/Tacto.dll" "build/dll/release/$name/bin/tacto.exe" \
    "build/dll/release/$name/bin/Tacto.pdb" "dist/$archive" "dist/$name.msi"; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "same: $file"
    else
        echo "DIFFERENT: $file"
        status=1
    fi
done
if [ $status -ne 0 ]; then
    echo "files of the archive that differ:" >&2
    diff "$first/$sums" "$second/$sums" >&2 || true
    exit 1
fi
sha256sum "$first/dist/$archive" | sed "s|$first/||"
