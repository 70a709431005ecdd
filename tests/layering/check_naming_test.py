#!/usr/bin/env python3
"""The naming check finds k-prefixed constants and leaves everything else alone."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_naming  # noqa: E402

CASES = [
    # (source text, names the check must report)
    ("constexpr size_t kSectorSize = 2048;", ["kSectorSize"]),
    ("static const int kLimit[] = {1, 2};", ["kLimit"]),
    ("enum Id : uint8_t {\n    kPack = 0xBA,\n};", ["kPack"]),
    ("    static constexpr size_t kMargin = 1024;", ["kMargin"]),
    ("int n = 4 * kKiB;", ["kKiB"]),
    ("constexpr size_t sectorSize = 2048;", []),
    ("int k = 0; int kb = 1; int key = kind;", []),
    ("BENCHMARK(f)->Unit(benchmark::kMillisecond);", []),
    ("// at 48 kHz, see kOldName", []),
    ("/* kOldName\n   kOther */ int x;", []),
    ('const char* text = "kNotCode";', []),
    ("char c = 'k'; int kFoo = 1;", ["kFoo"]),
]


def main() -> int:
    failures = 0
    for text, expected in CASES:
        found = [name for _, name in check_naming.check_text(text)]
        if found != expected:
            failures += 1
            print(f"FAIL {text!r}: found {found}, expected {expected}")
    lines = [number for number, _ in check_naming.check_text("/* a\n b */\nint kLate = 1;")]
    if lines != [3]:
        failures += 1
        print(f"FAIL line numbers after a block comment: {lines}")
    print(f"{len(CASES) + 1 - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
