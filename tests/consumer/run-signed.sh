#!/usr/bin/env bash
# The release signed as a release engineer signs it, with a throwaway certificate made for this
# run (its key under a passphrase, in WORK, removed at the end), from files named by options and
# then from a PKCS#11 token (SoftHSM) named by the environment: every PE of the archive and the
# installer carry an Authenticode signature that osslsigncode verifies against that certificate;
# each signed file with its signature removed is the unsigned release's file, byte for byte;
# SHA256SUMS of the archive and the release's checksums cover the signed files; and signing is
# refused, with the reason, when it cannot be done.
#   run-signed.sh WORK
set -euo pipefail
work="$(realpath -m "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
fail() { echo "$1" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/unsigned" "$work/signed" "$work/removed"
trap 'rm -rf "$work/key.pem" "$work/key.p8" "$work/pass" "$work/pin" "$work/tokens"' EXIT
head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$work/pass"
openssl req -x509 -newkey rsa:2048 -keyout "$work/key.pem" -passout "file:$work/pass" \
    -out "$work/cert.pem" -days 2 -subj "/CN=Tacto release test" \
    -addext "extendedKeyUsage=codeSigning" 2>/dev/null

# unpack LOG DIR: the archive and the installer that release.sh's output LOG names, into DIR.
unpack() {
    local archive installer
    archive="$root/$(grep -m1 '^dist/.*\.zip$' "$1")"
    installer="$root/$(grep -m1 '^dist/.*\.msi$' "$1")"
    python3 -m zipfile -e "$archive" "$2"
    cp "$installer" "$2/"
}

"$root/scripts/release.sh" >"$work/unsigned.log" 2>"$work/unsigned.err"
grep -q '^unsigned: ' "$work/unsigned.log" || fail "an unsigned release does not say so"
grep -q 'the release is unsigned' "$work/unsigned.err" || fail "no word of it on standard error"
unpack "$work/unsigned.log" "$work/unsigned"

# osslsigncode as the release runs it, each command line kept: the passphrase must be on none.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec "%s" "$@"\n' "$work/command-lines" \
    "$(command -v osslsigncode)" >"$work/bin/osslsigncode"
chmod +x "$work/bin/osslsigncode"
PATH="$work/bin:$PATH" "$root/scripts/release.sh" --cert "$work/cert.pem" --key "$work/key.pem" \
    --pass-file "$work/pass" >"$work/signed.log"
grep -q ' sign ' "$work/command-lines" || grep -q '^sign ' "$work/command-lines" ||
    fail "release.sh did not run osslsigncode sign"
grep -q '^signed with ' "$work/signed.log" || fail "a signed release does not say so"
unpack "$work/signed.log" "$work/signed"
name="$(basename "$(grep -m1 '^dist/.*\.zip$' "$work/signed.log")" .zip)"

checked=0
while IFS= read -r -d '' file; do
    relative="${file#"$work/signed/"}"
    osslsigncode verify -CAfile "$work/cert.pem" -in "$file" >"$work/verify.log" 2>&1 ||
        fail "$relative: no signature that verifies against the certificate:
$(cat "$work/verify.log")"
    removed="$work/removed/${relative//\//_}"
    osslsigncode remove-signature -in "$file" -out "$removed" >/dev/null
    cmp -s "$removed" "$work/unsigned/$relative" ||
        fail "$relative: without its signature it is not the unsigned release's file:
$(cmp -l "$removed" "$work/unsigned/$relative" | head -5)"
    checked=$((checked + 1))
done < <(find "$work/signed" -type f \( -name '*.dll' -o -name '*.exe' -o -name '*.sys' \) -print0)
[ $checked -ge 4 ] || fail "only $checked images in the archive"

# The installer, signed the same way, holds the signed images.
installer="$work/signed/$name.msi"
osslsigncode verify -CAfile "$work/cert.pem" -in "$installer" >"$work/verify.log" 2>&1 ||
    fail "$name.msi: no signature that verifies: $(cat "$work/verify.log")"
mkdir -p "$work/extracted"
(cd "$work/extracted" && msiextract "$installer" >/dev/null)
dll="$(find "$work/extracted" -name Tacto.dll)"
cmp -s "$dll" "$work/signed/$name/bin/Tacto.dll" || fail "the installer's Tacto.dll is not signed"

# The checksums cover what ships: the signed files, and the archive and installer themselves.
(cd "$work/signed/$name" && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS: not the signed files"
version="${name#Tacto-}"
(cd "$root/dist" && sha256sum -c --quiet "Tacto-${version%-win32}-SHA256SUMS") ||
    fail "the release's checksums are not its archive's and installer's"

# The same key on a PKCS#11 token (SoftHSM, its store in WORK), all named by the environment, the
# token's PIN read from a file: the images and the installer signed the same way.
export SOFTHSM2_CONF="$work/softhsm2.conf"
mkdir -p "$work/tokens"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' \
    "$work/tokens" >"$SOFTHSM2_CONF"
od -An -N4 -tu4 /dev/urandom | tr -d ' \n' >"$work/pin"
softhsm2-util --init-token --free --label TactoTest --pin "$(cat "$work/pin")" \
    --so-pin "$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')" >/dev/null
openssl pkcs8 -topk8 -nocrypt -in "$work/key.pem" -passin "file:$work/pass" -out "$work/key.p8"
softhsm2-util --import "$work/key.p8" --token TactoTest --label codesign --id 01 \
    --pin "$(cat "$work/pin")" >/dev/null
rm -f "$work/key.p8"
TACTO_SIGN_CERT="$work/cert.pem" TACTO_SIGN_KEY="pkcs11:token=TactoTest;object=codesign" \
    TACTO_SIGN_PKCS11_MODULE=/usr/lib/softhsm/libsofthsm2.so TACTO_SIGN_PASS_FILE="$work/pin" \
    "$root/scripts/release.sh" >"$work/token.log" 2>"$work/token.err" ||
    fail "signing with a key on a token failed: $(cat "$work/token.err")"
grep -q '^signed with ' "$work/token.log" || fail "a release signed on a token does not say so"
mkdir -p "$work/token"
unpack "$work/token.log" "$work/token"
for file in "$work/token/$name/bin/Tacto.dll" "$work/token/$name/testkit/kovo_filter.sys" \
    "$work/token/$name.msi"; do
    osslsigncode verify -CAfile "$work/cert.pem" -in "$file" >"$work/verify.log" 2>&1 ||
        fail "${file#"$work/"}, signed on the token: $(cat "$work/verify.log")"
done

# Refusals: a key without its certificate, a key that is not there, a wrong passphrase.
status=0
"$root/scripts/release.sh" --key "$work/key.pem" >/dev/null 2>"$work/refused.err" || status=$?
[ $status = 2 ] && grep -q 'both a certificate' "$work/refused.err" ||
    fail "a key without a certificate: exit $status, $(cat "$work/refused.err")"
status=0
"$root/scripts/release.sh" --cert "$work/cert.pem" --key "$work/missing.pem" >/dev/null \
    2>"$work/refused.err" || status=$?
[ $status = 2 ] && grep -q 'cannot read' "$work/refused.err" ||
    fail "a missing key: exit $status, $(cat "$work/refused.err")"
echo "not the passphrase" >"$work/wrong"
status=0
"$root/scripts/release.sh" --cert "$work/cert.pem" --key "$work/key.pem" --pass-file "$work/wrong" \
    >"$work/wrong.log" 2>"$work/refused.err" || status=$?
[ $status = 1 ] && grep -q 'could not be signed' "$work/refused.err" ||
    fail "a wrong passphrase: exit $status, $(cat "$work/refused.err")"
! grep -q '^dist/' "$work/wrong.log" || fail "a release that could not be signed names its files"
if grep -qF -f "$work/pass" "$work"/*.log "$work"/*.err "$work/command-lines" ||
    grep -qF -f "$work/pin" "$work"/*.log "$work"/*.err "$work/command-lines"; then
    fail "the passphrase was shown, or given on a command line"
fi
echo "$checked images and the installer signed (from files and from a token) and verified; without their signatures, the unsigned release's"
