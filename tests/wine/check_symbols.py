"""The PDBs of the shipped images, read with LLVM's PDB tools as a debugger reads them: each
image's debug directory names its PDB by file name, with the GUID and age that the PDB carries;
the PDB's sections are the image's (the image is stripped after the link, which must not move
them); and each function that must be found is there by name, at its address, with the source
file and the line where it is defined. For Tacto.dll that is the function of every export (an
alias is the function of its IOCTL_ name); for a program, the functions named after it.

    check_symbols.py --pdbutil LLVM_PDBUTIL --readobj LLVM_READOBJ --sources SOURCE_ROOT
                     Tacto.dll tacto.exe:main tacto-panel.exe:wWinMain
"""
import argparse
import os
import re
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, errors="replace").stdout


def guid_text(data):
    """A GUID's 16 bytes as it is written: {Data1-Data2-Data3-Data4}, the first three
    little-endian."""
    d1, d2, d3 = data[3::-1], data[5:3:-1], data[7:5:-1]
    return "{%s-%s-%s-%s-%s}" % (d1.hex(), d2.hex(), d3.hex(), data[8:10].hex(), data[10:].hex())


def image_codeview(readobj, image):
    """(GUID, age, PDB file name) of the image's CodeView record."""
    text = run(readobj, "--coff-debug-directory", image)
    guid = re.search(r"PDBGUID: \(([0-9A-F ]+)\)", text)
    age = re.search(r"PDBAge: (\d+)", text)
    name = re.search(r"PDBFileName: (.*)", text)
    if not (guid and age and name):
        return None
    return guid_text(bytes.fromhex(guid.group(1))).upper(), int(age.group(1)), name.group(1)


def image_sections(readobj, image):
    """[(name, virtual address, virtual size)] of the image's sections, in order."""
    text = run(readobj, "--sections", image)
    return [(n, int(a, 16), int(s, 16)) for n, s, a in re.findall(
        r"Name: (\S+) \(.*?\)\s+VirtualSize: 0x([0-9A-F]+)\s+VirtualAddress: 0x([0-9A-F]+)",
        text, re.S)]


def image_exports(readobj, image):
    """{export name: RVA} of the image's export table."""
    text = run(readobj, "--coff-exports", image)
    return {name: int(rva, 16)
            for name, rva in re.findall(r"Name: (\S+)\s+RVA: 0x([0-9A-F]+)", text)}


def pdb_summary(pdbutil, pdb):
    text = run(pdbutil, "dump", "--summary", pdb)
    return (re.search(r"GUID: (\{[0-9A-F-]+\})", text).group(1),
            int(re.search(r"Age: (\d+)", text).group(1)))


def pdb_sections(pdbutil, pdb):
    """The same of the image as the linker wrote it, which the PDB keeps (a name is 8 bytes)."""
    text = run(pdbutil, "dump", "--section-headers", pdb)
    return [(n[:8], int(a, 16), int(s, 16)) for n, s, a in re.findall(
        r"^\s+(\S+) name\n\s+([0-9A-F]+) virtual size\n\s+([0-9A-F]+) virtual address", text,
        re.M)]


def pdb_procedures(pdbutil, pdb):
    """{(section, offset): name} of every procedure symbol of every module."""
    text = run(pdbutil, "dump", "--symbols", pdb)
    return {(int(s), int(o)): name for name, s, o in re.findall(
        r"S_[GL]PROC32 \[size = \d+\] `(.*)`\n\s+parent = \d+, end = \d+, addr = (\d+):(\d+)",
        text)}


def pdb_lines(pdbutil, pdb):
    """{(section, offset): (source file, line)} of the first line of every block of lines."""
    lines = {}
    source = None
    blocks = iter(run(pdbutil, "dump", "-l", pdb).splitlines())
    for line in blocks:
        if re.match(r"^\S.* \((MD5|None).*\)$", line):
            source = line.rsplit(" (", 1)[0]
        block = re.match(r"^\s+([0-9A-F]{4}):([0-9A-F]{8})-[0-9A-F]{8}, line/addr entries", line)
        if block:
            first = re.match(r"^\s+(\d+) [0-9A-F]{8}", next(blocks))
            lines[(int(block.group(1), 16), int(block.group(2), 16))] = (source, int(first.group(1)))
    return lines


