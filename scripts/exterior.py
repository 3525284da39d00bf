#!/usr/bin/env python3
"""Writes the level data of "exterior", the night yard, from the plan below.

The yard is built from primitive shapes; writing it from code keeps the
hundreds of boards, bars and stones in step with the few numbers that place
them. This writes assets/resources/exterior/*.json (the files the scene
assets/scenes/exterior.json instantiates). Run it from anywhere after
changing the plan; the files it writes are committed like any other level
data. Files the script does not write (the scene, the item table, the
intro's timeline and clips) are edited by hand.

Axes: x east, y up, z north. The player starts at the south wall facing
north; the iron gate in the middle wall leads to the north yard with the
wooden hut (west) and the big gate (north wall, east of centre).
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "resources", "exterior")

# Materials: generated textures, tiled and tinted.
STONE = "gen:concrete:41@6x1#a8a294"
STONE_DARK = "gen:concrete:42@6x1#7e786c"
CAP = "gen:concrete:43@8x1#5e5a52"
DIRT = "gen:noise:51@14x18#6a5c46"
GRASS = "gen:noise:52@3x3#505a36"
GRAVEL = "gen:concrete:53@2x10#8a8474"
IRON = "gen:metal:54@1x4#5a5856"
RUST = "gen:rust:55@1x2#9a6a4c"
PLANK = "gen:wood:56@2x3#c8a880"
PLANK_DARK = "gen:wood:57@2x3#8a7058"
FLOOR_BOARDS = "gen:wood:58@3x3#a08468"
ROOF = "gen:wood:59@4x2#6a5c50"
BARK = "gen:noise:60@1x4#5a4a3a"
GATE_WOOD = "gen:wood:61@2x2#a88058"
CLOTH = "gen:noise:62@2x2#8a7a66"
STRAW = "gen:noise:63@2x2#c8b070"


def box(name, pos, scale, mat, tag=None, collider=True, rot=None, shadows=True, layer=None, mesh="Cube"):
    o = {"name": name, "position": [round(v, 3) for v in pos], "scale": [round(v, 3) for v in scale]}
    if rot:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    comps = [{"type": "MeshFilter", "mesh": mesh}, {"type": "MeshRenderer", "material": mat, "castShadows": shadows}]
    if collider:
        comps.append({"type": "BoxCollider"})
    o["components"] = comps
    return o


def cyl(name, pos, diameter, height, mat, **kw):
    """A cylinder standing on `pos` (its foot), `height` tall."""
    x, y, z = pos
    d = diameter if isinstance(diameter, (list, tuple)) else [diameter, diameter]
    return box(name, [x, y + height / 2, z], [d[0], height / 2, d[1]], mat, mesh="Cylinder", **kw)


def group(name, children, pos=None, rot=None, components=None, tag=None, layer=None):
    o = {"name": name}
    if pos:
        o["position"] = [round(v, 3) for v in pos]
    if rot:
        o["rotation"] = rot
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if components:
        o["components"] = components
    o["children"] = children
    return o


def light(name, pos, color, intensity, rng, kind="Point", rot=None, extra=None):
    o = {"name": name, "position": pos,
         "components": [{"type": "Light", "lightType": kind, "color": color, "intensity": intensity, "range": rng}]}
    if rot:
        o["rotation"] = rot
    if extra:
        o["components"][0].update(extra)
    return o


def wall(name, x0, x1, z0, z1, height, mat=STONE, cap=True):
    """A wall from (x0, z0) to (x1, z1), axis-aligned, with a coping on top."""
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = abs(x1 - x0), abs(z1 - z0)
    parts = [box("Stones", [cx, height / 2, cz], [sx, height, sz], mat, tag="Concrete")]
    if cap:
        parts.append(box("Coping", [cx, height + 0.07, cz], [sx + 0.12, 0.14, sz + 0.12], CAP, collider=False))
    return group(name, parts)


# ---------------------------------------------------------------- the yard

def yard():
    kids = [
        box("Ground", [0, -0.25, 3], [44, 0.5, 64], DIRT, tag="Dirt"),
        # Gravel: from the start to the iron gate, on to the hut and the big gate.
        box("Path South", [0, 0.012, -9.5], [2.0, 0.025, 24], GRAVEL, tag="Concrete", collider=False),
        box("Path North", [0, 0.012, 7.5], [2.0, 0.025, 11], GRAVEL, tag="Concrete", collider=False),
        box("Path To Hut", [-3.2, 0.013, 11.75], [5.6, 0.025, 1.6], GRAVEL, tag="Concrete", collider=False),
        box("Path To Gate", [3.2, 0.014, 17.6], [1.8, 0.025, 13.5], GRAVEL, tag="Concrete", collider=False,
            rot=[0, 23, 0]),
        box("Path Out", [6, 0.012, 28], [3.0, 0.025, 7], GRAVEL, tag="Concrete", collider=False),
        # Outer walls.
        wall("Wall South", -14.6, 14.6, -22.6, -22.0, 3.6),
        wall("Wall West", -14.6, -14.0, -22.0, 24.0, 3.6),
        wall("Wall East", 14.0, 14.6, -22.0, 24.0, 3.6),
        wall("Wall North West", -14.6, 4.0, 24.0, 24.6, 3.6),
        wall("Wall North East", 8.0, 14.6, 24.0, 24.6, 3.6),
        # The middle wall with the iron gate's opening (x -1.3 .. 1.3).
        wall("Middle Wall West", -14.0, -1.9, 1.8, 2.2, 2.7, STONE_DARK),
        wall("Middle Wall East", 1.9, 14.0, 1.8, 2.2, 2.7, STONE_DARK),
    ]
    # Buttresses along the outer walls break the long flat faces.
    for i, z in enumerate([-16, -8, 0, 8, 16]):
        kids.append(box("Buttress W%d" % i, [-13.75, 1.4, z], [0.5, 2.8, 0.9], STONE_DARK, tag="Concrete"))
        kids.append(box("Buttress E%d" % i, [13.75, 1.4, z + 2], [0.5, 2.8, 0.9], STONE_DARK, tag="Concrete"))
    # Iron spikes along the middle wall's top.
    for i in range(34):
        x = -13.6 + i * 0.8
        if abs(x) < 2.2:
            continue
        kids.append(box("Spike %d" % i, [x, 2.98, 2.0], [0.04, 0.42, 0.04], IRON, collider=False, shadows=False))
    # Grass tufts where nobody walks.
    tufts = [(-9, -19), (-11, -6), (-5, -13), (10, -19), (11, -2), (7, -7), (-12, 6), (-2, 18), (11, 9), (12, 20),
             (-4, 22), (9, 14)]
    for i, (x, z) in enumerate(tufts):
        kids.append(box("Grass %d" % i, [x, 0.01, z], [2.6 + (i % 3) * 0.7, 0.02, 1.8 + (i % 2) * 0.9], GRASS,
                        collider=False, rot=[0, i * 37 % 90, 0]))
    # Beyond the big gate: the lane out, closed at its sides and its end.
    kids += [
        wall("Lane Wall West", 3.4, 4.0, 24.6, 32.0, 3.0, STONE_DARK),
        wall("Lane Wall East", 8.0, 8.6, 24.6, 32.0, 3.0, STONE_DARK),
        wall("Lane End", 3.4, 8.6, 32.0, 32.6, 3.0, STONE_DARK),
    ]
    return group("Yard", kids)


# ---------------------------------------------------------------- gates

def gate_pillar(name, x, z, height, width):
    return group(name, [
        box("Shaft", [x, height / 2, z], [width, height, width], STONE_DARK, tag="Concrete"),
        box("Cap", [x, height + 0.08, z], [width + 0.16, 0.16, width + 0.16], CAP, collider=False),
        box("Ball", [x, height + 0.36, z], [0.38, 0.38, 0.38], STONE, collider=False, mesh="Sphere"),
    ])


def bar_leaf(name, hinge_x, width, direction, height=2.4):
    """One leaf of the iron gate: vertical bars between rails, hinged at hinge_x."""
    kids = []
    n = 7
    for i in range(n):
        x = direction * (0.1 + i * (width - 0.2) / (n - 1))
        kids.append(box("Bar %d" % i, [x, height / 2 + 0.05, 0], [0.05, height / 2, 0.05], IRON, collider=False,
                        mesh="Cylinder"))
        kids.append(box("Tip %d" % i, [x, height + 0.12, 0], [0.07, 0.12, 0.07], IRON, collider=False,
                        rot=[0, 45, 0]))
    for j, y in enumerate([0.15, 1.2, height - 0.05]):
        kids.append(box("Rail %d" % j, [direction * width / 2, y, 0], [width, 0.07, 0.06], RUST, collider=False))
    if direction == 1:
        # A chain and a padlock at the free end hold it to the other leaf.
        kids.append(box("Chain", [width, 1.2, 0], [0.34, 0.1, 0.1], RUST, collider=False))
        kids.append(box("Padlock", [width, 1.08, -0.06], [0.12, 0.14, 0.05], "gen:metal:64#8a8070", collider=False))
    leaf = group(name, kids, pos=[hinge_x, 0, 2.0],
                 components=[{"type": "BoxCollider", "center": [direction * width / 2, height / 2, 0],
                              "size": [width, height, 0.12]}])
    leaf["tag"] = "Metal"
    return leaf


def iron_gate():
    kids = [
        gate_pillar("Pillar West", -1.6, 2.0, 3.0, 0.6),
        gate_pillar("Pillar East", 1.6, 2.0, 3.0, 0.6),
        gate_leaf_dynamic(bar_leaf("Leaf West", -1.3, 1.3, 1), "Iron Gate/Leaf West", GATE_KEY, IRON_GATE_LOCKED)
        if WITH_ITEMS else bar_leaf("Leaf West", -1.3, 1.3, 1),
        bar_leaf("Leaf East", 1.3, 1.3, -1),
        box("Arch", [0, 3.15, 2.0], [3.8, 0.08, 0.08], IRON, collider=False),
    ]
    return group("Iron Gate", kids)


def big_gate():
    kids = [
        gate_pillar("Pillar West", 3.6, 24.3, 4.0, 0.9),
        gate_pillar("Pillar East", 8.4, 24.3, 4.0, 0.9),
    ]
    for name, hinge, d in [("Leaf West", 4.05, 1), ("Leaf East", 7.95, -1)]:
        parts = [box("Boards", [d * 0.975, 1.65, 0], [1.95, 3.3, 0.14], GATE_WOOD, collider=False)]
        for j, y in enumerate([0.45, 1.65, 2.85]):
            parts.append(box("Band %d" % j, [d * 0.975, y, -0.085], [1.95, 0.12, 0.03], RUST, collider=False))
        parts.append(box("Brace", [d * 0.975, 1.05, -0.085], [0.12, 1.5, 0.03], RUST, collider=False,
                         rot=[0, 0, d * 52]))
        parts.append(box("Ring", [d * 1.75, 1.3, -0.11], [0.1, 0.1, 0.03], IRON, collider=False, mesh="Sphere"))
        leaf = group(name, parts, pos=[hinge, 0, 24.3],
                     components=[{"type": "BoxCollider", "center": [d * 0.975, 1.65, 0], "size": [1.95, 3.3, 0.16]}])
        leaf["tag"] = "Wood"
        if WITH_ITEMS and d == 1:
            leaf = gate_leaf_dynamic(leaf, "Big Gate/" + name, HUT_KEY, BIG_GATE_LOCKED)
        kids.append(leaf)
    kids.append(box("Lintel", [6.0, 4.2, 24.3], [5.4, 0.3, 0.7], STONE_DARK, collider=False))
    return group("Big Gate", kids)


def exit_lane():
    return group("Exit", [
        {"name": "Way Out", "position": [6.0, 1.1, 29.0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.8, 2.2, 2.0]},
                        {"type": "Enter", "sceneValue": 4, "levelValue": 4}]},
        cyl("Lamp Post", [7.4, 0, 30.6], 0.12, 3.0, IRON, tag="Metal"),
        box("Lamp Head", [7.4, 3.05, 30.6], [0.3, 0.3, 0.3], "exterior/LampGlassCold", collider=False,
            shadows=False),
        light("Lamp Light", [7.4, 2.8, 30.3], [0.6, 0.8, 1.0], 1.1, 9.0),
    ])


# ---------------------------------------------------------------- the hut

HUT_X0, HUT_X1, HUT_Z0, HUT_Z1, HUT_H = -11.2, -6.0, 9.4, 14.2, 2.6
DOOR_Z0, DOOR_Z1, DOOR_H = 11.1, 12.4, 2.35


def hut():
    t = 0.12
    x0, x1, z0, z1, h = HUT_X0, HUT_X1, HUT_Z0, HUT_Z1, HUT_H
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    kids = [
        box("Floor", [cx, 0.05, cz], [w, 0.1, d], FLOOR_BOARDS, tag="Wood"),
        box("Step", [x1 + 0.35, 0.04, (DOOR_Z0 + DOOR_Z1) / 2], [0.7, 0.08, 1.4], PLANK_DARK, tag="Wood"),
        box("Wall West", [x0 + t / 2, h / 2, cz], [t, h, d], PLANK, tag="Wood"),
        box("Wall South", [cx, h / 2, z0 + t / 2], [w, h, t], PLANK, tag="Wood"),
        box("Wall North", [cx, h / 2, z1 - t / 2], [w, h, t], PLANK, tag="Wood"),
        # The east wall with the doorway facing the path.
        box("Wall East South", [x1 - t / 2, h / 2, (z0 + DOOR_Z0) / 2], [t, h, DOOR_Z0 - z0], PLANK, tag="Wood"),
        box("Wall East North", [x1 - t / 2, h / 2, (DOOR_Z1 + z1) / 2], [t, h, z1 - DOOR_Z1], PLANK, tag="Wood"),
        box("Wall East Over Door", [x1 - t / 2, (DOOR_H + h) / 2, (DOOR_Z0 + DOOR_Z1) / 2],
            [t, h - DOOR_H, DOOR_Z1 - DOOR_Z0], PLANK, tag="Wood"),
        box("Door Post North", [x1 + 0.02, DOOR_H / 2, DOOR_Z1 + 0.05], [0.16, DOOR_H, 0.1], PLANK_DARK,
            collider=False),
        box("Door Post South", [x1 + 0.02, DOOR_H / 2, DOOR_Z0 - 0.05], [0.16, DOOR_H, 0.1], PLANK_DARK,
            collider=False),
        # Corner posts.
        box("Post SW", [x0 + 0.08, h / 2, z0 + 0.08], [0.18, h, 0.18], PLANK_DARK, collider=False),
        box("Post NW", [x0 + 0.08, h / 2, z1 - 0.08], [0.18, h, 0.18], PLANK_DARK, collider=False),
        box("Post SE", [x1 - 0.08, h / 2, z0 + 0.08], [0.18, h, 0.18], PLANK_DARK, collider=False),
        box("Post NE", [x1 - 0.08, h / 2, z1 - 0.08], [0.18, h, 0.18], PLANK_DARK, collider=False),
        # A small window in the south wall, boarded half way.
        box("Window Glow", [cx + 0.6, 1.55, z0 - 0.005], [0.7, 0.5, 0.01], "exterior/WindowGlow", collider=False,
            shadows=False),
        box("Window Board 1", [cx + 0.6, 1.45, z0 - 0.03], [0.85, 0.1, 0.03], PLANK_DARK, collider=False,
            rot=[0, 0, 12]),
        box("Window Board 2", [cx + 0.6, 1.66, z0 - 0.03], [0.85, 0.1, 0.03], PLANK_DARK, collider=False,
            rot=[0, 0, -8]),
        # Ceiling and a pitched roof running east-west.
        box("Ceiling", [cx, h + 0.03, cz], [w, 0.06, d], PLANK_DARK, collider=True),
    ]
    slope = 26.0
    half = d / 2 + 0.35
    run = half / math.cos(math.radians(slope))
    rise = half * math.tan(math.radians(slope))
    for side, s in [("South", -1), ("North", 1)]:
        kids.append(box("Roof " + side, [cx, h + rise / 2 + 0.06, cz + s * half / 2],
                        [w + 0.6, 0.08, run], ROOF, collider=False, rot=[-s * slope, 0, 0]))
    kids.append(box("Ridge", [cx, h + rise + 0.08, cz], [w + 0.7, 0.12, 0.16], PLANK_DARK, collider=False))
    for side, x in [("West", x0 + 0.02), ("East", x1 - 0.02)]:
        # Gable ends: a triangle of boards stacked up.
        for k in range(4):
            frac = (k + 0.5) / 4
            kids.append(box("Gable %s %d" % (side, k), [x, h + rise * frac * 0.95, cz],
                            [0.1, rise / 4 + 0.02, d * (1 - frac) + 0.1], PLANK, collider=False))
    # Inside: a table with the key, a stool, a cot, shelves, crates, a lantern.
    tx, tz = x0 + 1.0, z1 - 1.0
    kids += [
        group("Table", [
            box("Top", [tx, 0.82, tz], [1.2, 0.06, 0.7], PLANK_DARK, collider=False),
            box("Leg 1", [tx - 0.52, 0.45, tz - 0.28], [0.07, 0.7, 0.07], PLANK_DARK, collider=False),
            box("Leg 2", [tx + 0.52, 0.45, tz - 0.28], [0.07, 0.7, 0.07], PLANK_DARK, collider=False),
            box("Leg 3", [tx - 0.52, 0.45, tz + 0.28], [0.07, 0.7, 0.07], PLANK_DARK, collider=False),
            box("Leg 4", [tx + 0.52, 0.45, tz + 0.28], [0.07, 0.7, 0.07], PLANK_DARK, collider=False),
        ], components=[{"type": "BoxCollider", "center": [tx, 0.47, tz], "size": [1.2, 0.75, 0.7]}], tag="Wood"),
        group("Stool", [
            cyl("Seat", [tx + 0.9, 0.5, tz - 0.6], 0.36, 0.05, PLANK_DARK, collider=False),
            box("Leg", [tx + 0.9, 0.3, tz - 0.6], [0.06, 0.42, 0.06], PLANK_DARK, collider=False),
        ], components=[{"type": "BoxCollider", "center": [tx + 0.9, 0.3, tz - 0.6], "size": [0.36, 0.5, 0.36]}]),
        group("Cot", [
            box("Frame", [x1 - 1.0, 0.3, z1 - 1.2], [0.9, 0.25, 1.9], PLANK_DARK, collider=False),
            box("Mattress", [x1 - 1.0, 0.47, z1 - 1.2], [0.8, 0.1, 1.8], CLOTH, collider=False),
            box("Blanket", [x1 - 0.95, 0.53, z1 - 0.7], [0.82, 0.04, 0.8], "gen:noise:68#3a2a26", collider=False),
        ], components=[{"type": "BoxCollider", "center": [x1 - 1.0, 0.27, z1 - 1.2], "size": [0.9, 0.55, 1.9]}],
            tag="Wood"),
        group("Shelves", [
            box("Back", [x0 + 0.2, 1.2, z0 + 1.3], [0.04, 2.0, 1.4], PLANK_DARK, collider=False),
            box("Board 1", [x0 + 0.35, 0.6, z0 + 1.3], [0.3, 0.04, 1.4], PLANK, collider=False),
            box("Board 2", [x0 + 0.35, 1.2, z0 + 1.3], [0.3, 0.04, 1.4], PLANK, collider=False),
            box("Board 3", [x0 + 0.35, 1.8, z0 + 1.3], [0.3, 0.04, 1.4], PLANK, collider=False),
            cyl("Jar 1", [x0 + 0.35, 0.62, z0 + 0.9], 0.14, 0.22, "gen:noise:65#6a7a5a", collider=False),
            cyl("Jar 2", [x0 + 0.35, 1.22, z0 + 1.5], 0.12, 0.18, "gen:noise:66#7a6a4a", collider=False),
            box("Tin", [x0 + 0.35, 1.88, z0 + 1.1], [0.2, 0.14, 0.14], RUST, collider=False),
        ], components=[{"type": "BoxCollider", "center": [x0 + 0.3, 1.0, z0 + 1.3], "size": [0.4, 2.0, 1.4]}]),
        box("Crate", [x0 + 0.5, 0.4, z0 + 2.7], [0.6, 0.6, 0.6], PLANK, tag="Wood", rot=[0, 15, 0]),
        box("Hut Lantern", [tx + 0.35, 0.95, tz + 0.12], [0.1, 0.18, 0.1], "exterior/LanternFlame",
            collider=False, shadows=False),
        light("Hut Lantern Light", [tx + 0.35, 1.15, tz], [1.0, 0.62, 0.3], 2.2, 6.0),
        # A lantern on a nail by the door, so the way in reads from the gate.
        box("Door Lantern", [x1 + 0.12, 2.0, DOOR_Z1 + 0.35], [0.12, 0.18, 0.12], "exterior/LanternFlame",
            collider=False, shadows=False),
        light("Door Lantern Light", [x1 + 0.5, 2.0, DOOR_Z1 + 0.3], [1.0, 0.6, 0.3], 1.4, 5.0),
    ]
    return group("Hut", kids)


# ---------------------------------------------------------------- props

def barrel(name, pos, tipped=False, mat=PLANK_DARK):
    x, y, z = pos
    rot = [90, 0, 30] if tipped else None
    h, r = 0.95, 0.62
    parts = [box("Staves", [0, 0, 0], [r, h / 2, r], mat, collider=False, mesh="Cylinder")]
    for j, oy in enumerate([-0.33, 0.0, 0.33]):
        parts.append(box("Hoop %d" % j, [0, oy, 0], [r + 0.025, 0.03, r + 0.025], RUST, collider=False,
                         mesh="Cylinder"))
    parts.append(box("Lid", [0, h / 2 + 0.005, 0], [r - 0.06, 0.01, r - 0.06], PLANK, collider=False,
                     mesh="Cylinder"))
    centre = [x, y + (r / 2 if tipped else h / 2), z]
    o = group(name, parts, pos=centre, rot=rot,
              components=[{"type": "BoxCollider", "size": [r, h, r]}], tag="Wood")
    return o


def dead_tree(name, x, z, height, lean=0, seed=0):
    kids = [cyl("Trunk", [0, 0, 0], [0.36, 0.36], height, BARK, collider=False)]
    branches = [(0.55, 55, 40), (0.7, 62, 160), (0.8, 48, 250), (0.62, 58, 310), (0.9, 40, 90)]
    for i, (f, tilt, yaw) in enumerate(branches):
        yaw = (yaw + seed * 47) % 360
        L = height * (0.36 - 0.04 * i)
        # The branch grows out of the trunk along its own axis: Z tilt, then Y yaw.
        t, y = math.radians(tilt), math.radians(yaw)
        axis = [-math.sin(t) * math.cos(y), math.cos(t), math.sin(t) * math.sin(y)]
        foot = [0, height * f, 0]
        centre = [foot[k] + axis[k] * L / 2 for k in range(3)]
        kids.append(box("Branch %d" % i, centre, [0.09, L / 2, 0.09], BARK, collider=False,
                        mesh="Cylinder", rot=[0, yaw, tilt]))
    return group(name, kids, pos=[x, 0, z], rot=[lean, seed * 31 % 360, 0],
                 components=[{"type": "BoxCollider", "center": [0, height / 2, 0], "size": [0.4, height, 0.4]}])


def crate(name, pos, size=0.7, rot=0):
    return box(name, [pos[0], pos[1] + size / 2, pos[2]], [size, size, size], PLANK, tag="Wood", rot=[0, rot, 0])


def grave(name, x, z, kind):
    if kind == "stone":
        return group(name, [
            box("Stone", [x, 0.45, z], [0.6, 0.9, 0.14], STONE_DARK, rot=[6, 0, 3]),
            box("Mound", [x, 0.05, z - 0.75], [0.8, 0.12, 1.4], DIRT, collider=False),
        ])
    return group(name, [
        box("Upright", [x, 0.6, z], [0.08, 1.2, 0.08], PLANK_DARK, collider=True, rot=[0, 0, 8]),
        box("Crossbar", [x, 0.85, z], [0.55, 0.08, 0.07], PLANK_DARK, collider=False, rot=[0, 0, 8]),
        box("Mound", [x, 0.05, z - 0.75], [0.8, 0.12, 1.4], DIRT, collider=False),
    ])


def scarecrow(x, z):
    return group("Scarecrow", [
        box("Pole", [0, 1.1, 0], [0.09, 1.1, 0.09], PLANK_DARK, collider=False, mesh="Cylinder"),
        box("Arms", [0, 1.55, 0], [1.5, 0.07, 0.07], PLANK_DARK, collider=False),
        box("Coat", [0, 1.3, 0], [0.55, 0.7, 0.25], CLOTH, collider=False),
        box("Sleeves", [0, 1.52, 0], [1.2, 0.16, 0.18], CLOTH, collider=False),
        box("Head", [0, 1.95, 0], [0.34, 0.38, 0.3], "gen:noise:67#7a6a50", collider=False, mesh="Sphere"),
        box("Hat Brim", [0, 2.12, 0], [0.6, 0.03, 0.6], CLOTH, collider=False, mesh="Cylinder", rot=[8, 0, -6]),
        box("Hat", [0, 2.25, 0], [0.3, 0.12, 0.3], CLOTH, collider=False, mesh="Cylinder", rot=[8, 0, -6]),
        box("Straw", [0, 0.98, 0], [0.5, 0.12, 0.2], STRAW, collider=False),
    ], pos=[x, 0, z], rot=[0, 200, 4],
        components=[{"type": "BoxCollider", "center": [0, 1.1, 0], "size": [0.5, 2.2, 0.3]}])


def well(x, z):
    kids = [cyl("Ring", [0, 0, 0], 1.5, 0.8, STONE, tag="Concrete", collider=False),
            cyl("Water", [0, 0, 0], 1.25, 0.82, "gen:black", collider=False, shadows=False),
            box("Post West", [-0.7, 1.2, 0], [0.1, 1.6, 0.1], PLANK_DARK, collider=False),
            box("Post East", [0.7, 1.2, 0], [0.1, 1.6, 0.1], PLANK_DARK, collider=False),
            box("Beam", [0, 1.95, 0], [1.55, 0.1, 0.1], PLANK_DARK, collider=False),
            box("Rope", [0, 1.4, 0], [0.02, 0.55, 0.02], STRAW, collider=False),
            box("Bucket", [0, 0.95, 0], [0.26, 0.12, 0.26], RUST, collider=False, mesh="Cylinder")]
    return group("Well", kids, pos=[x, 0, z],
                 components=[{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.5, 0.9, 1.5]}])


def cart(x, z, yaw):
    kids = [box("Bed", [0, 0.75, 0], [1.3, 0.1, 2.2], PLANK, collider=False),
            box("Side West", [-0.62, 0.95, 0], [0.06, 0.35, 2.2], PLANK_DARK, collider=False),
            box("Side East", [0.62, 0.95, 0], [0.06, 0.35, 2.2], PLANK_DARK, collider=False),
            box("Shaft West", [-0.35, 0.45, 1.7], [0.06, 0.06, 1.6], PLANK_DARK, collider=False, rot=[-18, 0, 0]),
            box("Shaft East", [0.35, 0.45, 1.7], [0.06, 0.06, 1.6], PLANK_DARK, collider=False, rot=[-18, 0, 0]),
            box("Wheel West", [-0.72, 0.5, -0.3], [1.0, 0.04, 1.0], PLANK_DARK, collider=False, mesh="Cylinder",
                rot=[0, 0, 90]),
            box("Wheel East", [0.72, 0.38, -0.3], [0.76, 0.04, 0.76], PLANK_DARK, collider=False, mesh="Cylinder",
                rot=[0, 0, 78]),
            box("Sack", [0.1, 0.95, -0.4], [0.6, 0.35, 0.5], CLOTH, collider=False, mesh="Sphere")]
    return group("Cart", kids, pos=[x, 0, z], rot=[0, yaw, 4],
                 components=[{"type": "BoxCollider", "center": [0, 0.6, 0.2], "size": [1.5, 1.2, 2.8]}])


def woodpile(x, z):
    kids = []
    for row in range(4):
        for k in range(6 - row):
            kids.append(box("Log %d %d" % (row, k), [0, 0.12 + row * 0.21, -0.6 + k * 0.23 + row * 0.115],
                            [0.22, 0.55, 0.22], BARK, collider=False, mesh="Cylinder", rot=[0, 0, 90]))
    return group("Woodpile", kids, pos=[x, 0, z],
                 components=[{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [1.1, 0.9, 1.5]}])


START_CRATE = [-1.3, 0, -17.6]


def props():
    kids = [
        # The barrel by the path, with the gate's key on its lid (the pickup
        # goes on top at y 0.96), and its neighbours.
        barrel("Barrel", [3.2, 0, -12.0]),
        # Beside the start, the flashlight: the yard beyond the lamps is black.
        crate("Start Crate", START_CRATE, 0.7, -8),
        barrel("Barrel Tipped", [4.3, 0, -11.1], tipped=True, mat=PLANK),
        crate("Crate 1", [4.4, 0, -13.1], 0.75, 12),
        crate("Crate 2", [5.3, 0, -12.6], 0.5, -20),
        group("Barrel Lantern", [
            box("Base", [0, 0.02, 0], [0.16, 0.04, 0.16], IRON, collider=False),
            box("Glass", [0, 0.14, 0], [0.12, 0.2, 0.12], "exterior/LanternFlame", collider=False, shadows=False),
            box("Top", [0, 0.27, 0], [0.16, 0.05, 0.16], IRON, collider=False),
            light("Light", [0, 0.3, -0.25], [1.0, 0.62, 0.32], 1.8, 5.5),
        ], pos=[4.35, 0.75, -13.0]),
        dead_tree("Dead Tree South", -7.5, -10.5, 5.0, lean=4, seed=1),
        dead_tree("Dead Tree East", 9.5, -3.5, 4.2, lean=-6, seed=2),
        dead_tree("Dead Tree North", 2.6, 12.5, 5.5, lean=3, seed=3),
        dead_tree("Dead Tree Corner", 11.5, 21.0, 4.5, lean=-3, seed=4),
        well(-6.0, -3.5),
        cart(-10.5, -16.5, 25),
        woodpile(13.2, -12.0),
        scarecrow(8.5, -15.5),
        grave("Grave 1", 9.6, -9.0, "stone"),
        grave("Grave 2", 11.0, -9.4, "cross"),
        grave("Grave 3", 12.3, -8.8, "stone"),
        grave("Grave 4", 10.4, -6.2, "cross"),
        crate("Crate North 1", [-3.2, 0, 21.0], 0.8, 8),
        crate("Crate North 2", [-2.3, 0, 21.4], 0.7, -14),
        barrel("Barrel North", [10.2, 0, 22.8]),
        woodpile(-5.2, 14.6),
        cart(10.5, 12.0, -70),
    ]
    return group("Props", kids)


# ---------------------------------------------------------------- light and sound

def lights():
    kids = [
        # The moon hangs low in the south-west, behind the start: what the
        # player walks towards catches its light, the rest stands in silhouette.
        {"name": "Moonlight", "rotation": [32, 35, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [0.55, 0.65, 0.95],
                         "intensity": 0.4}]},
        # A lamp post by the start, its bulb failing.
        group("Lamp Post", [
            cyl("Post", [0, 0, 0], 0.14, 3.2, IRON, tag="Metal", collider=False),
            box("Arm", [0.35, 3.15, 0], [0.7, 0.06, 0.06], IRON, collider=False),
            box("Shade", [0.7, 3.05, 0], [0.32, 0.12, 0.32], IRON, collider=False, mesh="Cylinder"),
            box("Bulb", [0.7, 2.95, 0], [0.14, 0.14, 0.14], "exterior/LampGlassWarm", collider=False,
                shadows=False, mesh="Sphere"),
            {"name": "Light", "position": [0.7, 2.8, 0],
             "components": [{"type": "Light", "lightType": "Point", "color": [1.0, 0.7, 0.4], "intensity": 2.4,
                             "range": 11.0},
                            {"type": "ClipPlayer", "clip": "LampFlicker", "playAutomatically": True}]},
        ], pos=[-2.6, 0, -16.0],
            components=[{"type": "BoxCollider", "center": [0, 1.6, 0], "size": [0.2, 3.2, 0.2]}]),
        # Lanterns on the big gate's pillars: a dull red warning.
        box("Gate Lantern West", [3.6, 4.55, 24.3], [0.16, 0.22, 0.16], "exterior/LanternFlame", collider=False,
            shadows=False),
        box("Gate Lantern East", [8.4, 4.55, 24.3], [0.16, 0.22, 0.16], "exterior/LanternFlame", collider=False,
            shadows=False),
        light("Big Gate Light", [6.0, 3.6, 23.2], [1.0, 0.45, 0.25], 2.0, 9.0),
        # A cold glow over the iron gate, so the way on reads from the start.
        light("Iron Gate Light", [0.0, 3.4, 0.6], [0.55, 0.65, 0.9], 1.4, 8.0),
    ]
    return group("Lights", kids)


def ambience():
    return group("Ambience", [
        {"name": "Wind", "components": [{"type": "AudioSource", "clip": "gen:wind", "loop": True, "playOnAwake": True,
                                         "volume": 0.55, "spatialBlend": 0}]},
        {"name": "Well Drone", "position": [-6.0, 0.5, -3.5],
         "components": [{"type": "AudioSource", "clip": "gen:drone", "loop": True, "playOnAwake": True,
                         "volume": 0.35, "spatialBlend": 1, "minDistance": 1.5, "maxDistance": 12}]},
    ])


def play_objects():
    """What only exists once the player has the controls: the hut's hush."""
    return group("Play", [
        {"template": "Interaction/Ambience Zone", "name": "Hut Ambience",
         "position": [(HUT_X0 + HUT_X1) / 2, 1.3, (HUT_Z0 + HUT_Z1) / 2],
         "scale": [HUT_X1 - HUT_X0 - 0.3, 2.6, HUT_Z1 - HUT_Z0 - 0.3],
         "overrides": {"Ambience Zone": {"AudioZoneTrigger": {"AmbienceSource": "Ambience/Wind"}}}},
    ])


