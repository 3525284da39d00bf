"""The vocabulary the level scripts write rooms with.

A room is a rectangle on the floor plan with its floor, ceiling and walls
drawn inside it (a wall's inner face lies on the room's edge, 0.1 thick
outwards), so two rooms that stand 0.2 apart share a wall without faces
fighting. Openings are given once per level: every wall that lies on an
opening's line leaves a gap for it, with a lintel above, and the opening
gets a frame. Props are templates under assets/resources/Props that rooms
instantiate with a position, a turn about the vertical and a scale.

Everything here returns plain dictionaries in the scene format
(platform/core/README.md); write_json lays them out one component a line.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, "assets", "resources")

WALL = 0.1       # half the gap between two rooms: each room's wall is this thick
SKIRT_H = 0.12   # skirting board height


def r(v, n=3):
    """Rounds numbers for stable, readable files."""
    if isinstance(v, (list, tuple)):
        return [r(x, n) for x in v]
    f = round(float(v), n)
    return int(f) if f == int(f) and abs(f) < 1e6 else f


def renderer(mesh, material, shadows=True):
    return [{"type": "MeshFilter", "mesh": mesh},
            {"type": "MeshRenderer", "material": material, "castShadows": shadows}]


def shape(name, mesh, pos, size, material, collider=False, tag=None, shadows=True, rot=None, layer=None):
    """One primitive: a cube, cylinder or sphere of the given size at pos."""
    o = {"name": name, "position": r(pos), "scale": r(size), "components": renderer(mesh, material, shadows)}
    if rot:
        o["rotation"] = r(rot)
    if collider:
        o["components"].append({"type": "BoxCollider"})
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    return o


def box(name, pos, size, material, **kw):
    return shape(name, "Cube", pos, size, material, **kw)


def cyl(name, pos, size, material, **kw):
    """A cylinder: size is (diameter x, height, diameter z); the mesh is 2 high."""
    return shape(name, "Cylinder", pos, (size[0], size[1] / 2.0, size[2]), material, **kw)


def ball(name, pos, size, material, **kw):
    return shape(name, "Sphere", pos, size, material, **kw)


def group(name, children, pos=(0, 0, 0), rot=None, components=None):
    o = {"name": name}
    if any(pos):
        o["position"] = r(pos)
    if rot:
        o["rotation"] = r(rot)
    if components:
        o["components"] = components
    o["children"] = children
    return o


def solid(size, center):
    """A box collider on a group: what the player bumps into and the monster walks round."""
    return {"type": "BoxCollider", "size": r(size), "center": r(center)}


def prop(template, pos, yaw=0, scale=None, name=None, overrides=None):
    o = {"template": "Props/" + template, "position": r(pos)}
    if name:
        o["name"] = name
    if yaw:
        o["rotation"] = [0, r(yaw), 0]
    if scale:
        o["scale"] = r(scale)
    if overrides:
        o["overrides"] = overrides
    return o


def light(kind, color, intensity, rng, **kw):
    c = {"type": "Light", "lightType": kind, "color": r(color), "intensity": r(intensity), "range": r(rng)}
    for k, v in kw.items():
        c[k] = r(v) if isinstance(v, (int, float, list, tuple)) and not isinstance(v, bool) else v
    return c


def flicker(clip):
    return {"type": "ClipPlayer", "clip": clip, "playAutomatically": True, "wrapMode": "Loop"}


def tiled(kind, seed, u, v, tint=None):
    """A generated material tiled u by v (each at least a quarter)."""
    name = "gen:%s:%d@%sx%s" % (kind, seed, r(max(u, 0.25), 2), r(max(v, 0.25), 2))
    return name + ("#" + tint.lstrip("#") if tint else "")


class Surface:
    """How a room's floor, walls or ceiling look: a generated kind, a seed, a
    tint and how many metres one repeat of the texture covers."""

    def __init__(self, kind, seed, tint=None, metres=2.0, tag=None):
        self.kind, self.seed, self.tint, self.metres, self.tag = kind, seed, tint, metres, tag

    def material(self, u, v):
        return tiled(self.kind, self.seed, u / self.metres, v / self.metres, self.tint)


class Opening:
    """A gap in a wall: on the line x = at (axis "x") or z = at (axis "z"),
    centred at `centre` along the wall, `width` wide and `height` high."""

    def __init__(self, axis, at, centre, width=1.2, height=2.25, frame=None, sill=0.0):
        self.axis, self.at, self.centre, self.width, self.height = axis, at, centre, width, height
        self.frame, self.sill = frame, sill


def _wall_run(name, axis, line, a0, a1, y0, y1, outward, mat, skirting, collider=True):
    """One straight piece of wall between a0 and a1 along its run."""
    length = a1 - a0
    if length <= 0.01 or y1 - y0 <= 0.01:
        return []
    mid = (a0 + a1) / 2.0
    thick_c = line + outward * WALL / 2.0
    h = y1 - y0
    if axis == "z":   # a wall running along x, standing on z = line
        pos, size = (mid, y0 + h / 2.0, thick_c), (length, h, WALL)
    else:             # running along z, standing on x = line
        pos, size = (thick_c, y0 + h / 2.0, mid), (WALL, h, length)
    out = [box(name, pos, size, mat.material(length, h), collider=collider)]
    if skirting and y0 < 0.01:
        inset = line - outward * 0.012
        if axis == "z":
            spos, ssize = (mid, SKIRT_H / 2.0, inset), (length, SKIRT_H, 0.025)
        else:
            spos, ssize = (inset, SKIRT_H / 2.0, mid), (0.025, SKIRT_H, length)
        out.append(box(name + " Skirting", spos, ssize, skirting, shadows=False))
    return out


def wall(name, axis, line, a0, a1, height, outward, mat, openings, skirting=None):
    """A wall on x = line or z = line from a0 to a1, cut where openings lie on it."""
    cuts = sorted((o for o in openings if o.axis == axis and abs(o.at - line) < 0.35
                   and a0 - 0.01 <= o.centre <= a1 + 0.01), key=lambda o: o.centre)
    parts, cursor, n = [], a0 - WALL, 0
    end = a1 + WALL
    for o in cuts:
        lo, hi = o.centre - o.width / 2.0, o.centre + o.width / 2.0
        parts += _wall_run("%s %d" % (name, n), axis, line, cursor, lo, 0.0, height, outward, mat, skirting)
        parts += _wall_run("%s Lintel %d" % (name, n), axis, line, lo, hi, o.height, height, outward, mat, None)
        if o.sill > 0:
            parts += _wall_run("%s Sill %d" % (name, n), axis, line, lo, hi, 0.0, o.sill, outward, mat, skirting)
        cursor, n = hi, n + 1
    parts += _wall_run("%s %d" % (name, n), axis, line, cursor, end, 0.0, height, outward, mat, skirting)
    return parts


def room(name, x0, z0, x1, z1, height, floor, walls, ceiling, openings, skirting="gen:wood:61#2a1e16",
         sides="nsew", extra=()):
    """Floor, ceiling and the walls named in `sides` (n, s, e, w) of one room."""
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2.0, (z0 + z1) / 2.0
    kids = [box("Floor", (cx, -0.05, cz), (w + 2 * WALL, 0.1, d + 2 * WALL), floor.material(w, d),
                collider=True, tag=floor.tag)]
    if ceiling:
        kids.append(box("Ceiling", (cx, height + 0.05, cz), (w + 2 * WALL, 0.1, d + 2 * WALL),
                        ceiling.material(w, d), collider=True))
    wmat = walls if isinstance(walls, dict) else {s: walls for s in "nsew"}
    if "n" in sides:
        kids += wall("Wall North", "z", z1, x0, x1, height, +1, wmat["n"], openings, skirting)
    if "s" in sides:
        kids += wall("Wall South", "z", z0, x0, x1, height, -1, wmat["s"], openings, skirting)
    if "e" in sides:
        kids += wall("Wall East", "x", x1, z0, z1, height, +1, wmat["e"], openings, skirting)
    if "w" in sides:
        kids += wall("Wall West", "x", x0, z0, z1, height, -1, wmat["w"], openings, skirting)
    kids += list(extra)
    return group(name, kids)


def frames(openings, material="gen:wood:62#3a281a"):
    """Door frames: two jambs and a head across every opening that wants one."""
    out = []
    for i, o in enumerate(openings):
        if not o.frame:
            continue
        depth = 2 * WALL + 0.2 + 0.06
        t = 0.09
        lo, hi = o.centre - o.width / 2.0, o.centre + o.width / 2.0
        y_top = o.height
        parts = []
        for side, a in (("L", lo + t / 2.0), ("R", hi - t / 2.0)):
            if o.axis == "z":
                parts.append(box("Jamb " + side, (a, (o.sill + y_top) / 2.0, o.at), (t, y_top - o.sill, depth), material))
            else:
                parts.append(box("Jamb " + side, (o.at, (o.sill + y_top) / 2.0, a), (depth, y_top - o.sill, t), material))
        if o.axis == "z":
            parts.append(box("Head", (o.centre, y_top - t / 2.0, o.at), (o.width, t, depth), material))
        else:
            parts.append(box("Head", (o.at, y_top - t / 2.0, o.centre), (depth, t, o.width), material))
        out.append(group("%s Frame" % o.frame, parts))
    return out


def ambience(name, clip, volume, pos=None, spatial=0.0, min_d=1.0, max_d=20.0):
    """A looping bed of sound: everywhere (spatial 0) or from a place."""
    c = {"type": "AudioSource", "clip": clip, "volume": r(volume), "loop": True, "playOnAwake": True,
         "spatialBlend": r(spatial)}
    if spatial > 0:
        c["minDistance"], c["maxDistance"] = r(min_d), r(max_d)
    o = {"name": name, "components": [c]}
    if pos:
        o["position"] = r(pos)
    return o


def zone(name, pos, size, source, clip, volume):
    """An ambience zone: while the player is inside, `source` plays `clip`."""
    return {"template": "Interaction/Ambience Zone", "name": name, "position": r(pos), "scale": r(size),
            "overrides": {"Ambience Zone": {"AudioZoneTrigger": {
                "AmbienceSource": source, "TriggerAmbience": clip, "TriggerAmbienceVolume": r(volume)}}}}


# ---------------------------------------------------------------- writing

def _dump(v, indent):
    pad = "  " * indent
    if isinstance(v, dict):
        if "type" in v or not any(isinstance(x, (dict, list)) for x in v.values()) or indent > 40:
            return json.dumps(v, ensure_ascii=False)
        items = ['%s  "%s": %s' % (pad, k, _dump(x, indent + 1)) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if all(not isinstance(x, (dict, list)) for x in v):
            return json.dumps(v, ensure_ascii=False)
        items = ["%s  %s" % (pad, _dump(x, indent + 1)) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def write_json(rel, data, base=RESOURCES):
    path = os.path.join(base, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = _dump(data, 0) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def deg(a):
    return a * 180.0 / math.pi


# ---------------------------------------------------------------- puzzles

# The items every level's table starts with, at the IDs the shared pickups
# (Pickups/Banana, Pickups/Medicine, ...) carry; a level's own keys follow.
COMMON_ITEMS = [
    {"ID": 0, "Title": "Flashlight", "Description": "Lights the way. Runs on batteries.", "itemIdentifier": "Light",
     "ItemSprite": "icon:flashlight", "isUsable": True, "UseItemSwitcher": True, "properties": {"ItemSwitcherID": 0}},
    {"ID": 1, "Title": "Battery", "Description": "Recharges the flashlight.", "itemIdentifier": "Battery",
     "ItemSprite": "icon:battery", "Stackable": True, "Combinable": True,
     "properties": {"MaxItemCount": 3, "CombineWithID": 0, "ItemSwitcherID": 0, "CombineSound": "gen:flashlight_click"}},
    {"ID": 2, "Title": "Candle", "Description": "A weak light that burns down.", "itemIdentifier": "Light",
     "ItemSprite": "icon:candle", "isUsable": True, "UseItemSwitcher": True, "properties": {"ItemSwitcherID": 1}},
    {"ID": 3, "Title": "Lantern", "Description": "A steady light.", "itemIdentifier": "Light",
     "ItemSprite": "icon:lantern", "isUsable": True, "UseItemSwitcher": True, "properties": {"ItemSwitcherID": 2}},
    {"ID": 4, "Title": "Banana", "Description": "Restores a little health.", "itemIdentifier": "Heal",
     "ItemSprite": "icon:banana", "Stackable": True, "isUsable": True,
     "properties": {"healAmount": 15, "ItemSound": "gen:eat"}},
    {"ID": 5, "Title": "Medicine", "Description": "Restores health.", "itemIdentifier": "Heal",
     "ItemSprite": "icon:medicine", "Stackable": True, "isUsable": True,
     "properties": {"healAmount": 40, "ItemSound": "gen:pills"}},
    {"ID": 6, "Title": "Pistol", "Description": "Holds the monster back.", "itemIdentifier": "Weapon",
     "ItemSprite": "icon:pistol", "isUsable": True, "UseItemSwitcher": True, "properties": {"ItemSwitcherID": 3}},
    {"ID": 7, "Title": "Pistol Bullets", "Description": "Rounds for the pistol.", "itemIdentifier": "Bullets",
     "ItemSprite": "icon:bullets", "Stackable": True},
    {"ID": 8, "Title": "Backpack", "Description": "Room for four more things.", "itemIdentifier": "Normal",
     "ItemSprite": "icon:backpack"},
]


def game_manager(keys, components=()):
    """The level's GAMEMANAGER: the shared template with the level's item
    table (the common items, then `keys`: (title, description, icon))."""
    table = list(COMMON_ITEMS)
    for i, (title, desc, icon) in enumerate(keys):
        table.append({"ID": len(COMMON_ITEMS) + i, "Title": title, "Description": desc, "itemIdentifier": "Normal",
                      "ItemSprite": icon})
    o = {"template": "GAMEMANAGER", "overrides": {"GAMEMANAGER": {"InventoryDatabase": {"ItemDatabase": table}}}}
    if components:
        o["components"] = list(components)
    return {"objects": [o]}


def key(name, item_id, pos, yaw=0):
    """A key to pick up: the shared key model carrying this level's item."""
    o = {"template": "Pickups/Study Key", "name": name, "position": r(pos),
         "overrides": {"Study Key": {"ItemID": {"InventoryID": item_id, "message": name}}}}
    if yaw:
        o["rotation"] = [0, r(yaw), 0]
    return o


