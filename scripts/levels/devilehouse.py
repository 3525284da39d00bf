"""The haunted house, "devilehouse": its rooms in assets/resources/devilehouse.

Plan (x east, z north, metres; the player starts in the foyer facing north):

                    porch  (exit, the garden gate beyond)
                 +---------+
    +------------+ back dr +
    |  bedroom   |         |
    | (suitcase) ] corridor|-----------+
    +------------+         [  study    |
                 |         | (drawer)  |
    +------------+-- arch -+-----------+--+
    |  library   |  foyer  |  dining room |
    | (bookshelf)]         [  (bananas)   |
    +------------+ front dr+--------------+
                   boarded
"""
from build import (Opening, Surface, ambience, box, door, door_width, frames, game_manager, group, key, monsters, prop,
                   room, write_json, zone)
import props

H = 3.2        # ceilings of the old house
H_CORR = 2.9
# The shared doors get a wider leaf here: a monster's navigation agent needs
# about 1.3 m of clear doorway to find its way through.
LEAF = 1.25
DOOR_W, DOOR_H = door_width(LEAF), 2.32   # the outer size of a door's frame

# The level's own items, after the common ones (IDs 9, 10, 11).
KEYS = [("Bookshelf Key", "A small brass key. It lay on top of a bookshelf in the library.", "icon:key_brass"),
        ("Suitcase Key", "A tiny iron key. It lay on the desk in the study.", "icon:key_iron"),
        ("Gate Key", "A heavy old key. It was packed in the suitcase.", "icon:key_iron")]
BOOKSHELF_KEY, SUITCASE_KEY, GATE_KEY = 9, 10, 11
CODE = 2580

# Floors, walls and ceilings.
OAK_FLOOR = Surface("wood", 101, "#7a5a40", 1.6, tag="Wood")
PARQUET = Surface("wood", 102, "#6a4a34", 1.2, tag="Wood")
BOARDS = Surface("wood", 103, "#5a4634", 1.8, tag="Wood")
STONE_FLOOR = Surface("tiles", 104, "#5a544c", 1.2, tag="Concrete")
WALLPAPER_RED = Surface("plaster", 111, "#7a3a32", 2.5)
WALLPAPER_GREEN = Surface("plaster", 112, "#4a5a40", 2.5)
WALLPAPER_OCHRE = Surface("plaster", 113, "#8a7650", 2.5)
PANEL_DARK = Surface("wood", 114, "#5a4230", 1.5)
STAINED = Surface("plaster", 115, "#7a7062", 2.0)
DAMP = Surface("plaster", 116, "#4a4a42", 2.0)
CEILING = Surface("plaster", 121, "#5a544a", 3.0)
PORCH_ROOF = Surface("wood", 122, "#2e241c", 1.5)
GARDEN = Surface("noise", 123, "#3a4630", 3.0, tag="Dirt")

OPENINGS = [
    Opening("z", -4.0, 0.0, 1.4, 2.5, frame="Front Door"),
    Opening("x", -3.1, 1.0, 1.6, 2.5, frame="Library Door"),
    Opening("x", 3.1, 1.0, 1.6, 2.5, frame="Dining Door"),
    Opening("z", 6.1, 0.0, 1.6, 2.6, frame="Arch"),
    # Doors from the shared templates bring their own frames.
    Opening("x", -1.6, 16.0, DOOR_W, DOOR_H),
    Opening("x", 1.6, 9.5, DOOR_W, DOOR_H),
    Opening("z", 20.1, 0.0, DOOR_W, DOOR_H),
]


def cobwebs(x0, z0, x1, z1, h):
    return [prop("Cobweb", (x0 + 0.05, h - 0.05, z0 + 0.05), yaw=45, name="Cobweb SW"),
            prop("Cobweb", (x1 - 0.05, h - 0.05, z1 - 0.05), yaw=225, name="Cobweb NE")]


