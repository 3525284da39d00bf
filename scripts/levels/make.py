#!/usr/bin/env python3
"""Writes the level data of "devilehouse" and "interior" and the props they
share (assets/resources/Props, with their materials and flicker clips).

Run it from anywhere after changing a room or a prop; the files it writes are
committed like any other level data. The scene files themselves
(assets/scenes/devilehouse.json, interior.json) are written by hand: they
only list the room files, the shared templates and the puzzle.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import devilehouse  # noqa: E402
import props  # noqa: E402

if __name__ == "__main__":
    props.write_all()
    devilehouse.write_all()
    try:
        import interior  # noqa: E402
        interior.write_all()
    except ImportError:
        pass