def definition(text, line):
    """The line that begins the definition around LINE: a function's first instruction belongs
    to its opening line, or to its first statement when it sets up no frame."""
    while line > 1 and (not text[line - 1] or text[line - 1][0].isspace()):
        line -= 1
    return line


def check_image(args, image, functions):
    """The failures of one image: each says what was expected and what was found."""
    name = os.path.basename(image)
    codeview = image_codeview(args.readobj, image)
    if codeview is None:
        return [f"{name}: no CodeView record in its debug directory"]
    guid, age, pdb_name = codeview
    failures = []
    if os.path.basename(pdb_name) != pdb_name or not pdb_name.endswith(".pdb"):
        failures.append(f"{name}: names the PDB '{pdb_name}': wanted a file name alone, without "
                        "the build's path")
    pdb = os.path.join(os.path.dirname(image), os.path.basename(pdb_name))
    if not os.path.exists(pdb):
        return failures + [f"{name}: {pdb} is missing"]
    if pdb_summary(args.pdbutil, pdb) != (guid, age):
        failures.append(f"{name}: GUID and age {guid} {age}, its PDB's "
                        f"{' '.join(map(str, pdb_summary(args.pdbutil, pdb)))}")
    # Stripping removes the DWARF sections at the end of the image and must leave the others
    # where the PDB has them.
    sections = image_sections(args.readobj, image)
    linked = pdb_sections(args.pdbutil, pdb)
    if linked[: len(sections)] != sections or any(not n.startswith("/") for n, _, _ in
                                                   linked[len(sections):]):
        failures.append(f"{name}: its sections {sections} are not its PDB's {linked}")
    procedures = pdb_procedures(args.pdbutil, pdb)
    lines = pdb_lines(args.pdbutil, pdb)
    addresses = {}
    for (section, offset), procedure in procedures.items():
        if 0 < section <= len(sections):
            addresses[sections[section - 1][1] + offset] = (procedure, (section, offset))
    for function, rva, names in functions:
        found = addresses.get(rva)
        if found is None or found[0] not in names:
            failures.append(f"{name}: {function} (RVA 0x{rva:X}): the PDB has "
                            f"{found[0] if found else 'no procedure'} there")
            continue
        procedure, place = found
        source, line = lines.get(place, (None, 0))
        if source is None:
            failures.append(f"{name}: {procedure}: no source line")
            continue
        path = os.path.join(args.sources, *source.split("\\"))
        try:
            with open(path) as f:
                text = f.read().splitlines()
        except OSError:
            failures.append(f"{name}: {procedure}: its source {source} is not in the tree")
            continue
        if not 0 < line <= len(text) or not re.search(
                rf"\b{re.escape(procedure.split('::')[-1])}\s*\(", text[definition(text, line) - 1]):
            failures.append(f"{name}: {procedure}: {source}:{line} is not in its definition")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pdbutil", required=True)
    parser.add_argument("--readobj", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("images", nargs="+", help="DLL (every export) or PROGRAM:FUNCTION,...")
    args = parser.parse_args()

    failures = []
    checked = 0
    for argument in args.images:
        image, _, named = argument.partition(":")
        if named:
            # A program's functions are found by name; their address is the PDB's own.
            pdb = os.path.join(os.path.dirname(image), image_codeview(args.readobj, image)[2])
            procedures = {p: place for place, p in pdb_procedures(args.pdbutil, pdb).items()}
            sections = image_sections(args.readobj, image)
            functions = []
            for function in named.split(","):
                place = procedures.get(function)
                rva = sections[place[0] - 1][1] + place[1] if place else -1
                functions.append((function, rva, {function}))
        else:
            functions = []
            for export, rva in image_exports(args.readobj, image).items():
                operation = re.sub(r"^(Vxd|Kovo)_", "", export)
                functions.append((export, rva, {export, "IOCTL_" + operation}))
        failures += check_image(args, image, functions)
        checked += len(functions)
    for line in failures:
        print(line)
    print(f"{checked} functions of {len(args.images)} images, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
