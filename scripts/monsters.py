#!/usr/bin/env python3
"""Writes the level data of the four monsters from the figures described here.

Each monster is a segmented rigid figure: its parts are rigid bodies under
"Hips" (kinematic triggers that transform clips animate while it lives, limp
solid bodies held by joints once it dies), dressed with primitive shapes.
For each one this writes

    assets/resources/Monsters/NAME.json        the template a level instantiates
    assets/animators/Monsters/NAME.json        its state machine (Patrol, isWalking, isRunning, isAttacking)
    assets/animations/Monsters/NAME*.json      its idle, walk, run and attack clips
    assets/materials/Monsters/*.json           skins and eyes

Run it from the repository root after changing a figure; the files it writes
are committed like any other level data.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Layers the line of sight can hit: what stands in the way, and the player.
SEARCH_MASK = ["Default", "Player", "Interact", "Ground", "Grab", "Examine"]

MONSTERS = [
    {
        # A squat, hunched ghoul: short legs, a wide bent back with a hump,
        # long arms that hang past its knees, a bald head thrust forward.
        "name": "Pogrin",
        "ai": "ZombieAI", "inteligence": 0, "fov": 110, "see": 14, "close": 2.5,
        "walk": 1.3, "run": 5.2, "damage": [0.25, 0.45], "health": 100,
        "patrolTime": 5, "patrolPointTime": 5, "patrolPointDetect": 6,
        "thigh": 0.38, "shin": 0.40, "hipW": 0.30, "legT": 0.17,
        "torso": 0.58, "chestW": 0.62, "chestD": 0.40, "shoulderW": 0.70,
        "upper": 0.42, "fore": 0.50, "armT": 0.14,
        "head": [0.30, 0.30, 0.34], "neck": 0.04, "lean": 32, "headPitch": -26,
        "armOut": 12, "armFwd": -12, "elbow": -18,
        "skin": {"color": "#8c9479", "texture": "gen:noise:41", "scale": [3, 3]},
        "cloth": {"color": "#4a3d30", "texture": "gen:noise:7", "scale": [2, 2]},
        "eyes": {"color": "#ffd34d", "emission": [2.6, 1.9, 0.4, 1]},
        "gait": {"walk": 1.25, "run": 0.62, "thigh": 24, "shin": 38, "arm": 14, "bob": 0.03,
                 "runArms": -55, "limp": 0.0},
        "attack": "both",
        "extras": [
            ("Chest", "Hump", "Sphere", [0, 0.42, -0.16], [0.5, 0.36, 0.34], [0, 0, 0], "skin"),
            ("Hips", "Rags", "Cube", [0, -0.08, 0], [0.46, 0.22, 0.36], [0, 0, 0], "cloth"),
            ("Head", "Jaw", "Cube", [0, 0.04, 0.12], [0.2, 0.07, 0.14], [18, 0, 0], "skin"),
            ("ForeArm.L", "Claws", "Cube", [0, -0.53, 0.02], [0.12, 0.12, 0.05], [0, 0, 0], "nail"),
            ("ForeArm.R", "Claws", "Cube", [0, -0.53, 0.02], [0.12, 0.12, 0.05], [0, 0, 0], "nail"),
        ],
        "sounds": {"growl": "gen:pogrin_growl", "hit": "gen:pogrin_hit", "step": "gen:monster_step",
                   "swing": "gen:monster_attack"},
    },
    {
        # Tall and starved, with long thin limbs and a crown of quills down
        # its back and shoulders; it walks upright and quickly.
        "name": "Quillo",
        "ai": "ZombieAI", "inteligence": 1, "fov": 120, "see": 16, "close": 2.5,
        "walk": 1.6, "run": 5.6, "damage": [0.2, 0.4], "health": 80,
        "patrolTime": 4, "patrolPointTime": 6, "patrolPointDetect": 7,
        "thigh": 0.56, "shin": 0.58, "hipW": 0.24, "legT": 0.11,
        "torso": 0.70, "chestW": 0.40, "chestD": 0.24, "shoulderW": 0.50,
        "upper": 0.56, "fore": 0.62, "armT": 0.085,
        "head": [0.22, 0.34, 0.26], "neck": 0.12, "lean": 8, "headPitch": 4,
        "armOut": 6, "armFwd": -6, "elbow": -10,
        "skin": {"color": "#3a4150", "texture": "gen:noise:77", "scale": [2, 4]},
        "cloth": {"color": "#1c1c22", "texture": "gen:noise:12", "scale": [2, 2]},
        "eyes": {"color": "#e8f4ff", "emission": [2.2, 2.6, 3.0, 1]},
        "gait": {"walk": 1.05, "run": 0.55, "thigh": 28, "shin": 44, "arm": 20, "bob": 0.025,
                 "runArms": -20, "limp": 0.0},
        "attack": "right",
        "extras": [
            ("Chest", "Quill 1", "Cylinder", [0.0, 0.66, -0.1], [0.028, 0.21, 0.028], [-25, 0, 0], "quill"),
            ("Chest", "Quill 2", "Cylinder", [0.12, 0.64, -0.1], [0.028, 0.2, 0.028], [-22, 0, -30], "quill"),
            ("Chest", "Quill 3", "Cylinder", [-0.12, 0.64, -0.1], [0.028, 0.2, 0.028], [-22, 0, 30], "quill"),
            ("Chest", "Quill 4", "Cylinder", [0.22, 0.6, -0.06], [0.028, 0.19, 0.028], [-12, 0, -58], "quill"),
            ("Chest", "Quill 5", "Cylinder", [-0.22, 0.6, -0.06], [0.028, 0.19, 0.028], [-12, 0, 58], "quill"),
            ("Chest", "Quill 6", "Cylinder", [0.06, 0.48, -0.13], [0.028, 0.17, 0.028], [-45, 0, -15], "quill"),
            ("Chest", "Quill 7", "Cylinder", [-0.06, 0.48, -0.13], [0.028, 0.17, 0.028], [-45, 0, 15], "quill"),
            ("Chest", "Quill 8", "Cylinder", [0.16, 0.4, -0.12], [0.028, 0.15, 0.028], [-50, 0, -40], "quill"),
            ("Chest", "Quill 9", "Cylinder", [-0.16, 0.4, -0.12], [0.028, 0.15, 0.028], [-50, 0, 40], "quill"),
            ("Chest", "Quill 10", "Cylinder", [0.0, 0.28, -0.13], [0.028, 0.14, 0.028], [-62, 0, 0], "quill"),
            ("Chest", "Quill 11", "Cylinder", [0.26, 0.68, 0.02], [0.028, 0.15, 0.028], [5, 0, -75], "quill"),
            ("Chest", "Quill 12", "Cylinder", [-0.26, 0.68, 0.02], [0.028, 0.15, 0.028], [5, 0, 75], "quill"),
            ("Head", "Crest", "Cylinder", [0.0, 0.34, -0.08], [0.02, 0.16, 0.02], [-40, 0, 0], "quill"),
            ("ForeArm.R", "Talon", "Cylinder", [0.0, -0.7, 0.03], [0.018, 0.1, 0.018], [20, 0, 0], "nail"),
        ],
        "sounds": {"growl": "gen:quillo_growl", "hit": "gen:quillo_hit", "step": "gen:monster_step",
                   "swing": "gen:monster_attack"},
    },
    {
        # A heavy brute, wider than a door is high, with a small horned head
        # sunk between huge shoulders and club-like forearms.
        "name": "Vantor",
        "ai": "ZombieAI", "inteligence": 0, "fov": 100, "see": 15, "close": 3.0,
        "walk": 1.1, "run": 6.0, "damage": [0.4, 0.7], "health": 180,
        "patrolTime": 6, "patrolPointTime": 5, "patrolPointDetect": 6,
        "thigh": 0.50, "shin": 0.50, "hipW": 0.42, "legT": 0.24,
        "torso": 0.78, "chestW": 0.92, "chestD": 0.56, "shoulderW": 1.06,
        "upper": 0.52, "fore": 0.56, "armT": 0.22,
        "head": [0.26, 0.28, 0.28], "neck": 0.0, "lean": 14, "headPitch": -8,
        "armOut": 16, "armFwd": -8, "elbow": -25,
        "skin": {"color": "#7a4a3a", "texture": "gen:rust:23", "scale": [2, 2]},
        "cloth": {"color": "#2e2a24", "texture": "gen:noise:3", "scale": [2, 2]},
        "eyes": {"color": "#ff3322", "emission": [3.2, 0.5, 0.3, 1]},
        "gait": {"walk": 1.5, "run": 0.7, "thigh": 20, "shin": 30, "arm": 12, "bob": 0.05,
                 "runArms": -30, "limp": 0.0},
        "attack": "smash",
        "lunge": True,
        "extras": [
            ("Head", "Horn L", "Cylinder", [-0.13, 0.26, 0.02], [0.045, 0.13, 0.045], [-20, 0, 35], "horn"),
            ("Head", "Horn R", "Cylinder", [0.13, 0.26, 0.02], [0.045, 0.13, 0.045], [-20, 0, -35], "horn"),
            ("Chest", "Shoulder L", "Sphere", [-0.42, 0.68, 0], [0.34, 0.3, 0.4], [0, 0, 0], "skin"),
            ("Chest", "Shoulder R", "Sphere", [0.42, 0.68, 0], [0.34, 0.3, 0.4], [0, 0, 0], "skin"),
            ("ForeArm.L", "Fist", "Cube", [0, -0.6, 0], [0.28, 0.22, 0.28], [0, 0, 0], "skin"),
            ("ForeArm.R", "Fist", "Cube", [0, -0.6, 0], [0.28, 0.22, 0.28], [0, 0, 0], "skin"),
            ("Hips", "Belt", "Cube", [0, 0.0, 0], [0.74, 0.2, 0.56], [0, 0, 0], "cloth"),
        ],
        "sounds": {"growl": "gen:vantor_growl", "hit": "gen:vantor_hit", "step": "gen:vantor_step",
                   "swing": "gen:monster_attack"},
    },
    {
        # A crooked thing with one arm much longer than the other and a
        # swollen, long-jawed head on a twisted spine; it drags one leg. Its
        # blows come from its attack clip.
        "name": "Morrik",
        "ai": "ZombieAI1", "inteligence": 1, "fov": 100, "see": 15, "close": 2.8,
        "walk": 1.2, "run": 4.8, "damage": [8, 12], "health": 110,
        "patrolTime": 5, "patrolPointTime": 7, "patrolPointDetect": 6,
        "thigh": 0.46, "shin": 0.48, "hipW": 0.28, "legT": 0.13,
        "torso": 0.62, "chestW": 0.46, "chestD": 0.30, "shoulderW": 0.56,
        "upper": 0.50, "fore": 0.52, "foreL": 0.82, "armT": 0.10,
        "head": [0.30, 0.30, 0.46], "neck": 0.10, "lean": 22, "roll": 9, "headPitch": -10,
        "armOut": 8, "armFwd": -8, "elbow": -14,
        "skin": {"color": "#d6d0c0", "texture": "gen:plaster:31", "scale": [2, 2]},
        "cloth": {"color": "#3b3026", "texture": "gen:noise:19", "scale": [2, 2]},
        "eyes": {"color": "#7dff6a", "emission": [0.8, 3.0, 0.6, 1]},
        "gait": {"walk": 1.4, "run": 0.7, "thigh": 22, "shin": 36, "arm": 10, "bob": 0.04,
                 "runArms": -40, "limp": 0.6},
        "attack": "left",
        "attackEvent": True,
        "extras": [
            ("Head", "Jaw", "Cube", [0, -0.02, 0.16], [0.24, 0.1, 0.3], [22, 0, 0], "skin"),
            ("Head", "Teeth", "Cube", [0, 0.05, 0.27], [0.2, 0.04, 0.1], [10, 0, 0], "nail"),
            ("ForeArm.L", "Fingers", "Cube", [0, -0.87, 0.02], [0.1, 0.16, 0.04], [0, 0, 0], "nail"),
            ("Hips", "Rags", "Cube", [0, -0.1, 0], [0.38, 0.26, 0.3], [0, 0, 6], "cloth"),
        ],
        "sounds": {"growl": "gen:morrik_growl", "hit": "gen:morrik_hit", "step": "gen:monster_step",
                   "swing": "gen:monster_attack"},
    },
]

SHARED_MATERIALS = {
    "Nail": {"shader": "Standard", "color": "#c9bfa2", "mainTexture": "gen:noise:5", "scale": [1, 1]},
    "Quill": {"shader": "Standard", "color": "#d8d2c4", "mainTexture": "gen:noise:9", "scale": [1, 3]},
    "Horn": {"shader": "Standard", "color": "#2a2520", "mainTexture": "gen:noise:14", "scale": [1, 2]},
    "KeyBrass": {"shader": "Standard", "color": "#d4a94a", "emission": [0.35, 0.25, 0.05, 1],
                 "mainTexture": "gen:metal:3"},
}


def r(v, digits=4):
    return round(v, digits) + 0.0


def vec(*xs):
    return [r(x) for x in xs]


def flat(v):
    return not isinstance(v, (dict, list)) or (isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v))


def dumps(v, indent=0):
    """JSON with numbers, short lists and flat records on one line each."""
    pad = "  " * indent
    if isinstance(v, dict):
        if all(flat(x) for x in v.values()) and len(json.dumps(v)) < 110:
            return json.dumps(v, ensure_ascii=False)
        items = [f'{pad}  {json.dumps(k)}: {dumps(x, indent + 1)}' for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if flat(v):
            return json.dumps(v, ensure_ascii=False)
        items = [pad + "  " + dumps(x, indent + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(dumps(data) + "\n")


# ---------------------------------------------------------------- the figure

def bones(m):
    """(name, parent, local position, rest rotation, collider centre, collider size, mass, joint)."""
    foot = 0.06
    hip_y = m["thigh"] + m["shin"] + foot
    torso, lean, roll = m["torso"], m["lean"], m.get("roll", 0)
    hw, hh, hd = m["head"]
    out = [
        ("Hips", None, [0, hip_y, 0], [0, 0, 0], [0, 0.04, 0], [m["hipW"] + m["legT"], 0.24, m["chestD"] * 0.8], 8,
         None),
        ("Chest", "Hips", [0, 0.1, 0], [lean, 0, roll], [0, torso / 2, 0], [m["chestW"], torso, m["chestD"]], 12,
         ("cone", 25, 20, 15)),
        ("Head", "Chest", [0, torso + m["neck"], 0], [m["headPitch"], 0, -roll], [0, hh / 2, 0.02], [hw, hh, hd], 3,
         ("cone", 35, 30, 30)),
    ]
    for side, sx in (("L", -1), ("R", 1)):
        fore = m.get("fore" + side, m["fore"])
        out += [
            ("UpperArm." + side, "Chest", [sx * m["shoulderW"] / 2, torso - 0.07, 0],
             [m["armFwd"], 0, sx * m["armOut"]], [0, -m["upper"] / 2, 0], [m["armT"], m["upper"], m["armT"]], 2.5,
             ("cone", 80, 60, 30)),
            ("ForeArm." + side, "UpperArm." + side, [0, -m["upper"], 0], [m["elbow"], 0, 0],
             [0, -fore / 2, 0], [m["armT"] * 0.9, fore, m["armT"] * 0.9], 1.8, ("hinge", -130, 0)),
            ("Thigh." + side, "Hips", [sx * m["hipW"] / 2, 0, 0], [0, 0, 0], [0, -m["thigh"] / 2, 0],
             [m["legT"], m["thigh"], m["legT"]], 5, ("cone", 70, 35, 20)),
            ("Shin." + side, "Thigh." + side, [0, -m["thigh"], 0], [0, 0, 0], [0, -m["shin"] / 2, 0.01],
             [m["legT"] * 0.85, m["shin"], m["legT"] * 0.85], 3.5, ("hinge", 0, 130)),
        ]
    return out


def bone_path(m, name):
    parents = {b[0]: b[1] for b in bones(m)}
    parts = []
    while name:
        parts.append(name)
        name = parents[name]
    return "/".join(reversed(parts))


def shape(name, mesh, pos, scale, rot, material, shadows=True):
    return {"name": name, "layer": "Enemy", "position": vec(*pos), "rotation": vec(*rot), "scale": vec(*scale),
            "components": [{"type": "MeshFilter", "mesh": mesh},
                           {"type": "MeshRenderer", "material": material, "castShadows": shadows}]}


def bone_shapes(m, name, centre, size):
    n = m["name"]
    skin, cloth, eyes = f"Monsters/{n}Skin", f"Monsters/{n}Cloth", f"Monsters/{n}Eyes"
    if name == "Head":
        hw, hh, hd = size
        out = [shape("Skull", "Sphere", centre, [hw, hh, hd], [0, 0, 0], skin)]
        for side, sx in (("L", -1), ("R", 1)):
            # On the skull's face, where the light and the player's eye can find them.
            out.append(shape("Eye " + side, "Sphere", [sx * hw * 0.22, hh * 0.58, centre[2] + hd * 0.42],
                             [hw * 0.2, hh * 0.13, hd * 0.16], [0, 0, 0], eyes, False))
        return out
    if name == "Chest":
        w, h, d = size
        return [shape("Torso", "Capsule", centre, [w, h / 2, d], [0, 0, 0], skin),
                shape("Ribs", "Cube", [0, h * 0.55, d * 0.22], [w * 0.7, h * 0.45, d * 0.6], [0, 0, 0], skin)]
    if name == "Hips":
        w, h, d = size
        return [shape("Pelvis", "Cube", centre, [w, h, d], [0, 0, 0], cloth)]
    w, h, d = size
    out = [shape("Limb", "Capsule", centre, [w, h / 2 + w * 0.15, d], [0, 0, 0], skin)]
    if name.startswith("Shin"):
        out.append(shape("Foot", "Cube", [0, -h - 0.02, 0.07], [w * 1.1, 0.07, w * 2.0], [0, 0, 0], skin))
    if name.startswith("ForeArm"):
        out.append(shape("Hand", "Cube", [0, -h - 0.03, 0.01], [w * 1.2, 0.12, w * 0.6], [0, 0, 0], skin))
    return out


def extra_material(m, kind):
    n = m["name"]
    return {"skin": f"Monsters/{n}Skin", "cloth": f"Monsters/{n}Cloth"}.get(kind, "Monsters/" + kind.capitalize())


def figure(m):
    n = m["name"]
    objects = {}
    for name, parent, pos, rot, centre, size, mass, joint in bones(m):
        comps = [{"type": "RigidBody", "mass": mass, "isKinematic": True, "useGravity": False, "drag": 0.05,
                  "angularDrag": 0.5},
                 {"type": "BoxCollider", "isTrigger": True, "center": vec(*centre), "size": vec(*size)}]
        if joint:
            parent_body = n + "/" + bone_path(m, parent)
            if joint[0] == "cone":
                comps.append({"type": "ConeTwistJoint", "connectedBody": parent_body, "axis": [0, 1, 0],
                              "swingAxis": [0, 0, 1], "swingSpan1": joint[1], "swingSpan2": joint[2],
                              "twistSpan": joint[3]})
            else:
                comps.append({"type": "HingeJoint", "connectedBody": parent_body, "axis": [1, 0, 0],
                              "useLimits": True, "limits": {"min": joint[1], "max": joint[2]}})
        objects[name] = {"name": name, "layer": "Enemy", "tag": "Flesh", "position": vec(*pos), "rotation": vec(*rot),
                         "components": comps, "children": bone_shapes(m, name, centre, size)}
        if parent:
            objects[parent]["children"].append(objects[name])
    for bone, name, mesh, pos, scale, rot, kind in m["extras"]:
        objects[bone]["children"].append(shape(name, mesh, pos, scale, rot, extra_material(m, kind)))
    return objects["Hips"]


def key():
    return {
        "name": "Key", "layer": "Interact", "active": False, "position": [0.5, 0.03, 0.4], "rotation": [0, 35, 0],
        "components": [{"type": "BoxCollider", "size": [0.12, 0.05, 0.26], "center": [0, 0.02, 0]}],
        "children": [
            shape("Bow", "Cylinder", [0, 0.02, -0.08], [0.09, 0.012, 0.09], [0, 0, 0], "Monsters/KeyBrass"),
            shape("Shaft", "Cube", [0, 0.02, 0.03], [0.025, 0.02, 0.16], [0, 0, 0], "Monsters/KeyBrass"),
            shape("Bit", "Cube", [0.025, 0.02, 0.095], [0.04, 0.02, 0.035], [0, 0, 0], "Monsters/KeyBrass"),
            {"name": "Glint", "position": [0, 0.25, 0],
             "components": [{"type": "Light", "lightType": "Point", "color": [1.0, 0.8, 0.45], "intensity": 0.7,
                             "range": 1.6}]},
        ]}


def template(m):
    n = m["name"]
    hip_y = m["thigh"] + m["shin"] + 0.06
    height = hip_y + 0.1 + m["torso"] * math.cos(math.radians(m["lean"])) + m["neck"] + m["head"][1]
    radius = max(0.3, min(0.5, m["shoulderW"] / 2 - 0.02))
    s = m["sounds"]
    ai = {"type": m["ai"], "zombieAnimator": n, "SearchMask": SEARCH_MASK, "PlayerMask": ["Player"],
          "AttackCollider": n + "/Reach", "zombieFOVAngle": m["fov"], "closeRadius": m["close"],
          "seeDistance": m["see"], "inteligence": m["inteligence"], "walkSpeed": m["walk"], "runSpeed": m["run"],
          "patrolPointDetect": m["patrolPointDetect"], "patrolTime": m["patrolTime"],
          "patrolPointTime": m["patrolPointTime"], "waypointPatrol": True, "AttackDamage": m["damage"]}
    reach_z = radius + 0.45
    children = [
        figure(m),
        {"name": "Reach", "layer": "Enemy", "position": vec(0, 1.0, reach_z),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(1.0, 1.8, 1.0)},
                        {"type": "AttackTrigger"}]},
        key(),
    ]
    if m.get("lunge"):
        children.insert(2, {"name": "Lunge", "layer": "Enemy", "position": vec(0, 1.0, reach_z + 0.2),
                            "components": [{"type": "BoxCollider", "isTrigger": True, "size": vec(1.8, 1.8, 1.6)},
                                           {"type": "attackTriger", "zombieai": n}]})
    return {
        "name": n, "layer": "Enemy", "tag": "Flesh",
        "components": [
            {"type": "CapsuleCollider", "center": vec(0, height / 2, 0), "height": r(height), "radius": r(radius)},
            {"type": "RigidBody", "isKinematic": True, "useGravity": False},
            {"type": "NavAgent", "speed": m["walk"], "angularSpeed": 300, "acceleration": 14,
             "stoppingDistance": r(radius + 0.6), "radius": r(radius), "height": r(height)},
            {"type": "Animator", "controller": "Monsters/" + n},
            {"type": "Ragdoll", "root": n + "/Hips"},
            {"type": "NPCHealth", "Hips": n + "/Hips", "Health": m["health"], "HtAudio": s["hit"], "key": n + "/Key"},
            ai,
            {"type": "AudioSource", "spatialBlend": 1, "volume": 1, "minDistance": 2.5, "maxDistance": 32,
             "playOnAwake": False},
            {"type": "MonsterVoice", "growls": [s["growl"], s["growl"] + ":2", s["growl"] + ":3"],
             "footstep": s["step"], "swing": s["swing"]},
        ],
        "children": children,
    }


# ---------------------------------------------------------------- the clips

class Clip:
    def __init__(self, m, length, loop):
        self.m, self.length, self.loop = m, length, loop
        self.rest = {b[0]: (b[2], b[3]) for b in bones(m)}
        self.rot, self.pos, self.events = {}, {}, []

    def rotate(self, bone, fn, keys):
        """fn(u) -> (dx, dy, dz) added to the bone's rest rotation, u in [0, 1]."""
        base = self.rest[bone][1]
        self.rot[bone] = [(u, [base[i] + d for i, d in enumerate(fn(u))]) for u in keys]

    def move(self, bone, fn, keys):
        base = self.rest[bone][0]
        self.pos[bone] = [(u, [base[i] + d for i, d in enumerate(fn(u))]) for u in keys]

    def event(self, u, function):
        self.events.append({"time": r(u * self.length), "function": function})

    def json(self):
        curves = []
        for kind, table in (("rotation", self.rot), ("position", self.pos)):
            for bone, keys in table.items():
                curves.append({"path": bone_path(self.m, bone), "property": kind, "interpolation": "smooth",
                               "keys": [{"t": r(u * self.length), "v": vec(*v)} for u, v in keys]})
        out = {"length": r(self.length), "wrapMode": "Loop" if self.loop else "Once", "curves": curves}
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


