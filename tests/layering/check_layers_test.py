#!/usr/bin/env python3
"""The layering check finds each kind of wrong include in a small tree of its own."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402

CASES = [
    # (folder, include line, expected fragment of the report or None when clean)
    ("core", '#include "configstore/config_document.h"', None),
    ("core", '#include "settings.h"', None),
    ("dialog", '#include "pages/config_state.h"', None),
    ("pages", '#include "dialog/mpeg2_muxer_dlg.h"', "is not below it"),
    ("configstore", '#include "core/module_services.h"', "is not below it"),
    ("muxerlib", '#include "core/module_services.h"', "is not below it"),
    ("core", '#include "../host/dialog_entry.h"', "climbs out"),
    ("core", '#include "core/file_paths.h"', "by file name"),
    ("core", '#include "mp2m/mp2m_module.h"', "as <mp2m/"),
    ("unknown_folder", '#include "facts/settings_keys.h"', "does not know"),
]


def main() -> int:
    failures = 0
    for folder, line, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            src = pathlib.Path(root) / "src"
            (src / folder).mkdir(parents=True)
            (src / folder / "file.cpp").write_text(line + "\n", encoding="utf-8")
            problems = check_layers.check(src)
            ok = (not problems) if expected is None else any(expected in p for p in problems)
            if not ok:
                failures += 1
                print(f"FAIL src/{folder}: {line} -> {problems}")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