# ---------------------------------------------------------------- the intro

# The camera's tour, in the order the tips tell the puzzle: the barrel by the
# start, the iron gate and the hut behind it, the big gate, where something
# stands in the lantern light; then back to the player's own eyes, where the
# hand-over at 30 s cuts to the player's camera.
# (time, camera position, point looked at)
INTRO_SHOTS = [
    (0.0, [0.0, 7.5, -23.5], [0.0, 0.5, -2.0]),
    (4.0, [1.0, 4.0, -19.5], [2.5, 0.6, -10.0]),
    (8.5, [2.0, 1.75, -14.2], [3.2, 0.95, -12.0]),   # the barrel and what lies on it
    (11.0, [1.8, 1.75, -13.6], [3.2, 0.95, -12.0]),
    (14.0, [0.3, 2.0, -3.0], [0.0, 1.2, 2.0]),       # the chained iron gate
    (17.0, [-0.5, 4.6, 0.0], [-8.6, 1.2, 11.8]),     # over the wall: the hut, its lantern
    (19.5, [-0.8, 4.3, 3.2], [-8.6, 1.2, 11.8]),
    (21.0, [1.5, 3.2, 9.0], [6.0, 1.5, 22.6]),       # the big gate...
    (24.0, [3.0, 2.4, 14.5], [6.0, 1.6, 23.4]),      # ...and who waits by it
    (27.0, [4.4, 1.9, 18.4], [6.0, 1.7, 24.3]),
    (28.4, [1.0, 5.0, -6.0], [0.0, 1.0, 0.0]),
    (30.0, [0.0, 1.8, -19.0], [0.0, 1.6, -9.0]),     # the player's eyes
    (34.0, [0.0, 1.8, -19.0], [0.0, 1.6, -9.0]),
]
INTRO_LENGTH = 34.0
GLIMPSE = (21.6, 25.2)  # seconds the figure stands by the big gate
GLIMPSE_AT = [6.9, 0.0, 22.9]


