"""A family house seen from within, "interior": rooms in assets/resources/interior.

Plan (x east, z north, metres; the player starts in the living room facing
north). The hallway runs the width of the house; whatever walks it sees
from one end to the other, so a player crossing it either hides (the linen
closet, the bathroom) or runs.

    +--------------+------+-----+----------+
    |   kitchen    | bath |clos.|  bedroom |
    | (fuse lever) |      |     |          |
    +------]-------+--]---+--]--+----]-----+---------+
    |                  hallway                 ] hall  [ front door
    +------]-------+-----------------]---------+  (keypad)
    |   living     ]       dining room         |
    |   room       |  (medicine, bananas)      |
    +--------------+---------------------------+
"""
from build import (Opening, Surface, ambience, box, door, door_width, frames, game_manager, group, key, monsters, prop,
                   room, write_json, zone)

H = 2.7
# The shared doors get a wider leaf here: a monster's navigation agent needs
# about 1.3 m of clear doorway to find its way through.
LEAF = 1.25
DOOR_W, DOOR_H = door_width(LEAF), 2.32   # the outer size of a door's frame

# The level's own item, after the common ones (ID 9).
KEYS = [("Front Door Key", "The key to the front door. It lay on the bed.", "icon:key_brass"),
        ("Bedroom Key", "A small key. It lay on the kitchen counter.", "icon:key_iron")]
FRONT_DOOR_KEY, BEDROOM_KEY = 9, 10


def unpowered(root):
    """A lamp of the house's mains: dark until the power comes back."""
    return {root + "/Light": {"active": False}, root + "/Bulb": {"MeshRenderer": {"material": "Props/BulbOff"}}}


CARPET = Surface("noise", 201, "#5a5248", 1.2, tag="Carpet")
HERRINGBONE = Surface("wood", 202, "#8a6a4a", 1.0, tag="Wood")
LINO = Surface("tiles", 203, "#8a8478", 0.8, tag="Concrete")
BATH_TILES = Surface("tiles", 204, "#9aa4a4", 0.5, tag="Concrete")
HALL_BOARDS = Surface("wood", 205, "#6a5038", 1.4, tag="Wood")
FLORAL = Surface("plaster", 211, "#7a6a58", 2.0)
SAGE = Surface("plaster", 212, "#5a6a58", 2.2)
CREAM = Surface("plaster", 213, "#8a8270", 2.2)
KITCHEN_TILE = Surface("tiles", 214, "#a09a86", 0.6)
BLUE_GREY = Surface("plaster", 215, "#4e5660", 2.2)
WAINSCOT = Surface("wood", 216, "#5a4634", 1.2)
CEILING = Surface("plaster", 221, "#6a665e", 3.0)
PORCH = Surface("concrete", 222, "#5a5650", 2.0, tag="Concrete")
LAWN = Surface("noise", 223, "#1c2418", 3.0, tag="Dirt")

OPENINGS = [
    Opening("x", 1.9, -1.0, 1.4, 2.2, frame="Living Dining Door"),
    Opening("z", 3.1, -3.0, 1.4, 2.2, frame="Living Door"),
    Opening("z", 3.1, 6.0, 1.4, 2.2, frame="Dining Door"),
    Opening("z", 6.3, -3.0, 1.3, 2.2, frame="Kitchen Door"),
    Opening("z", 6.3, 2.8, 1.2, 2.2, frame="Bathroom Door"),
    Opening("z", 6.3, 5.9, 1.2, 2.2, frame="Closet Door"),
    Opening("z", 6.3, 8.5, DOOR_W, DOOR_H),
    Opening("x", 10.1, 4.7, 1.4, 2.2, frame="Hall Arch"),
    Opening("x", 13.0, 4.7, DOOR_W, DOOR_H),
]


