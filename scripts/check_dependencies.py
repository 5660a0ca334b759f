#!/usr/bin/env python3
"""The one thing about the direction of dependencies the build cannot see.

The build gives each library of src/ only the headers of the libraries it
declares (src/CMakeLists.txt, cmake/ZelborLibraries.cmake), so an include
against the direction does not compile. A quoted include is first looked up
beside the including file, though, and "../payments/bank_list.h" or an
absolute path would get around that. This refuses every include of src/,
tests/ and bench/ that climbs with ".." or starts at "/". Prints each
offending line and exits 1 when there is one.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    faults = []
    for folder in ("src", "tests", "bench"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and (match.group(1).startswith("/") or ".." in match.group(1).split("/")):
                    faults.append(f"{path.relative_to(root)}:{number}: include by a path around the libraries: {match.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) by a relative or absolute path (see docs/architecture.md)")
        return 1
    print("Kierunek zależności: bez zastrzeżeń (dołączenia sprawdza budowanie).")
    return 0


if __name__ == "__main__":
    sys.exit(main())
