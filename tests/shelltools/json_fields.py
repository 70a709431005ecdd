"""Prints a JSON document read from a file as one "path=value" line per leaf, so that
tests can compare fields; exits non-zero when the text is not valid JSON."""
import json
import sys


def walk(path, value):
    if isinstance(value, dict):
        for key, item in value.items():
            walk(f"{path}.{key}" if path else key, item)
    elif isinstance(value, list):
        print(f"{path}#={len(value)}")
        for index, item in enumerate(value):
            walk(f"{path}.{index}", item)
    else:
        print(f"{path}={json.dumps(value, ensure_ascii=False)}")


with open(sys.argv[1], encoding="utf-8") as source:
    walk("", json.load(source))
