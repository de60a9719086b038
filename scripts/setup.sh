#!/usr/bin/env bash
# Installs every Debian package that building and testing Tacto needs: the 32-bit host toolchain,
# GoogleTest and Google Benchmark, MinGW-w64's headers, runtime and GCC, with clang 16 and LLVM 16's
# linker, for the DLL and its PDBs, Wine to run it, LLVM for the MSVC import library, the PDB
# reader and the stripping of images, clang with its sanitizer and libFuzzer runtimes (32-bit ones too) for the fuzz targets,
# make and pkg-config for the consumer that builds from the pkg-config file, libc++ for the
# check of tacto.hpp with the MSVC ABI, nlohmann-json (header-only) for every JSON that the tool
# reads or writes, and for the pictures of Tacto Panel's pages a virtual screen (Xvfb), ImageMagick
# and the X window tools; ccache, through which the planted faults' copies of the tree build; for
# the release, osslsigncode and OpenSSL with its PKCS#11 engine (Authenticode signatures, with a key
# in a file or on a token; the tests' throwaway certificate, and SoftHSM as their token), wixl and
# msitools (the installer) and xmllint.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  g++-multilib cmake ninja-build googletest libc6-dbg:i386 libbenchmark-dev:i386 valgrind
  g++-mingw-w64-i686 wine wine32:i386 xvfb xauth llvm-14 clang lld python3 clang-format git
  clang-14 libclang-rt-14-dev make pkg-config libc++-14-dev nlohmann-json3-dev imagemagick x11-utils
  ccache clang-16 lld-16 osslsigncode openssl libengine-pkcs11-openssl softhsm2 wixl msitools
  libxml2-utils
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