def look_euler(eye, at):
    dx, dy, dz = at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def intro_camera_clip():
    pos = [{"t": t, "v": eye} for t, eye, _ in INTRO_SHOTS]
    rot, last = [], None
    for t, eye, at in INTRO_SHOTS:
        e = look_euler(eye, at)
        if last is not None:  # turn the short way round
            while e[1] - last[1] > 180:
                e[1] -= 360
            while e[1] - last[1] < -180:
                e[1] += 360
        rot.append({"t": t, "v": e})
        last = e
    return {"length": INTRO_LENGTH, "wrapMode": "ClampForever",
            "curves": [{"path": "", "property": "position", "interpolation": "smooth", "keys": pos},
                       {"path": "", "property": "rotation", "interpolation": "smooth", "keys": rot}]}


def intro_timeline():
    return {"duration": INTRO_LENGTH, "tracks": [
        {"type": "animation", "target": "Intro/Camera",
         "clips": [{"start": 0, "end": INTRO_LENGTH, "clip": "exterior/IntroCamera"}]},
        {"type": "activation", "target": "Intro/Glimpse", "clips": [{"start": GLIMPSE[0], "end": GLIMPSE[1]}]},
        {"type": "signal", "target": "Intro/Sting", "markers": [{"time": GLIMPSE[0] + 0.5, "operation": "Play"}]},
        {"type": "signal", "target": "Intro/Gate Rattle", "markers": [{"time": 13.0, "operation": "Play"}]},
    ]}


