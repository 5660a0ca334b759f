#!/usr/bin/env python3
"""Checks the direction of #include between the folders of src/.

Core folders form a stack: a folder may include its own headers and those
of folders below it, never above, and never a window header. Window folders
(<folder>/ui and the shared ui/) may include any core header, the shared
widgets and the window folders below them. Programs (main.cpp) may include
anything. Prints each offending line and exits 1 when there is one.
"""
import pathlib
import re
import sys

CORE = ["common", "db", "reports", "app", "payroll", "personnel", "orders", "annual", "payments", "accounting", "zus", "summaries", "queries", "documents", "ipsforms", "cli"]
WINDOWS = ["ui", "reports/ui", "annual/ui", "payments/ui", "accounting/ui", "zus/ui", "payroll/ui", "personnel/ui", "orders/ui", "summaries/ui", "queries/ui", "documents/ui", "ipsforms/ui", "app/ui"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(relative):
    parts = relative.split("/")
    if len(parts) >= 3 and parts[1] == "ui":
        return parts[0] + "/ui"
    return parts[0]


def allowed(source, target):
    if source == target:
        return True
    if source in CORE:
        return target in CORE and CORE.index(target) < CORE.index(source)
    if target in CORE:
        return True
    return target in WINDOWS and WINDOWS.index(target) < WINDOWS.index(source)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    faults = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h") or path.name == "main.cpp":
            continue
        relative = path.relative_to(root).as_posix()
        source = folder_of(relative)
        if source not in CORE and source not in WINDOWS:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = folder_of(match.group(1))
            if (target in CORE or target in WINDOWS) and not allowed(source, target):
                faults.append(f"src/{relative}:{number}: {source} may not include {match.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the allowed direction (see docs/architecture.md)")
        return 1
    print("Kierunek zależności: bez zastrzeżeń.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
