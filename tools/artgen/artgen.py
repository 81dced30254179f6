#!/usr/bin/env python3
"""Generates the game's art: every SVG in assets/art and its README.

    artgen.py [ART_DIR]          write the files (default: assets/art)
    artgen.py --check ART_DIR    fail if any file differs from what would be written

Standard library only. The output is deterministic, so the committed files are
exactly what this script makes.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# Runs from the source tree (and from a test): leave no bytecode folders there.
sys.dont_write_bytecode = True

import accessories  # noqa: E402
import backgrounds  # noqa: E402
import bubbles  # noqa: E402
import characters  # noqa: E402
import effects  # noqa: E402
import frontend  # noqa: E402
import lanterns  # noqa: E402
import mapart  # noqa: E402
import overlays  # noqa: E402
import promotion  # noqa: E402
import readme  # noqa: E402
import shop  # noqa: E402
import kinds  # noqa: E402
import tutorial  # noqa: E402
import ui  # noqa: E402

MODULES = [bubbles, kinds, overlays, accessories, lanterns, effects, characters, backgrounds, ui, shop, frontend, mapart,
           tutorial, promotion]


def generate():
    files = {}
    table = []

    def add(name, purpose, text):
        if name in files:
            raise ValueError(f"{name} is made twice")
        files[name] = text
        table.append((name, purpose))

    for module in MODULES:
        module.build(add)
    files["README.md"] = readme.text(table, bubbles.PALETTE, files)
    return files


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out = args[0] if args else os.path.join(HERE, "..", "..", "assets", "art")
    files = generate()
    if check:
        stale = []
        for name, text in files.items():
            path = os.path.join(out, name)
            if not os.path.exists(path) or open(path, encoding="utf-8").read() != text:
                stale.append(name)
        extra = sorted(f for f in os.listdir(out) if f.endswith(".svg") and f not in files)
        for name in stale:
            print(f"FAIL {name} differs from the generator's output")
        for name in extra:
            print(f"FAIL {name} is not made by the generator")
        print(f"{len(files)} files compared, {len(stale) + len(extra)} failed")
        return 1 if stale or extra else 0
    os.makedirs(out, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print(f"wrote {len(files)} files to {os.path.normpath(out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
