#!/usr/bin/env python3
"""Checks the layers' declarations against the code and the documentation.

Each folder of src/ declares in its CMakeLists.txt the layers it is built on.  This check holds
that list to what the folder's files include (every layer named is included, every layer
included is named), refuses '..' in any include, and holds the arrow table in
docs/ARCHITECTURE.md to the declarations.  Usage: check_layers.py SOURCE_DIR
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
src = root / "src"
problems = []

declaration = re.compile(
    r"morvane_layer(?:_view)?\(\s*(\w+)((?:\s+BELOW)?(?:\s+\w+)*?)\s*(?:SOURCES|\))", re.S)
declared = {}
for cmake in sorted(src.glob("*/CMakeLists.txt")):
    match = declaration.search(cmake.read_text())
    if not match:
        problems.append(f"{cmake.relative_to(root)}: no layer declared")
        continue
    layer, below = match.group(1), match.group(2).split()
    if layer != cmake.parent.name:
        problems.append(f"{cmake.relative_to(root)}: declares {layer}")
    declared[layer] = {name for name in below if name != "BELOW"}

include = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
for layer, below in declared.items():
    used = set()
    for file in sorted((src / layer).rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        for header in include.findall(file.read_text()):
            if ".." in pathlib.PurePosixPath(header).parts:
                problems.append(f"{file.relative_to(root)}: includes {header} by '..'")
            first = header.split("/")[0]
            if "/" in header and first in declared and first != layer:
                used.add(first)
    for name in sorted(used - below):
        problems.append(f"src/{layer} includes {name}/ but does not declare it")
    for name in sorted(below - used):
        problems.append(f"src/{layer} declares {name} but includes nothing of it")

doc = (root / "docs" / "ARCHITECTURE.md").read_text()
table = re.search(r"^\| layer \| built on \|\n\|[-|]+\|\n((?:\|.*\|\n)+)", doc, re.M)
if not table:
    problems.append("docs/ARCHITECTURE.md: no table of layers ('| layer | built on |')")
else:
    documented = {}
    for row in table.group(1).splitlines():
        layer, below = (cell.strip() for cell in row.strip("|").split("|"))
        below = re.sub(r"\(.*?\)", "", below)
        documented[layer] = {name.strip() for name in below.split(",") if name.strip() not in ("", "—")}
    for layer in sorted(set(declared) | set(documented)):
        if layer not in documented:
            problems.append(f"docs/ARCHITECTURE.md: layer {layer} is missing from the table")
        elif layer not in declared:
            problems.append(f"docs/ARCHITECTURE.md: the table names {layer}, which is no layer")
        elif documented[layer] != declared[layer]:
            problems.append(f"docs/ARCHITECTURE.md: {layer} is built on "
                            f"{', '.join(sorted(declared[layer])) or 'nothing'}, "
                            f"the table says {', '.join(sorted(documented[layer])) or 'nothing'}")

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