def cycle_keys(n):
    return [i / n for i in range(n + 1)]


def sin(u, k=1, phase=0.0):
    return math.sin(2 * math.pi * (k * u + phase))


def cos(u, k=1, phase=0.0):
    return math.cos(2 * math.pi * (k * u + phase))


def gait_clip(m, running):
    g = m["gait"]
    length = g["run"] if running else g["walk"]
    k = 1.55 if running else 1.0
    limp = g["limp"]
    c = Clip(m, length, True)
    keys = cycle_keys(16)
    a_t, a_s, a_a = g["thigh"] * k, g["shin"] * k, g["arm"] * k
    # The left thigh is furthest forward at a quarter of the cycle, the right at three quarters.
    c.rotate("Thigh.L", lambda u: (-a_t * sin(u), 0, 0), keys)
    c.rotate("Thigh.R", lambda u: (a_t * (1 - limp) * sin(u), 0, 0), keys)
    c.rotate("Shin.L", lambda u: (a_s * max(0.0, cos(u)) + 4, 0, 0), keys)
    c.rotate("Shin.R", lambda u: (a_s * (1 - limp * 0.7) * max(0.0, -cos(u)) + 4, 0, 0), keys)
    lean = (16 if running else 0)
    c.rotate("Chest", lambda u: (lean + 2.5 * cos(u, 2) + limp * 4 * sin(u), -5 * k * sin(u), limp * 7 * sin(u)), keys)
    c.rotate("Head", lambda u: (-lean * 0.6 + 2 * cos(u, 2, 0.1), 4 * sin(u), -limp * 6 * sin(u)), keys)
    c.move("Hips", lambda u: (0, -g["bob"] * k * (0.5 - 0.5 * cos(u, 2)) - limp * 0.03 * max(0.0, -sin(u)), 0), keys)
    if running and g["runArms"] < -35:
        # Reaching for the player: both arms up in front, clawing.
        reach = g["runArms"]
        c.rotate("UpperArm.L", lambda u: (reach + 10 * sin(u), 0, -6), keys)
        c.rotate("UpperArm.R", lambda u: (reach - 10 * sin(u), 0, 6), keys)
        c.rotate("ForeArm.L", lambda u: (-15 - 8 * cos(u), 0, 0), keys)
        c.rotate("ForeArm.R", lambda u: (-15 + 8 * cos(u), 0, 0), keys)
    else:
        pump = g["runArms"] if running else 0
        c.rotate("UpperArm.L", lambda u: (pump * 0.3 + a_a * sin(u), 0, 0), keys)
        c.rotate("UpperArm.R", lambda u: (pump * 0.3 - a_a * sin(u), 0, 0), keys)
        c.rotate("ForeArm.L", lambda u: ((pump * 1.2 if running else 0) - 8 - 6 * max(0.0, sin(u)), 0, 0), keys)
        c.rotate("ForeArm.R", lambda u: ((pump * 1.2 if running else 0) - 8 - 6 * max(0.0, -sin(u)), 0, 0), keys)
    c.event(0.25, "Step")
    c.event(0.75, "Step")
    return c