def intro():
    first = INTRO_SHOTS[0]
    return group("Intro", [
        {"name": "Camera", "position": first[1], "rotation": look_euler(first[1], first[2]),
         "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.05, "farClipPlane": 70,
                         "clearFlags": "Skybox", "depth": 1},
                        {"type": "AudioListener"}]},
        group("Glimpse", glimpse_figures() if WITH_MONSTERS else [], pos=GLIMPSE_AT, rot=[0, 200, 0]),
        {"name": "Sting", "position": GLIMPSE_AT,
         "components": [{"type": "AudioSource", "clip": "gen:jumpscare", "volume": 0.8, "playOnAwake": False,
                         "spatialBlend": 0}]},
        {"name": "Gate Rattle", "position": [0, 1.2, 2.0],
         "components": [{"type": "AudioSource", "clip": "gen:door_locked", "volume": 0.7, "playOnAwake": False,
                         "spatialBlend": 0.6, "minDistance": 2, "maxDistance": 20}]},
    ], components=[{"type": "TimelinePlayer", "playableAsset": "exterior/Intro", "playOnAwake": False,
                    "extrapolationMode": "Hold"}])


# ---------------------------------------------------------------- the monster

MONSTERS = ["Pogrin", "Quillo", "Vantor", "Morrik"]  # by character index
AI = {"Morrik": "ZombieAI1"}  # the monster whose blows come from its clip


