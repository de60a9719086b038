#!/usr/bin/env bash
# Installs what is needed, builds the DLL and the host tools, and shows Tacto at work: the
# DLL's exports, then a few operations against the simulated driver with every request traced.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh dll host

echo "== build/dll/bin/Tacto.dll exports"
i686-w64-mingw32-objdump -p build/dll/bin/Tacto.dll | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p'
echo "== a session against the simulated driver"
build/host/tools/tacto_demo