def idle_clip(m):
    c = Clip(m, 3.2, True)
    keys = cycle_keys(12)
    twitch = m["name"] == "Morrik"
    c.rotate("Chest", lambda u: (3 * sin(u), 2 * sin(u, 1, 0.3), 0), keys)
    c.rotate("Head", lambda u: (-2 * sin(u), 14 * sin(u, 1, 0.2) + (6 * sin(u, 4) if twitch else 0), 3 * sin(u, 2)),
             keys)
    c.rotate("UpperArm.L", lambda u: (3 * sin(u, 1, 0.1), 0, -2 * sin(u)), keys)
    c.rotate("UpperArm.R", lambda u: (3 * sin(u, 1, 0.6), 0, 2 * sin(u)), keys)
    c.move("Hips", lambda u: (0, -0.012 * (0.5 - 0.5 * cos(u)), 0), keys)
    return c


def attack_clip(m):
    style = m["attack"]
    c = Clip(m, 0.9, True)
    keys = [0, 0.12, 0.3, 0.42, 0.55, 0.75, 1.0]
    # Wind up, strike, recover: a value per key for the striking arm(s).
    lift = {0: 0, 0.12: -60, 0.3: -150, 0.42: -60, 0.55: -30, 0.75: -15, 1.0: 0}
    bend = {0: 0, 0.12: -30, 0.3: -60, 0.42: -5, 0.55: -10, 0.75: -5, 1.0: 0}
    chest = {0: 0, 0.12: -4, 0.3: -12, 0.42: 22, 0.55: 18, 0.75: 6, 1.0: 0}
    if style == "right":  # a sideways claw
        c.rotate("UpperArm.R", lambda u: (lift[u] * 0.8, 0, 40 * (1 if 0.12 <= u <= 0.42 else 0)), keys)
        c.rotate("ForeArm.R", lambda u: (bend[u], 0, 0), keys)
        c.rotate("UpperArm.L", lambda u: (-10, 0, 0), keys)
    elif style == "left":  # the long arm whips round
        c.rotate("UpperArm.L", lambda u: (lift[u], 0, -30 * (1 if 0.12 <= u <= 0.42 else 0)), keys)
        c.rotate("ForeArm.L", lambda u: (bend[u], 0, 0), keys)
        c.rotate("UpperArm.R", lambda u: (5, 0, 0), keys)
    else:  # both arms: claws, or fists brought down together
        k = 1.1 if style == "smash" else 1.0
        for side in ("L", "R"):
            c.rotate("UpperArm." + side, lambda u: (lift[u] * k, 0, 0), keys)
            c.rotate("ForeArm." + side, lambda u: (bend[u] * (0.5 if style == "smash" else 1), 0, 0), keys)
    c.rotate("Chest", lambda u: (chest[u], (8 if style == "right" else -8 if style == "left" else 0) *
                                 (1 if 0.3 <= u <= 0.55 else 0), 0), keys)
    c.rotate("Head", lambda u: (-chest[u] * 0.5, 0, 0), keys)
    c.rotate("Thigh.R", lambda u: (-18 * (1 if 0.3 <= u <= 0.55 else 0), 0, 0), keys)
    c.rotate("Shin.R", lambda u: (14 * (1 if 0.3 <= u <= 0.55 else 0), 0, 0), keys)
    c.event(0.3, "Swing")
    if m.get("attackEvent"):
        c.event(0.45, "AttackPlayer")
    return c