def living_room():
    x0, z0, x1, z1 = -6.0, -4.0, 1.8, 3.0
    things = [
        prop("Rug", (-2.2, 0, -0.6), scale=(1.2, 1, 1.5), overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:231@3x2#6a4a30"}}}),
        prop("Sofa", (-2.2, 0, -2.9)),
        prop("Coffee Table", (-2.2, 0, -1.4)),
        prop("TV", (-2.2, 0, 2.7), yaw=180),
        prop("Armchair", (-4.6, 0, -0.6), yaw=70, overrides={"Armchair/Base": {"MeshRenderer": {
            "material": "gen:noise:232#3a4a3a"}}}),
        prop("Floor Lamp", (-5.5, 0, -3.4), overrides={"Floor Lamp/Light": {"Light": {"intensity": 1.5}}}),
        prop("Bookshelf", (-5.82, 0, 1.2), yaw=90),
        prop("Window", (-2.2, 1.5, -3.97), name="Window", scale=(1.4, 0.9, 1)),
        prop("Painting", (-5.97, 1.6, -1.4), yaw=90, name="Family Portrait", scale=(1.0, 0.8, 1),
             overrides={"Painting/Canvas": {"MeshRenderer": {"material": "gen:noise:233#4a3a32"}}}),
        prop("Candle", (-1.9, 0.42, -1.3), name="Table Candle"),
        prop("Crate", (1.2, 0, 2.4), yaw=8, name="Toy Box", scale=(0.7, 0.55, 0.55), overrides={
            "Crate/Box": {"MeshRenderer": {"material": "gen:wood:234#7a3a2a"}}}),
        prop("Sconce", (1.77, 1.7, 1.6), yaw=-90, name="Sconce", overrides={"Sconce/Light": {"Light": {
            "intensity": 0.9}}}),
    ]
    return room("Living Room", x0, z0, x1, z1, H, CARPET, FLORAL, CEILING, OPENINGS, extra=things)


def dining_room():
    x0, z0, x1, z1 = 2.0, -4.0, 10.0, 3.0
    things = [
        prop("Table", (6.0, 0, -0.6), scale=(1.0, 1, 1.05), name="Dining Table"),
        prop("Candelabra", (6.0, 0.76, -0.6)),
        prop("Plate", (5.2, 0.76, -0.7), name="Plate W"),
        prop("Plate", (6.8, 0.76, -0.5), name="Plate E"),
        prop("Sideboard", (6.0, 0, -3.75), name="Sideboard"),
        prop("Candle", (5.4, 0.86, -3.75), name="Sideboard Candle"),
        prop("Wardrobe", (9.7, 0, -2.0), yaw=-90, name="China Cabinet", scale=(1.0, 0.95, 0.8), overrides={
            "Wardrobe/Door L": {"MeshRenderer": {"material": "gen:noise:241#1e2428"}},
            "Wardrobe/Door R": {"MeshRenderer": {"material": "gen:noise:241#1e2428"}}}),
        prop("Window", (9.97, 1.5, 0.8), yaw=-90, name="Window"),
        prop("Painting", (2.03, 1.6, 1.6), yaw=90, name="Still Life", scale=(0.8, 0.7, 1),
             overrides={"Painting/Canvas": {"MeshRenderer": {"material": "gen:noise:242#5a4a22"}}}),
        prop("Hanging Lamp", (6.0, H, -0.6), name="Chandelier"),
        prop("Rug", (6.0, 0, -0.6), scale=(1.4, 1, 1.6), overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:243@3x2#3a2a22"}}}),
        prop("Clock", (2.3, 0, -3.5), yaw=45),
    ]
    for i, x in enumerate((5.3, 6.7)):
        things.append(prop("Chair", (x, 0, -1.3), name="Chair S%d" % i))
        things.append(prop("Chair", (x, 0, 0.1), yaw=180, name="Chair N%d" % i))
    things.append(prop("Chair", (7.45, 0, -0.6), yaw=-90, name="Chair E"))
    things.append(prop("Chair", (4.6, 0, -0.3), yaw=115, name="Pushed Chair"))
    return room("Dining Room", x0, z0, x1, z1, H, HERRINGBONE, {"n": SAGE, "s": SAGE, "e": SAGE, "w": WAINSCOT},
                CEILING, OPENINGS, extra=things)


def hallway():
    x0, z0, x1, z1 = -6.0, 3.2, 10.0, 6.2
    things = [
        prop("Rug", (2.0, 0, 4.7), scale=(5.5, 1, 0.7), name="Runner", overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:251@8x1#4a2a22"}}}),
        prop("Faulty Lamp", (-2.0, H, 4.7), name="Lamp West"),
        prop("Hanging Lamp", (5.5, H, 4.7), name="Lamp East", overrides=unpowered("Hanging Lamp")),
        prop("Painting", (0.5, 1.6, 6.17), yaw=180, name="Photo A", scale=(0.5, 0.6, 1)),
        prop("Painting", (4.2, 1.6, 6.17), yaw=180, name="Photo B", scale=(0.5, 0.6, 1)),
        prop("Painting", (1.5, 1.6, 3.23), name="Photo C", scale=(0.6, 0.5, 1)),
        prop("Mirror", (-5.97, 1.5, 4.7), yaw=90),
        prop("Nightstand", (8.8, 0, 3.45), name="Phone Table"),
        prop("Candle", (8.8, 0.62, 3.45), name="Hall Candle"),
        prop("Sconce", (-0.8, 1.7, 3.23), name="Sconce", overrides={"Sconce/Light": {"Light": {"intensity": 0.8}}}),
    ]
    return room("Hallway", x0, z0, x1, z1, H, HALL_BOARDS, {"n": CREAM, "s": CREAM, "e": CREAM, "w": CREAM},
                CEILING, OPENINGS, extra=things)


def kitchen():
    x0, z0, x1, z1 = -6.0, 6.4, 0.8, 12.0
    things = [
        prop("Counter", (-3.4, 0, 11.68), yaw=180, scale=(1.0, 1, 1), name="Counter North"),
        prop("Sink", (-1.7, 0, 11.68), yaw=180),
        prop("Stove", (-5.0, 0, 11.66), yaw=180),
        prop("Fridge", (-5.62, 0, 8.0), yaw=90),
        prop("Counter", (-5.68, 0, 9.7), yaw=90, scale=(0.75, 1, 1), name="Counter West"),
        prop("Table", (-1.5, 0, 8.8), scale=(0.55, 1, 0.8), name="Kitchen Table"),
        prop("Chair", (-1.5, 0, 8.1), name="Kitchen Chair"),
        prop("Chair", (-0.7, 0, 8.6), yaw=250, name="Kitchen Chair 2"),
        prop("Window", (-3.4, 1.65, 11.97), yaw=180, name="Window", scale=(0.9, 0.6, 1)),
        prop("Candle", (-1.6, 0.76, 8.9), name="Table Candle"),
        prop("Faulty Lamp", (-2.6, H, 9.2), name="Kitchen Lamp"),
        box("Fuse Box", (0.72, 1.5, 11.0), (0.12, 0.5, 0.4), "gen:metal:261#5a5e58", collider=True),
        prop("Crate", (0.1, 0, 7.0), yaw=20, name="Bin", scale=(0.5, 0.7, 0.5), overrides={
            "Crate/Box": {"MeshRenderer": {"material": "gen:metal:262#3a3e3a"}}}),
    ]
    return room("Kitchen", x0, z0, x1, z1, H, LINO, {"n": KITCHEN_TILE, "s": CREAM, "e": CREAM,
                                                      "w": KITCHEN_TILE}, CEILING, OPENINGS, extra=things)


def bathroom():
    x0, z0, x1, z1 = 1.0, 6.4, 4.8, 10.0
    things = [
        prop("Bathtub", (4.35, 0, 8.6)),
        prop("Sink", (1.45, 0, 8.6), yaw=90, scale=(0.6, 1, 0.8), name="Basin", overrides={
            "Sink/Cabinets": {"MeshRenderer": {"material": "gen:tiles:271@1x1#d8d4c8"}}}),
        prop("Mirror", (1.03, 1.55, 8.6), yaw=90, scale=(0.8, 0.7, 1)),
        prop("Candle", (4.55, 0.62, 7.5), name="Tub Candle"),
    ]
    return room("Bathroom", x0, z0, x1, z1, H, BATH_TILES, BATH_TILES, CEILING, OPENINGS, extra=things)


def closet():
    x0, z0, x1, z1 = 5.0, 6.4, 6.8, 8.6
    things = [
        box("Rail", (5.9, 1.8, 8.3), (1.6, 0.03, 0.03), "gen:metal:281#8a8a8a", shadows=False),
        box("Coat A", (5.5, 1.3, 8.3), (0.4, 1.0, 0.18), "gen:noise:282#3a3028"),
        box("Coat B", (6.2, 1.35, 8.28), (0.45, 0.9, 0.2), "gen:noise:283#2a3038"),
        box("Shelf", (5.9, 2.1, 8.35), (1.7, 0.03, 0.4), "gen:wood:284#6a5a48", collider=True),
        prop("Crate", (6.4, 0, 7.0), name="Shoe Box", scale=(0.45, 0.3, 0.35)),
    ]
    return room("Closet", x0, z0, x1, z1, H, HALL_BOARDS, WAINSCOT, CEILING, OPENINGS, extra=things)


def bedroom():
    x0, z0, x1, z1 = 7.0, 6.4, 10.0, 12.0
    things = [
        prop("Bed", (8.5, 0, 10.9), yaw=180),
        prop("Nightstand", (9.6, 0, 11.7), yaw=180),
        # Burnt down to nothing: the bedroom is dark but for a flashlight.
        prop("Candle", (9.6, 0.62, 11.7), name="Bedside Candle", overrides={"Candle/Glow": {"active": False},
                                                                             "Candle/Flame": {"active": False}}),
        prop("Wardrobe", (9.7, 0, 7.6), yaw=-90),
        prop("Window", (7.03, 1.6, 9.5), yaw=90, name="Window", scale=(0.8, 0.8, 1)),
    ]
    return room("Bedroom", x0, z0, x1, z1, H, CARPET, BLUE_GREY, CEILING, OPENINGS, extra=things)


def front_hall():
    x0, z0, x1, z1 = 10.2, 3.2, 13.0, 6.2
    things = [
        prop("Rug", (11.6, 0, 4.7), scale=(0.8, 1, 0.9), name="Mat", overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:291@2x1#4a3a28"}}}),
        box("Coat Rack", (10.5, 0.9, 5.9), (0.08, 1.8, 0.08), "gen:wood:292#3a2a1e", collider=True),
        box("Coat", (10.5, 1.3, 5.8), (0.4, 0.8, 0.2), "gen:noise:293#4a2a22"),
        prop("Sconce", (12.97, 1.9, 3.8), yaw=-90, name="Door Lamp", overrides=unpowered("Sconce")),
    ]
    return room("Front Hall", x0, z0, x1, z1, H, HALL_BOARDS, WAINSCOT, CEILING, OPENINGS, extra=things)


def outside():
    things = [
        box("Lawn", (20, -0.06, 4.7), (14, 0.1, 24), LAWN.material(14, 24), collider=True, tag="Dirt"),
        box("Porch", (14.0, -0.04, 4.7), (2.0, 0.08, 3.0), PORCH.material(2, 3), collider=True, tag="Concrete"),
        group("Porch Light", [], pos=(14.0, 2.4, 4.7), components=[
            {"type": "Light", "lightType": "Point", "color": [1.0, 0.75, 0.45], "intensity": 1.2, "range": 8.0}]),
        group("Moon", [], pos=(0, 20, 30), rot=(40, 230, 0), components=[
            {"type": "Light", "lightType": "Directional", "color": [0.45, 0.55, 0.8], "intensity": 0.15, "range": 10}]),
    ]
    return group("Outside", things)


def sounds():
    """Beds of sound and the house's own noises. The hallway's bed thickens
    while the player is in it: that is where the monster walks."""
    return group("Ambience", [
        ambience("Bed", "gen:drone", 0.14),
        ambience("Wind", "gen:wind", 0.16),
        ambience("Door Draught", "gen:wind", 0.5, pos=(13.5, 1.5, 4.7), spatial=1.0, min_d=2, max_d=10),
        ambience("Clock", "gen:clock_tick", 0.45, pos=(2.3, 1.5, -3.5), spatial=1.0, min_d=1, max_d=7),
        ambience("Kitchen Rain", "gen:rain", 0.3, pos=(-3.4, 1.65, 11.9), spatial=1.0, min_d=1.5, max_d=8),
        zone("Hallway Zone", (2.0, 1.35, 4.7), (16.0, 2.7, 3.0), "Ambience/Bed", "gen:drone", 0.42),
        zone("Kitchen Zone", (-2.6, 1.35, 9.2), (6.8, 2.7, 5.6), "Ambience/Wind", "gen:rain", 0.3),
    ])


def monsters_():
    """The monster walks round the dining table, out into the hallway and
    along it to the kitchen end and back, the whole length of the house in
    its view: a player in the hallway ducks into the bathroom or the linen
    closet, or runs for it."""
    route = [(8.6, 0, -2.6), (3.4, 0, -2.6), (3.4, 0, 1.6), (6.0, 0, 4.7), (-5.0, 0, 4.7), (11.2, 0, 4.7),
             (6.0, 0, 2.0)]
    points = [("Kitchen Door", (-3.0, 0, 4.7), 2.5), ("Bathroom Door", (2.8, 0, 4.7), 2.5),
              ("Front Hall", (11.6, 0, 4.7), 2.5)]
    return monsters((8.6, 0, 1.6), 180, route, points)


def exit_():
    """Out of the front door onto the porch: the way out of the level."""
    return group("Exit", [
        group("Way Out", [], pos=(14.2, 1.1, 4.7), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 2.2, 2.8]},
            # Level 4, the last: a first win raises "level" to 4 and unlocks nothing.
            {"type": "Enter", "sceneValue": 0, "levelValue": 4}]),
    ])


def puzzle():
    """The flashlight lies on the living room's coffee table, for the dark
    bedroom. The route: the bedroom door off the hallway opens with the key on the
    kitchen counter; the front door's key lies on the bed. The mains lever in
    the kitchen lights the lamp by the front door. Medicine and bananas wait in
    the dining room. The monster walks the hallway: a player crossing it
    hides in the linen closet or the bathroom, or runs."""
    return group("Puzzle", [
        {"template": "Dynamic/Lever Up Lock", "name": "Mains Lever", "position": [0.76, 1.45, 9.55],
         "rotation": [0, -90, 0], "overrides": {"Lever Up Lock/Handle Pivot": {"DynamicObject": {"InteractEvent": [
             {"target": "Front Hall/Door Lamp/Light", "operation": "SetActive", "argument": True}]}}}},
        {"template": "Pickups/Flashlight", "position": [-1.85, 0.47, -1.6], "rotation": [0, 200, 0]},
        key("Bedroom Key", BEDROOM_KEY, (-3.2, 0.93, 11.55), yaw=70),
        door("Bedroom Door", (8.5, 0, 6.3), 0, key_id=BEDROOM_KEY, leaf=LEAF),
        key("Front Door Key", FRONT_DOOR_KEY, (8.5, 0.63, 10.1), yaw=30),
        door("Front Door", (13.0, 0, 4.7), 90, key_id=FRONT_DOOR_KEY, leaf=LEAF),
        {"template": "Pickups/Medicine", "name": "Medicine", "position": [5.2, 0.8, -0.7]},
        {"template": "Pickups/Banana", "name": "Banana", "position": [6.75, 0.8, -0.5], "rotation": [0, 20, 0]},
        {"template": "Pickups/Banana", "name": "Banana 2", "position": [6.85, 0.8, -0.4], "rotation": [0, -35, 0]},
    ])


def write_all():
    rooms = {"Living Room": living_room, "Dining Room": dining_room, "Hallway": hallway, "Kitchen": kitchen,
             "Bathroom": bathroom, "Closet": closet, "Bedroom": bedroom, "Front Hall": front_hall,
             "Outside": outside}
    for name, make in rooms.items():
        write_json("interior/%s.json" % name, make())
    write_json("interior/Frames.json", group("Door Frames", frames(OPENINGS)))
    write_json("interior/Ambience.json", sounds())
    write_json("interior/Exit.json", exit_())
    write_json("interior/Monsters.json", monsters_())
    write_json("interior/Puzzle.json", puzzle())
    write_json("interior/GameManager.json", game_manager(KEYS))
