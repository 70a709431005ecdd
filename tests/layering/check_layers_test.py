#!/usr/bin/env python3
"""The layering check finds each kind of wrong include and wrong link in a small tree of
its own."""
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

# Two folders' CMakeLists.txt: the lower one defines its library, the upper one links.
LOWER = {"configstore": "add_library(mp2m_configstore STATIC a.cpp)\n",
         "core": "add_library(mp2m_core STATIC b.cpp)\n"}
LINK_CASES = [
    # (folder, its CMakeLists.txt, expected fragment of the report or None when clean)
    ("core", "add_library(x STATIC c.cpp)\ntarget_link_libraries(x PUBLIC mp2m_configstore)",
     None),
    ("configstore", "add_library(y STATIC c.cpp)\n"
     "target_link_libraries(y\n  PRIVATE Qt6::Core\n  mp2m_core)", "y may not link mp2m_core"),
    ("configstore", "add_library(y SHARED c.cpp)\n"
     "target_link_libraries(y PRIVATE ${CMAKE_DL_LIBS} mp2m_configstore)", None),
    ("muxerlib", "add_library(ov STATIC c.cpp)\ntarget_link_libraries(ov PRIVATE mp2m_core)",
     "src/core is not below src/muxerlib"),
    ("muxerlib", "# target_link_libraries(ov PRIVATE mp2m_core)\nadd_library(ov STATIC c.cpp)",
     None),
]


def check_link_cases() -> int:
    failures = 0
    for folder, cmake, expected in LINK_CASES:
        with tempfile.TemporaryDirectory() as root:
            src = pathlib.Path(root) / "src"
            for name, text in dict(LOWER, **{folder: cmake}).items():
                (src / name).mkdir(parents=True, exist_ok=True)
                (src / name / "CMakeLists.txt").write_text(text, encoding="utf-8")
            problems = check_layers.check_links(src)
            ok = (not problems) if expected is None else any(expected in p for p in problems)
            if not ok:
                failures += 1
                print(f"FAIL src/{folder}/CMakeLists.txt: {cmake!r} -> {problems}")
    return failures


def main() -> int:
    failures = check_link_cases()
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
    print(f"{len(CASES) + len(LINK_CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
