#!/usr/bin/env python3
"""Fails when a source file names a constant with a `k` prefix.

Constants are lowerCamel like every other variable (docs/architecture.md). The naming
rule of .clang-tidy cannot tell kFrameRate from a camelBack name, so this check reads
the code itself: any unqualified name of the form kUpper... outside comments and string
literals is reported. Qualified names (benchmark::kMillisecond) belong to other
libraries and pass.
"""
import pathlib
import re
import sys

SUFFIXES = (".h", ".hpp", ".c", ".cpp")
# Comments, string and character literals, in one pass so that a quote inside a comment
# or a comment marker inside a string is read as what it is.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
PREFIXED = re.compile(r"(?<![\w:])k[A-Z]\w*")


def blank(match: re.Match) -> str:
    # Keeps the line breaks so that reported line numbers stay true.
    return re.sub(r"[^\n]", " ", match.group(0))


def check_text(text: str) -> list:
    code = NOT_CODE.sub(blank, text)
    found = []
    for number, line in enumerate(code.splitlines(), 1):
        for match in PREFIXED.finditer(line):
            found.append((number, match.group(0)))
    return found


def check(roots: list) -> list:
    problems = []
    for root in roots:
        for path in sorted(root.rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, name in check_text(text):
                problems.append(f"{path}:{number}: {name}: constants are lowerCamel, "
                                f"without a k prefix")
    return problems


def main() -> int:
    roots = [pathlib.Path(arg) for arg in sys.argv[1:]] or [pathlib.Path("src")]
    problems = check(roots)
    for problem in problems:
        print(problem)
    print(f"{len(problems)} k-prefixed names in {', '.join(str(r) for r in roots)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
