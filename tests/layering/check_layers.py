#!/usr/bin/env python3
"""Fails when a file in src/ includes a header of a folder that is not below its own.

Each folder of src/ is one library. A file includes its own folder's headers by file
name, headers of lower folders as "folder/header.h", and the public headers as
<mp2m/...>. The stack, bottom first, is the one docs/architecture.md draws.
"""
import pathlib
import re
import sys

# folder: the folders it may include from (include/ is open to all).
BOTTOM = ["platform", "facts"]
ALLOWED = {
    "platform": [],
    "facts": [],
    "loader": BOTTOM,
    "configstore": BOTTOM,
    "core": BOTTOM + ["loader", "configstore"],
    # The companion libraries and the host programs stand beside the core: they know
    # only the contracts and the shared facts.
    "streaminfo": BOTTOM,
    "muxerlib": BOTTOM,
    "localize": BOTTOM,
    "muxcommand": BOTTOM,
    "conformance": BOTTOM,
    # check reads settings lines with the config store's own grammar, as the module does.
    "mp2mconfig": BOTTOM + ["configstore", "muxcommand", "conformance"],
    # The desktop program builds the muxer's command line as mux does.
    "mp2mconfig-qt": BOTTOM + ["muxcommand"],
    # The Qt side, which the core loads and lends its services to.
    "host": BOTTOM + ["loader"],
    "pages": BOTTOM,
    "dialog": BOTTOM + ["loader", "core", "host", "pages"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def check(src: pathlib.Path) -> list:
    problems = []
    folders = sorted(p.name for p in src.iterdir() if p.is_dir())
    for folder in folders:
        if folder not in ALLOWED:
            problems.append(f"src/{folder}: a folder the layer table does not know")
            continue
        for path in sorted((src / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".c"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                where = f"{path.relative_to(src.parent)}:{number}"
                if target.startswith("../") or "/../" in target:
                    problems.append(f'{where}: "{target}" climbs out of its folder')
                    continue
                if "/" not in target:
                    continue  # its own folder, or a generated form header
                other = target.split("/", 1)[0]
                if other == "mp2m":
                    problems.append(f'{where}: public headers are included as <{target}>')
                elif other == folder:
                    problems.append(f'{where}: its own header is included by file name')
                elif other not in ALLOWED.get(folder, []):
                    problems.append(f'{where}: src/{folder} may not include "{target}" '
                                    f"(src/{other} is not below it)")
    return problems


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    problems = check(src)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} layering problems in {src}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