def foyer():
    x0, z0, x1, z1 = -3.0, -4.0, 3.0, 6.0
    things = [
        prop("Rug", (0, 0, 0.8), scale=(1.3, 1, 2.4), name="Runner"),
        prop("Faulty Lamp", (0, H, 1.0), name="Chandelier"),
        prop("Clock", (2.8, 0, -2.6), yaw=-90),
        prop("Painting", (-2.97, 1.75, -2.0), yaw=90, name="Portrait"),
        prop("Painting", (2.97, 1.8, 3.6), yaw=-90, name="Landscape", scale=(1.4, 0.8, 1)),
        prop("Mirror", (-2.97, 1.6, 4.2), yaw=90),
        prop("Sideboard", (-2.75, 0, -0.4), yaw=90, name="Hall Table", scale=(0.7, 1, 0.8)),
        prop("Candle", (-2.7, 0.86, -0.7), name="Hall Candle"),
        prop("Chair", (2.6, 0, 1.8), yaw=-100, name="Hall Chair"),
        prop("Boards", (0, 0, -3.92), name="Front Door Boards"),
        box("Front Door Leaf", (0, 1.25, -4.08), (1.4, 2.5, 0.08), "gen:wood:131#3a2818", collider=True),
        prop("Crate", (-2.3, 0, -3.3), yaw=20, name="Trunk", scale=(1.1, 0.8, 0.9)),
    ] + cobwebs(x0, z0, x1, z1, H)
    return room("Foyer", x0, z0, x1, z1, H, PARQUET, WALLPAPER_RED, CEILING, OPENINGS, extra=things)