def ai(name):
    return AI.get(name, "ZombieAI")
# The route round the north yard: in along the north wall from the east
# corner, behind the hut, back past the crates and over to the big gate. The
# iron gate keeps the south yard safe until the player opens it; the hut's
# walls hide a player inside it.
MONSTER_START = (11.5, 17.0)
ROUTE = [(11.0, 21.0), (-4.0, 21.5), (-12.5, 20.5), (-12.5, 16.0), (-4.0, 17.0), (6.0, 19.0)]
PATROL_POINTS = [("Hut Door", (-4.5, 11.75), 3.0), ("Big Gate", (6.0, 22.0), 3.5), ("Iron Gate", (0.0, 4.0), 3.0)]


def monsters():
    kids = []
    for name in MONSTERS:
        kids.append({"template": "Monsters/" + name, "active": False,
                     "position": [MONSTER_START[0], 0, MONSTER_START[1]], "rotation": [0, -10, 0],
                     "overrides": {name: {ai(name): {"Waypoints": "Monsters/Monster Route"}}}})
    kids.append({"name": "Monster Route", "components": [{"type": "WaypointGroup"}],
                 "children": [{"name": "Waypoint %d" % (i + 1), "position": [x, 0, z]}
                              for i, (x, z) in enumerate(ROUTE)]})
    for name, (x, z), r in PATROL_POINTS:
        kids.append({"name": "Patrol Point " + name, "position": [x, 0, z],
                     "components": [{"type": "PatrolPoint", "radius": r, "PlayerMask": ["Player"],
                                     "ZombieMask": ["Enemy"]}]})
    return group("Monsters", kids)


