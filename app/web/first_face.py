#!/usr/bin/env python3
"""Writes the first face of a font collection as a font of its own (browsers load no collections)."""
import os
import sys

from fontTools.ttLib import TTCollection


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: first_face.py COLLECTION.ttc OUT.ttf", file=sys.stderr)
        return 2
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    collection = TTCollection(source)
    if not collection.fonts:
        print(f"first_face.py: {source} holds no font", file=sys.stderr)
        return 1
    collection.fonts[0].save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