def door(name, pos, yaw, template="Dynamic/Locked Door", key_id=None, locked_text=None, scale=None, leaf=1.0):
    """A door from the shared templates standing in an opening (give the
    opening the frame's outer size, door_width(leaf) by 2.32, and no frame of
    its own). `leaf` widens the leaf and its frame without scaling the door,
    which would shear the leaf as it swings."""
    o = {"template": template, "name": name, "position": r(pos), "rotation": [0, r(yaw), 0]}
    if scale:
        o["scale"] = r(scale)
    root = template.split("/")[-1]
    overrides = {}
    fields = {}
    if key_id is not None:
        fields["useType"] = "Locked"
        fields["keyID"] = key_id
    if locked_text:
        fields["CustomLockedText"] = locked_text
    if fields:
        overrides[root + "/Pivot"] = {"DynamicObject": fields}
    if leaf != 1.0:
        for path, fields_of in _wide_leaf(root, leaf, hinged=template.endswith("Hinged Door")).items():
            overrides.setdefault(path, {}).update(fields_of)
    if overrides:
        o["overrides"] = overrides
    return o


def door_width(leaf=1.0):
    """The outer width of a shared door's frame around a leaf `leaf` wide."""
    return leaf + 0.36


def _wide_leaf(root, leaf, hinged):
    """Overrides that move a shared door's frame and fittings round a leaf
    `leaf` metres wide (the templates' leaf is 1 m, hinged at its west edge)."""
    half, k = leaf / 2.0, leaf
    out = {
        root + "/Frame Left": {"position": r((-(half + 0.12), 1.1, 0))},
        root + "/Frame Right": {"position": r((half + 0.12, 1.1, 0))},
        root + "/Frame Top": {"scale": r((leaf + 0.36, 0.12, 0.22))},
        root + "/Pivot/Leaf": {"position": r((half, 1.05, 0)), "scale": r((leaf, 2.1, 0.06))},
        root + "/Pivot/Panel Top": {"position": r((half, 1.55, 0.035)), "scale": r((0.7 * k, 0.6, 0.02))},
        root + "/Pivot/Panel Bottom": {"position": r((half, 0.6, 0.035)), "scale": r((0.7 * k, 0.7, 0.02))},
        root + "/Pivot/Handle": {"position": r((leaf - 0.12, 1.0, 0.07))},
        root + "/Pivot/Handle Back": {"position": r((leaf - 0.12, 1.0, -0.07))},
        root + "/Pivot/Lock": {"position": r((leaf - 0.12, 0.9, 0.04))},
    }
    # The pivot sits at the leaf's hinge edge; its collider spans the leaf
    # (a dragged leaf's a little narrower, so it swings clear of the frame).
    collider = ({"center": r((half, 1.1, 0)), "size": r((leaf - 0.04, 2.0, 0.08))} if hinged
                else {"center": r((half, 1.05, 0)), "size": r((leaf, 2.1, 0.08))})
    out[root + "/Pivot"] = {"position": r((-half, 0, 0)), "BoxCollider": collider}
    return out


MONSTERS = ("Pogrin", "Quillo", "Vantor", "Morrik")


def monsters(start, yaw, route, patrol_points):
    """The level's monsters: all four at `start` (inactive; the level's
    CharacterManager wakes the chosen character's), walking the waypoints of
    `route` in turn, and the spots (name, position, radius) where a monster
    that lost the player looks for him."""
    out = [{"name": "CharacterManager", "components": [
        {"type": "CharacterManager", "enemy": ["Monsters/" + m for m in MONSTERS]}]}]
    for m in MONSTERS:
        out.append({"template": "Monsters/" + m, "active": False, "position": r(start), "rotation": [0, r(yaw), 0],
                    "overrides": {m: {"ZombieAI": {"Waypoints": "Monsters/Monster Route"}}}})
    out.append({"name": "Monster Route", "components": [{"type": "WaypointGroup"}],
                "children": [{"name": "Waypoint %d" % (i + 1), "position": r(p)} for i, p in enumerate(route)]})
    for name, pos, radius in patrol_points:
        out.append({"name": "Patrol Point " + name, "position": r(pos), "components": [
            {"type": "PatrolPoint", "radius": r(radius), "PlayerMask": ["Player"], "ZombieMask": ["Enemy"]}]})
    return group("Monsters", out)