def glimpse_figures():
    """The intro's figure by the big gate: the chosen character's monster, standing still."""
    kids = [{"name": "Chosen", "components": [
        {"type": "CharacterManager", "enemy": ["Intro/Glimpse/" + n for n in MONSTERS]}]}]
    for name in MONSTERS:
        kids.append({"template": "Monsters/" + name, "active": False,
                     "overrides": {name: {ai(name): {"enabled": False}, "MonsterVoice": {"enabled": False},
                                          "NavAgent": {"enabled": False}}}})
    kids.append(light("Rim", [0.8, 2.6, 1.4], [1.0, 0.4, 0.25], 1.6, 4.0))
    return kids


# The monsters' templates come with their own subsystem; until it is in the
# build the yard and the intro are written without them.
WITH_MONSTERS = os.path.exists(os.path.join(ROOT, "assets", "resources", "Monsters", "Pogrin.json"))


# ---------------------------------------------------------------- the puzzle

# Item records of this level (their IDs are their places in the table).
FLASHLIGHT, BATTERY, GATE_KEY, HUT_KEY = 0, 1, 2, 3
ITEMS = [
    {"ID": FLASHLIGHT, "Title": "Flashlight", "Description": "Lights the way. Runs on batteries.",
     "itemIdentifier": "Light", "ItemSprite": "icon:flashlight", "isUsable": True, "UseItemSwitcher": True,
     "properties": {"ItemSwitcherID": 0}},
    {"ID": BATTERY, "Title": "Battery", "Description": "Recharges the flashlight.", "itemIdentifier": "Battery",
     "ItemSprite": "icon:battery", "Stackable": True, "Combinable": True,
     "properties": {"MaxItemCount": 3, "CombineWithID": 0, "ItemSwitcherID": 0,
                    "CombineSound": "gen:flashlight_click"}},
    {"ID": GATE_KEY, "Title": "Iron Gate Key",
     "Description": "A heavy iron key. It was lying on the barrel. It opens the iron gate in the middle of the yard.",
     "itemIdentifier": "Normal", "ItemSprite": "icon:key_iron"},
    {"ID": HUT_KEY, "Title": "Big Gate Key",
     "Description": "A long brass key from the hut's table. It opens the big gate to the lane out.",
     "itemIdentifier": "Normal", "ItemSprite": "icon:key_brass"},
]


