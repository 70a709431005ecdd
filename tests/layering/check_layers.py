#!/usr/bin/env python3
"""Fails when a file in src/ includes a header of a folder that is not below its own, or
a target of src/ links a library of a folder that is not below its own.

Each folder of src/ is one library. A file includes its own folder's headers by file
name, headers of lower folders as "folder/header.h", and the public headers as
<mp2m/...>. A folder's CMakeLists.txt links only targets of its own folder and of the
folders below it (Qt and system libraries aside). The stack, bottom first, is the one
docs/architecture.md draws.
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
    "muxoutput": BOTTOM,
    "conformance": BOTTOM,
    # What every host program and test host does to load the module and its companions.
    "hostclient": BOTTOM,
    # check reads settings lines with the config store's own grammar, as the module does;
    # mux builds the real multiplexer's command line with muxcommand and judges its result
    # with conformance; muxoutput decides how OUT is written.
    "mp2mconfig": BOTTOM + ["configstore", "muxcommand", "muxoutput", "hostclient", "conformance"],
    # The desktop program builds the muxer's command line and writes OUT as mux does.
    "mp2mconfig-qt": BOTTOM + ["muxcommand", "muxoutput", "hostclient", "conformance"],
    # The Qt side, which the core loads and lends its services to.
    "host": BOTTOM + ["loader"],
    "pages": BOTTOM,
    "dialog": BOTTOM + ["loader", "core", "host", "pages"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
CMAKE_COMMENT = re.compile(r"#[^\n]*")
DEFINES_TARGET = re.compile(r"\badd_(?:library|executable)\s*\(\s*([\w.-]+)", re.I)
LINKS = re.compile(r"\btarget_link_libraries\s*\(\s*([\w.-]+)([^)]*)\)", re.I)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE"}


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


def cmake_text(folder: pathlib.Path) -> str:
    path = folder / "CMakeLists.txt"
    if not path.is_file():
        return ""
    return CMAKE_COMMENT.sub("", path.read_text(encoding="utf-8", errors="replace"))


def check_links(src: pathlib.Path) -> list:
    """Each target_link_libraries of src/<folder>/CMakeLists.txt against the table."""
    folders = sorted(p.name for p in src.iterdir() if p.is_dir() and p.name in ALLOWED)
    owner = {}  # target name: the folder that defines it
    for folder in folders:
        for name in DEFINES_TARGET.findall(cmake_text(src / folder)):
            owner[name] = folder
    problems = []
    for folder in folders:
        for target, items in LINKS.findall(cmake_text(src / folder)):
            for item in items.split():
                other = owner.get(item)
                if item in LINK_KEYWORDS or other is None or other == folder:
                    continue  # a keyword, Qt or a system library, or its own folder
                if other not in ALLOWED[folder]:
                    problems.append(f"src/{folder}/CMakeLists.txt: {target} may not link "
                                    f"{item} (src/{other} is not below src/{folder})")
    return problems


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    problems = check(src) + check_links(src)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} layering problems in {src}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