def state_machine(n):
    p = lambda name: [{"parameter": name, "mode": "If"}]
    return {
        "parameters": [{"name": x, "type": "Bool"} for x in ("Patrol", "isWalking", "isRunning", "isAttacking")],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": f"Monsters/{n}Idle", "loop": True},
            {"name": "Walk", "clip": f"Monsters/{n}Walk", "loop": True},
            {"name": "Run", "clip": f"Monsters/{n}Run", "loop": True},
            {"name": "Attack", "clip": f"Monsters/{n}Attack", "loop": True},
        ],
        "transitions": [
            {"from": "Any", "to": "Attack", "duration": 0.1, "conditions": p("isAttacking")},
            {"from": "Any", "to": "Idle", "duration": 0.35, "conditions": p("Patrol")},
            {"from": "Any", "to": "Walk", "duration": 0.3, "conditions": p("isWalking")},
            {"from": "Idle", "to": "Run", "duration": 0.2, "conditions": p("isRunning")},
            {"from": "Walk", "to": "Run", "duration": 0.25, "conditions": p("isRunning")},
            # A blow is finished before the chase goes on.
            {"from": "Attack", "to": "Run", "duration": 0.15, "hasExitTime": True, "exitTime": 0.9,
             "conditions": p("isRunning")},
        ],
    }


