#!/usr/bin/env python3
"""Runs clang-tidy with the repository's .clang-tidy over the files of src/ in a finished
build's compile commands; any finding fails the run. The suite runs it as
lint.clang_tidy.

A file found clean is remembered in the build folder with a digest of its text, the
headers of its own folder and .clang-tidy, so that a later run checks again only what
changed; a fresh build checks everything.

Usage: test-tidy.py [BUILD_DIR] (default: build), CLANG_TIDY names the program.
"""
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys

FINDING = re.compile(r"^\S+:\d+:\d+: (warning|error): ", re.M)


def digest(source: pathlib.Path, config: bytes) -> str:
    h = hashlib.sha256(config)
    h.update(source.read_bytes())
    for header in sorted(source.parent.glob("*.h")):
        h.update(header.name.encode())
        h.update(header.read_bytes())
    return h.hexdigest()


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build").resolve()
    database = build / "compile_commands.json"
    if not database.is_file():
        print(f"test-tidy: {database} is missing; configure and build first", file=sys.stderr)
        return 1
    src = root / "src"
    files = sorted({pathlib.Path(entry["file"]).resolve()
                    for entry in json.loads(database.read_text())
                    if pathlib.Path(entry["file"]).resolve().is_relative_to(src)})
    config = (root / ".clang-tidy").read_bytes()
    cache_path = build / "tidy-clean.json"
    try:
        cache = json.loads(cache_path.read_text())
    except (OSError, ValueError):
        cache = {}
    wanted = {str(f): digest(f, config) for f in files}
    todo = [f for f, d in wanted.items() if cache.get(f) != d]

    program = os.environ.get("CLANG_TIDY", "clang-tidy")
    jobs = int(os.environ.get("TIDY_JOBS", "4"))

    def tidy(path: str):
        run = subprocess.run([program, "-p", str(build), "--quiet", path],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return path, run.returncode, run.stdout

    problems = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, code, output in pool.map(tidy, todo):
            if code != 0 or FINDING.search(output):
                problems.append(output)
                cache.pop(path, None)
            else:
                cache[path] = wanted[path]
    cache_path.write_text(json.dumps({f: d for f, d in cache.items() if f in wanted}))
    for output in problems:
        print(output, file=sys.stderr)
    print(f"test-tidy: {len(todo)} of {len(files)} files of src/ checked, "
          f"{len(problems)} with findings")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
