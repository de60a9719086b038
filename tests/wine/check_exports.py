"""The interface of the built DLL against tests/exports.txt, the list of every export with its @N:
the names in Tacto.dll's export table (undecorated), and the stdcall symbols that the MinGW and
the MSVC import library give their callers (_NAME@N). Every export that differs is named, with
where it is and where it is missing.

    check_exports.py LIST TACTO_DLL LIBTACTO_DLL_A TACTO_LIB --readobj LLVM_READOBJ --nm LLVM_NM
"""
import argparse
import re
import subprocess
import sys


def listed_exports(path):
    """NAME@N of every line of the list that is not a comment."""
    exports = set()
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if not re.fullmatch(r"\w+@\d+", line):
                sys.exit(f"{path}:{number}: '{line}' is no NAME@N")
            exports.add(line)
    return exports


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def dll_exports(readobj, dll):
    """The names of the DLL's export table."""
    return set(re.findall(r"^\s*Name: (\S+)$", run(readobj, "--coff-exports", dll), re.M))


def import_library_symbols(nm, library):
    """NAME@N of every stdcall function symbol _NAME@N that the import library defines."""
    return set(re.findall(r"^[0-9a-f]+ T _([A-Za-z]\w*@\d+)$", run(nm, library), re.M))


def differences(listed, found, where):
    """One line for each export of the list that is not found, and each found that is not listed."""
    lines = [f"{name}: in tests/exports.txt, missing from {where}" for name in listed - found]
    lines += [f"{name}: in {where}, not in tests/exports.txt" for name in found - listed]
    return sorted(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("list")
    parser.add_argument("dll")
    parser.add_argument("mingw_library")
    parser.add_argument("msvc_library")
    parser.add_argument("--readobj", required=True)
    parser.add_argument("--nm", required=True)
    args = parser.parse_args()

    listed = listed_exports(args.list)
    undecorated = {name.split("@")[0] for name in listed}
    failures = differences(undecorated, dll_exports(args.readobj, args.dll), "Tacto.dll's exports")
    for library in (args.mingw_library, args.msvc_library):
        failures += differences(listed, import_library_symbols(args.nm, library), library)
    for line in failures:
        print(line)
    print(f"{len(listed)} exports listed, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