def materials(m):
    n = m["name"]
    out = {}
    for part in ("skin", "cloth"):
        d = m[part]
        out[f"{n}{part.capitalize()}"] = {"shader": "Standard", "color": d["color"], "mainTexture": d["texture"],
                                          "scale": d["scale"]}
    e = m["eyes"]
    out[f"{n}Eyes"] = {"shader": "Standard", "color": e["color"], "emission": e["emission"],
                       "mainTexture": "gen:white"}
    return out


def main():
    for m in MONSTERS:
        n = m["name"]
        write(f"assets/resources/Monsters/{n}.json", template(m))
        write(f"assets/animators/Monsters/{n}.json", state_machine(n))
        write(f"assets/animations/Monsters/{n}Idle.json", idle_clip(m).json())
        write(f"assets/animations/Monsters/{n}Walk.json", gait_clip(m, False).json())
        write(f"assets/animations/Monsters/{n}Run.json", gait_clip(m, True).json())
        write(f"assets/animations/Monsters/{n}Attack.json", attack_clip(m).json())
        for name, data in materials(m).items():
            write(f"assets/materials/Monsters/{name}.json", data)
    for name, data in SHARED_MATERIALS.items():
        write(f"assets/materials/Monsters/{name}.json", data)


if __name__ == "__main__":
    main()