def game_manager():
    return {"objects": [{"template": "GAMEMANAGER",
                         "overrides": {"GAMEMANAGER": {"InventoryDatabase": {"ItemDatabase": ITEMS}}}}]}


def key_pickup(name, item, pos, yaw, metal):
    """A big old key lying flat, easy to aim at in the dark."""
    parts = [
        box("Bow", [-0.1, 0, 0], [0.1, 0.01, 0.1], metal, collider=False, mesh="Cylinder"),
        box("Shaft", [0.05, 0, 0], [0.22, 0.016, 0.022], metal, collider=False),
        box("Bit 1", [0.14, 0, 0.026], [0.02, 0.016, 0.036], metal, collider=False),
        box("Bit 2", [0.17, 0, 0.022], [0.018, 0.016, 0.028], metal, collider=False),
    ]
    return group(name, parts, pos=pos, rot=[0, yaw, 0], layer="Interact", components=[
        {"type": "BoxCollider", "size": [0.42, 0.12, 0.24], "center": [0.03, 0.03, 0]},
        {"type": "ItemID", "ItemType": "InventoryItem", "InventoryID": item, "Amount": 1,
         "PickupSound": "gen:pickup", "DestroyOnPickup": True, "messageType": "ItemName", "message": name}])


IRON_GATE_LOCKED = "The iron gate is chained shut."
BIG_GATE_LOCKED = "The big gate is locked."