def library():
    x0, z0, x1, z1 = -11.0, -3.0, -3.2, 6.0
    things = [
        prop("Bookshelf", (-9.6, 0, -2.82), name="Bookshelf 1"),
        prop("Bookshelf", (-8.3, 0, -2.82), name="Bookshelf 2"),
        prop("Bookshelf", (-7.0, 0, -2.82), name="Bookshelf 3"),
        prop("Bookshelf", (-10.82, 0, 1.0), yaw=90, name="Bookshelf 4"),
        prop("Fireplace", (-6.6, 0, 5.75), yaw=180),
        prop("Armchair", (-7.5, 0, 3.6), yaw=160, name="Armchair L"),
        prop("Armchair", (-5.6, 0, 3.7), yaw=200, name="Armchair R"),
        prop("Rug", (-6.6, 0, 3.2), scale=(1.2, 1, 1.2), overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:141@3x2#2a3a4a"}}}),
        prop("Table", (-5.2, 0, -1.0), yaw=90, scale=(0.55, 1, 0.8), name="Reading Table"),
        prop("Candle", (-5.2, 0.76, -0.7), name="Reading Candle"),
        prop("Chair", (-5.9, 0, -1.1), yaw=80, name="Reading Chair"),
        prop("Window", (-10.97, 1.7, -0.6), yaw=90, name="Window South"),
        prop("Window", (-10.97, 1.7, 5.2), yaw=90, name="Window North", scale=(0.8, 1, 1)),
        prop("Painting", (-3.25, 1.8, 4.3), yaw=-90, name="Painting", scale=(0.9, 1.1, 1)),
        prop("Crate", (-4.0, 0, -2.4), yaw=35, name="Book Crate", scale=(0.8, 0.6, 0.8)),
    ] + cobwebs(x0, z0, x1, z1, H)
    return room("Library", x0, z0, x1, z1, H, OAK_FLOOR, {"n": PANEL_DARK, "s": PANEL_DARK, "e": WALLPAPER_GREEN,
                                                         "w": WALLPAPER_GREEN}, CEILING, OPENINGS, extra=things)


def dining_room():
    x0, z0, x1, z1 = 3.2, -3.0, 11.0, 6.0
    things = [
        prop("Rug", (7.1, 0, 1.5), scale=(1.5, 1, 1.6), name="Rug"),
        prop("Table", (7.1, 0, 1.5), yaw=90, scale=(1.25, 1, 1.1), name="Dining Table"),
        prop("Candelabra", (7.1, 0.76, 2.1)),
        prop("Plate", (7.1, 0.76, 0.9), name="Fruit Plate"),
        prop("Plate", (6.7, 0.76, 2.8), name="Plate A"),
        prop("Plate", (7.5, 0.76, 0.2), name="Plate B"),
    ]
    for i, z in enumerate((0.4, 1.5, 2.6)):
        things.append(prop("Chair", (6.35, 0, z), yaw=90, name="Chair W%d" % i))
        if i != 1:
            things.append(prop("Chair", (7.85, 0, z), yaw=-90, name="Chair E%d" % i))
    things += [
        box("Fallen Chair", (8.5, 0.22, 1.9), (0.44, 0.44, 0.9), "gen:wood:71#4a3222", rot=(0, 30, 90)),
        prop("Chair", (7.1, 0, 3.4), yaw=180, name="Chair N"),
        prop("Sideboard", (10.75, 0, 1.5), yaw=-90, scale=(1.2, 1, 1)),
        prop("Candle", (10.7, 0.86, 0.7), name="Sideboard Candle"),
        prop("Window", (10.97, 1.7, -1.4), yaw=-90, name="Window South"),
        prop("Window", (10.97, 1.7, 4.4), yaw=-90, name="Window North"),
        prop("Painting", (7.1, 1.9, 5.97), yaw=180, scale=(1.6, 1.0, 1), name="Feast"),
        prop("Hanging Lamp", (7.1, H, 1.5), name="Chandelier", overrides={
            "Hanging Lamp/Light": {"Light": {"intensity": 0.6, "range": 8.0}}}),
        prop("Wardrobe", (3.75, 0, 5.4), yaw=90, name="Dresser", scale=(0.9, 0.9, 1)),
    ] + cobwebs(x0, z0, x1, z1, H)
    return room("Dining Room", x0, z0, x1, z1, H, PARQUET, WALLPAPER_OCHRE, CEILING, OPENINGS, extra=things)


def corridor():
    x0, z0, x1, z1 = -1.5, 6.2, 1.5, 20.0
    things = [
        prop("Rug", (0, 0, 13.0), scale=(0.55, 1, 7.6), name="Runner", overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:151@1x6#4a1a18"}}}),
        prop("Faulty Lamp", (0, H_CORR, 9.0), name="Lamp South"),
        prop("Hanging Lamp", (0, H_CORR, 17.5), name="Lamp North", overrides={
            "Hanging Lamp/Light": {"Light": {"intensity": 0.9, "range": 8.0, "color": [0.8, 0.85, 1.0]}}}),
        prop("Painting", (-1.47, 1.7, 8.5), yaw=90, name="Portrait A", scale=(0.8, 1.0, 1)),
        prop("Painting", (-1.47, 1.7, 12.5), yaw=90, name="Portrait B", scale=(0.8, 1.0, 1)),
        prop("Painting", (1.47, 1.7, 14.0), yaw=-90, name="Portrait C", scale=(0.8, 1.0, 1)),
        prop("Painting", (1.47, 1.7, 18.0), yaw=-90, name="Portrait D", scale=(0.8, 1.0, 1)),
        prop("Sconce", (1.47, 1.8, 16.0), yaw=-90, name="Sconce"),
        prop("Nightstand", (-1.25, 0, 19.3), yaw=90, name="Side Table"),
        prop("Candle", (-1.25, 0.62, 19.3), name="Side Candle"),
        prop("Cobweb", (1.45, H_CORR - 0.05, 19.95), yaw=225, name="Cobweb"),
    ]
    return room("Corridor", x0, z0, x1, z1, H_CORR, BOARDS, {"n": STAINED, "s": STAINED, "e": WALLPAPER_RED,
                                                          "w": WALLPAPER_RED}, CEILING, OPENINGS, extra=things)


def bedroom():
    x0, z0, x1, z1 = -10.0, 12.0, -1.7, 20.0
    things = [
        prop("Bed", (-8.9, 0, 16.0), yaw=90),
        prop("Nightstand", (-9.7, 0, 14.5), yaw=90, name="Nightstand S"),
        prop("Nightstand", (-9.7, 0, 17.5), yaw=90, name="Nightstand N"),
        prop("Candle", (-9.7, 0.62, 17.5), name="Bedside Candle"),
        prop("Wardrobe", (-4.2, 0, 19.68), yaw=180),
        prop("Window", (-7.0, 1.7, 12.03), name="Window"),
        prop("Mirror", (-1.73, 1.6, 13.6), yaw=-90),
        prop("Rug", (-6.0, 0, 16.0), scale=(1.0, 1, 1.2), overrides={"Rug/Weave": {"MeshRenderer": {
            "material": "gen:noise:161@3x2#3a2a3a"}}}),
        prop("Armchair", (-3.0, 0, 13.0), yaw=-30, name="Armchair", overrides={}),
        prop("Painting", (-6.5, 1.9, 19.97), yaw=180, name="Painting"),
        prop("Crate", (-2.4, 0, 19.3), yaw=10, name="Hat Box", scale=(0.6, 0.5, 0.6)),
        prop("Hanging Lamp", (-6.0, H, 16.0), name="Lamp", overrides={
            "Hanging Lamp/Light": {"Light": {"intensity": 0.5, "range": 7.0}}}),
    ] + cobwebs(x0, z0, x1, z1, H)
    return room("Bedroom", x0, z0, x1, z1, H, OAK_FLOOR, WALLPAPER_GREEN, CEILING, OPENINGS, extra=things)


def study():
    x0, z0, x1, z1 = 1.7, 6.2, 9.0, 13.0
    things = [
        prop("Desk", (8.55, 0, 9.6), yaw=-90),
        prop("Chair", (7.9, 0, 10.6), yaw=60, name="Desk Chair"),
        # Its bulb has gone: the study is read by flashlight.
        prop("Desk Lamp", (8.65, 0.785, 10.2), yaw=-90, overrides={"Desk Lamp/Light": {"active": False}}),
        prop("Bookshelf", (5.0, 0, 12.82), yaw=180, name="Bookshelf"),
        prop("Bookshelf", (6.3, 0, 12.82), yaw=180, name="Bookshelf 2"),
        prop("Window", (8.97, 1.7, 7.4), yaw=-90, name="Window"),
        prop("Crate", (2.5, 0, 12.2), yaw=15),
        prop("Crate", (3.2, 0, 12.3), yaw=-10, name="Crate 2", scale=(0.8, 0.8, 0.8)),
        prop("Crate", (2.7, 0.7, 12.25), yaw=40, name="Crate 3", scale=(0.6, 0.6, 0.6)),
        prop("Barrel", (8.3, 0, 12.3)),
        prop("Painting", (5.4, 1.8, 6.23), name="Map", scale=(1.6, 0.9, 1), overrides={
            "Painting/Canvas": {"MeshRenderer": {"material": "gen:noise:171#7a6a4a"}}}),
    ] + cobwebs(x0, z0, x1, z1, H)
    return room("Study", x0, z0, x1, z1, H, BOARDS, PANEL_DARK, CEILING, OPENINGS, extra=things)


def porch():
    x0, z0, x1, z1 = -2.5, 20.2, 2.5, 24.0
    things = [
        box("Garden", (0, -0.06, 30.0), (40, 0.1, 12), GARDEN.material(40, 12), collider=True, tag="Dirt"),
        box("Step", (0, -0.08, 24.35), (3.0, 0.16, 0.6), "gen:concrete:181#4a4640", collider=True, tag="Concrete"),
        prop("Barrel", (-2.0, 0, 21.0), name="Rain Barrel"),
        prop("Crate", (2.0, 0, 20.9), yaw=12, name="Crate"),
    ]
    for i, x in enumerate((-2.45, 2.45)):
        things.append(box("Post %d" % i, (x, H_CORR / 2, 23.9), (0.14, H_CORR, 0.14), "gen:wood:182#3a2e22", collider=True))
    for i in range(9):
        x = -8 + i * 2
        if abs(x) < 1.5:
            continue
        things.append(box("Fence %d" % i, (x, 0.6, 34.0), (1.9, 1.2, 0.06), "gen:wood:%d#3a342a" % (183 + i % 3),
                          collider=True))
    for side in (-1, 1):
        things.append(box("Side Fence %d" % (side + 1), (side * 9.0, 0.6, 29.0), (0.06, 1.2, 10.0),
                          "gen:wood:184#3a342a", collider=True))
        things.append(box("Back Fence %d" % (side + 1), (side * 5.75, 0.6, 24.0), (6.5, 1.2, 0.06),
                          "gen:wood:185#3a342a", collider=True))
    things += [
        group("Gate Lantern", [box("Lantern", (0, 0, 0), (0.16, 0.24, 0.16), "Props/Bulb", shadows=False)],
              pos=(0, 2.48, 34.0), components=[{"type": "Light", "lightType": "Point", "color": [1.0, 0.7, 0.4],
                                                   "intensity": 1.6, "range": 9.0}]),
        group("Moon", [], pos=(0, 20, 40), rot=(35, 200, 0), components=[
            {"type": "Light", "lightType": "Directional", "color": [0.45, 0.55, 0.8], "intensity": 0.45,
             "range": 10}]),
    ]
    return room("Porch", x0, z0, x1, z1, H_CORR, BOARDS, STAINED, PORCH_ROOF, OPENINGS, sides="sew", extra=things)


def sounds():
    """The house's beds and the sounds of its places. Each ambience zone fades
    a bed of its own: two zones on one source would fight over its volume."""
    return group("Ambience", [
        ambience("Bed", "gen:drone", 0.16),
        ambience("Wind", "gen:wind", 0.2),
        ambience("Hearth", "gen:fire", 0.7, pos=(-6.6, 0.5, 5.4), spatial=1.0, min_d=1.5, max_d=9),
        ambience("Clock", "gen:clock_tick", 0.45, pos=(2.8, 1.6, -2.6), spatial=1.0, min_d=1, max_d=7),
        ambience("Library Rain", "gen:rain", 0.35, pos=(-10.8, 1.7, 2.3), spatial=1.0, min_d=2, max_d=10),
        ambience("Garden Wind", "gen:wind", 0.6, pos=(0, 1.5, 27), spatial=1.0, min_d=3, max_d=14),
        zone("Bedroom Zone", (-5.85, 1.6, 16.0), (8.3, 3.2, 8.0), "Ambience/Bed", "gen:rain", 0.4),
        zone("Garden Zone", (0, 1.5, 29.0), (18.0, 3.0, 10.0), "Ambience/Wind", "gen:wind", 0.55),
    ])


def scares():
    """Halfway down the corridor something stands at its far end, then is gone."""
    return group("Scares", [
        {"template": "Interaction/Jumpscare", "name": "Corridor Scare", "position": [0, 0.05, 11.5],
         "overrides": {"Jumpscare/Figure": {"position": [0, 0, 6.5]}}},
    ])


def puzzle():
    """The flashlight lies on the hall table by the front door, for the dark
    study. The chain: the key on the library's west bookshelf opens the bedroom;
    the suitcase there is locked, its key lies on the desk in the study behind
    a door that is dragged open; the suitcase holds the garden gate's key. The
    back door has a keypad whose code is on a note by the bananas on the
    dining table."""
    note = ("后门装了密码锁，密码是 %d。别回头，一直走到花园的铁门。" % CODE)
    return group("Puzzle", [
        {"template": "Pickups/Flashlight", "position": [-2.72, 0.9, 0.1], "rotation": [0, 110, 0]},
        key("Bookshelf Key", BOOKSHELF_KEY, (-10.78, 1.86, 1.0), yaw=90),
        door("Bedroom Door", (-1.6, 0, 16.0), -90, key_id=BOOKSHELF_KEY, leaf=LEAF),
        prop("Suitcase", (-4.3, 0, 16.0), yaw=90, overrides={"Suitcase/Lid": {"DynamicObject": {"keyID": SUITCASE_KEY}}}),
        door("Study Door", (1.6, 0, 9.5), 90, template="Dynamic/Hinged Door", leaf=LEAF),
        key("Suitcase Key", SUITCASE_KEY, (8.3, 0.8, 9.35), yaw=20),
        key("Gate Key", GATE_KEY, (-4.3, 0.5, 16.0), yaw=80),
        door("Back Door", (0, 0, 20.1), 0, key_id=-1, leaf=LEAF,
             locked_text="The back door is locked. There is a keypad beside it."),
        {"template": "Interaction/Keypad", "name": "Back Door Keypad", "position": [1.1, 1.75, 19.99],
         "overrides": {"Keypad": {"Keypad": {"AccessCode": CODE, "OnAccessGranted": [
             {"target": "Puzzle/Back Door/Pivot", "component": "DynamicObject", "operation": "UnlockDoor"}]}}}},
        {"template": "Interaction/Paper", "name": "Code Note", "position": [7.45, 0.775, 1.2], "rotation": [0, -15, 0],
         "overrides": {"Paper": {"ExamineItem": {"PaperReadTexts": note}}}},
        {"template": "Pickups/Banana", "name": "Banana", "position": [7.05, 0.8, 0.85], "rotation": [0, 20, 0]},
        {"template": "Pickups/Banana", "name": "Banana 2", "position": [7.15, 0.8, 0.97], "rotation": [0, -35, 0]},
        door("Garden Gate", (0, 0, 34.0), 0, key_id=GATE_KEY, locked_text="The garden gate is locked.",
             leaf=1.74),
    ])


def monsters_():
    """The garden is the monster's: it walks along the fences, round and
    round, and a player on the porch sees it through the gap in the back
    fence before he has to cross the garden to the gate."""
    route = [(-6.8, 0, 32.6), (6.8, 0, 32.6), (7.4, 0, 26.2), (-7.4, 0, 26.2)]
    points = [("Gate", (0, 0, 32.0), 3.0), ("Porch", (0, 0, 22.5), 2.5), ("Corridor", (0, 0, 16.0), 2.5)]
    return monsters((7.4, 0, 26.2), -90, route, points)


def exit_():
    """Past the garden gate: the way out of the level."""
    return group("Exit", [
        group("Way Out", [], pos=(0, 1.1, 35.2), components=[
            {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.2, 1.2]},
            # Level 2: a first win raises "level" to 3 and opens level 3.
            {"type": "Enter", "sceneValue": 3, "levelValue": 3}]),
    ])


def write_all():
    rooms = {"Foyer": foyer, "Library": library, "Dining Room": dining_room, "Corridor": corridor,
             "Bedroom": bedroom, "Study": study, "Porch": porch}
    for name, make in rooms.items():
        write_json("devilehouse/%s.json" % name, make())
    write_json("devilehouse/Frames.json", group("Door Frames", frames(OPENINGS)))
    write_json("devilehouse/Ambience.json", sounds())
    write_json("devilehouse/Scares.json", scares())
    write_json("devilehouse/Exit.json", exit_())
    write_json("devilehouse/Monsters.json", monsters_())
    write_json("devilehouse/Puzzle.json", puzzle())
    write_json("devilehouse/GameManager.json", game_manager(KEYS))