# A gate leaf swings a right angle and stops: the big gate's leaf comes to
# rest along the lane's wall instead of through it.
GATE_SWING = -88


def gate_clip(open_):
    start, end = (0, GATE_SWING) if open_ else (GATE_SWING, 0)
    keys = [{"t": 0, "v": [0, start, 0]}, {"t": 1.1 if open_ else 1.0, "v": [0, end, 0]}]
    clip = {"length": keys[1]["t"], "wrapMode": "Once",
            "curves": [{"path": "", "property": "rotation", "interpolation": "smooth", "keys": keys}]}
    if not open_:
        clip["events"] = [{"time": 0.98, "function": "DoorCloseEvent"}]
    return clip


def gate_leaf_dynamic(leaf, path, key, locked_text):
    """Makes a gate leaf (hinged at its own origin, reaching along +x) a locked door opened by `key`."""
    leaf["layer"] = "Interact"
    leaf["tag"] = "Dynamic"
    leaf["components"] += [
        {"type": "ClipPlayer", "clips": ["exterior/GateOpen", "exterior/GateClose"], "playAutomatically": False},
        {"type": "DynamicObject", "dynamicType": "Door", "interactType": "Animation", "useType": "Locked",
         "keyID": key, "CustomLockedText": locked_text, "m_animationObj": path,
         "useAnim": "exterior/GateOpen", "backUseAnim": "exterior/GateClose", "soundVolume": 1.0,
         "Open": "gen:door_open", "Close": "gen:door_close", "CloseMove": "gen:door_close",
         "LockedTry": "gen:door_locked", "UnlockSound": "gen:door_unlock"},
        {"type": "CrosshairReticle"}]
    return leaf


WITH_ITEMS = os.path.exists(os.path.join(ROOT, "game", "interaction", "DynamicObject.cpp"))


# ---------------------------------------------------------------- writing

def dump(node, indent=0):
    """JSON with one object per line where it fits, so diffs stay readable."""
    pad = "  " * indent
    flat = json.dumps(node, ensure_ascii=False)
    if len(flat) + len(pad) <= 118 or not isinstance(node, (dict, list)):
        return flat
    if isinstance(node, list):
        return "[\n" + ",\n".join(pad + "  " + dump(v, indent + 1) for v in node) + "\n" + pad + "]"
    items = []
    for k, v in node.items():
        items.append(pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1))
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write(name, node, folder=OUT):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dump(node) + "\n")


def main():
    write("Yard", yard())
    write("Iron Gate", iron_gate())
    write("Big Gate", big_gate())
    write("Exit", exit_lane())
    write("Hut", hut())
    write("Props", props())
    write("Lights", lights())
    write("Ambience", ambience())
    write("Play", play_objects())
    write("Intro", intro())
    if WITH_ITEMS:
        write("GameManager", game_manager())
        write("Items", group("Items", [
            {"template": "Pickups/Flashlight", "position": [START_CRATE[0] + 0.05, 0.735, START_CRATE[2] - 0.05],
             "rotation": [0, -35, 0]},
            {"template": "Pickups/Battery", "name": "Start Battery",
             "position": [START_CRATE[0] - 0.18, 0.75, START_CRATE[2] + 0.16]},
            key_pickup("Iron Gate Key", GATE_KEY, [3.2, 0.975, -12.0], 30, "gen:metal:71#8a8a90"),
            key_pickup("Big Gate Key", HUT_KEY, [-10.2, 0.87, 13.2], -20, "gen:metal:72#d8b060"),
        ]))
    if WITH_MONSTERS:
        write("Monsters", monsters())
    write("IntroCamera", intro_camera_clip(), os.path.join(ROOT, "assets", "animations", "exterior"))
    write("GateOpen", gate_clip(True), os.path.join(ROOT, "assets", "animations", "exterior"))
    write("GateClose", gate_clip(False), os.path.join(ROOT, "assets", "animations", "exterior"))
    write("Intro", intro_timeline(), os.path.join(ROOT, "assets", "timelines", "exterior"))


if __name__ == "__main__":
    main()
