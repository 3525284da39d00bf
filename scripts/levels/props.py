"""Furniture, lamps and fittings every level can place: assets/resources/Props.

Each prop stands on its origin on the floor and faces +Z (its front, the
side a player uses, looks along +Z): a prop against a north wall is turned
180 degrees, against a west wall 90, against an east wall -90. What a player
bumps into carries a box collider on the prop's root, kept behind the
surfaces things lie on, so that an item on a shelf or a table is hit by the
interaction ray before the furniture is.
"""
import random

from build import ball, box, cyl, flicker, group, light, r, solid, write_json

DARK_WOOD = "gen:wood:71#4a3222"
OAK = "gen:wood:72#7a5a3a"
WORN_WOOD = "gen:wood:73#5c4a38"
PAINTED = "gen:wood:74#7a7466"
BRASS = "gen:metal:75#b08a40"
IRON = "gen:metal:76#3a3a3c"
RUST = "gen:rust:77"
VELVET = "gen:noise:78#5a1418"
LINEN = "gen:noise:79#b8ae98"
STONE = "gen:concrete:80#6a645a"
SOOT = "gen:concrete:81#1a1614"
WAX = "gen:noise:82#e0d6b8"
PAPER = "gen:noise:83#c8bc9c"
CHROME = "gen:metal:84#a8acb0"
ENAMEL = "gen:noise:85#d8d4c8"
GLASS_DARK = "gen:noise:86#101418"

BOOK_COLOURS = ["#5a1a14", "#1a2e4a", "#2a4020", "#6a5a30", "#3a2030", "#4a3a2a", "#202020", "#70502a", "#2a3a3a"]


def bookshelf():
    rnd = random.Random(5)
    w, h, d = 1.2, 2.2, 0.36
    kids = [box("Side L", (-w / 2 + 0.02, h / 2, 0), (0.04, h, d), DARK_WOOD),
            box("Side R", (w / 2 - 0.02, h / 2, 0), (0.04, h, d), DARK_WOOD),
            box("Back", (0, h / 2, -d / 2 + 0.01), (w, h, 0.02), WORN_WOOD),
            box("Top", (0, h - 0.02, 0.01), (w + 0.06, 0.04, d + 0.04), DARK_WOOD)]
    for i in range(5):
        y = 0.05 + i * 0.44
        kids.append(box("Shelf %d" % i, (0, y, 0), (w - 0.08, 0.03, d - 0.02), DARK_WOOD))
        if i == 4:
            continue
        x = -w / 2 + 0.06
        n = 0
        while x < w / 2 - 0.12:
            if rnd.random() < 0.12:          # a gap, now and then a leaning book
                x += rnd.uniform(0.06, 0.16)
                continue
            bw = rnd.uniform(0.03, 0.07)
            bh = rnd.uniform(0.22, 0.36)
            bd = rnd.uniform(0.2, 0.28)
            tint = rnd.choice(BOOK_COLOURS)
            kids.append(box("Book %d %d" % (i, n), (x + bw / 2, y + 0.015 + bh / 2, -d / 2 + 0.03 + bd / 2),
                            (bw, bh, bd), "gen:noise:%d#%s" % (90 + n % 4, tint.lstrip("#")), shadows=False))
            x += bw + 0.004
            n += 1
    return group("Bookshelf", kids, components=[solid((w, h, 0.14), (0, h / 2, -d / 2 + 0.07))])


def shelf_tops():
    """Heights of the bookshelf's shelf surfaces, for placing things on them."""
    return [r(0.05 + i * 0.44 + 0.015) for i in range(5)]


def table(length=2.2, width=1.0, top=OAK, legs=DARK_WOOD, name="Table"):
    h = 0.76
    kids = [box("Top", (0, h - 0.03, 0), (length, 0.06, width), top),
            box("Apron", (0, h - 0.12, 0), (length - 0.16, 0.12, width - 0.16), legs)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(box("Leg %d" % i, (sx * (length / 2 - 0.08), (h - 0.06) / 2, sz * (width / 2 - 0.08)),
                        (0.07, h - 0.06, 0.07), legs))
    return group(name, kids, components=[solid((length, h, width), (0, h / 2, 0))])


def chair():
    kids = [box("Seat", (0, 0.45, 0), (0.44, 0.05, 0.44), DARK_WOOD),
            box("Cushion", (0, 0.485, 0.01), (0.38, 0.03, 0.38), VELVET),
            box("Back", (0, 0.8, -0.2), (0.42, 0.5, 0.04), DARK_WOOD),
            box("Rail", (0, 1.06, -0.2), (0.46, 0.05, 0.05), DARK_WOOD)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(box("Leg %d" % i, (sx * 0.19, 0.22, sz * 0.19), (0.04, 0.44, 0.04), DARK_WOOD))
    return group("Chair", kids, components=[solid((0.44, 0.5, 0.44), (0, 0.25, 0))])


def armchair(fabric=VELVET):
    kids = [box("Base", (0, 0.22, 0), (0.85, 0.3, 0.8), fabric),
            box("Seat", (0, 0.42, 0.05), (0.62, 0.12, 0.66), fabric),
            box("Back", (0, 0.75, -0.33), (0.85, 0.8, 0.16), fabric),
            box("Arm L", (-0.36, 0.55, 0.02), (0.14, 0.3, 0.76), fabric),
            box("Arm R", (0.36, 0.55, 0.02), (0.14, 0.3, 0.76), fabric)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(cyl("Foot %d" % i, (sx * 0.36, 0.035, sz * 0.33), (0.06, 0.07, 0.06), DARK_WOOD))
    return group("Armchair", kids, components=[solid((0.85, 0.9, 0.8), (0, 0.45, 0))])


def sofa(fabric="gen:noise:87#4a4a3a"):
    kids = [box("Base", (0, 0.22, 0), (2.0, 0.3, 0.85), fabric),
            box("Seat L", (-0.45, 0.43, 0.05), (0.88, 0.12, 0.68), fabric),
            box("Seat R", (0.45, 0.43, 0.05), (0.88, 0.12, 0.68), fabric),
            box("Back", (0, 0.72, -0.35), (2.0, 0.72, 0.16), fabric),
            box("Arm L", (-0.93, 0.52, 0.02), (0.16, 0.3, 0.8), fabric),
            box("Arm R", (0.93, 0.52, 0.02), (0.16, 0.3, 0.8), fabric),
            box("Throw", (0.55, 0.5, 0.0), (0.6, 0.02, 0.5), "gen:noise:88#6a3020", rot=(0, 12, 0))]
    return group("Sofa", kids, components=[solid((2.0, 0.85, 0.85), (0, 0.42, 0))])


def bed():
    kids = [box("Frame", (0, 0.2, 0), (1.5, 0.25, 2.1), DARK_WOOD),
            box("Mattress", (0, 0.42, 0.02), (1.4, 0.2, 2.0), LINEN),
            box("Blanket", (0, 0.54, 0.25), (1.46, 0.06, 1.5), "gen:noise:89#5a2a2a"),
            box("Pillow", (0, 0.58, -0.8), (1.0, 0.12, 0.34), LINEN),
            box("Headboard", (0, 0.7, -1.07), (1.56, 1.1, 0.07), DARK_WOOD),
            box("Footboard", (0, 0.45, 1.07), (1.56, 0.55, 0.06), DARK_WOOD)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(cyl("Post %d" % i, (sx * 0.76, 0.6, sz * 1.06), (0.08, 1.2, 0.08), DARK_WOOD))
    return group("Bed", kids, components=[solid((1.5, 0.6, 2.1), (0, 0.3, 0))])


def wardrobe(wood=DARK_WOOD):
    kids = [box("Body", (0, 1.0, 0), (1.1, 2.0, 0.55), wood),
            box("Crown", (0, 2.04, 0.0), (1.2, 0.08, 0.62), wood),
            box("Plinth", (0, 0.05, 0.0), (1.16, 0.1, 0.6), wood),
            box("Door L", (-0.275, 1.05, 0.285), (0.52, 1.8, 0.03), WORN_WOOD),
            box("Door R", (0.275, 1.05, 0.285), (0.52, 1.8, 0.03), WORN_WOOD),
            ball("Knob L", (-0.05, 1.05, 0.31), (0.04, 0.04, 0.04), BRASS, shadows=False),
            ball("Knob R", (0.05, 1.05, 0.31), (0.04, 0.04, 0.04), BRASS, shadows=False)]
    return group("Wardrobe", kids, components=[solid((1.1, 2.1, 0.55), (0, 1.05, 0))])


def sideboard(length=1.6):
    kids = [box("Body", (0, 0.42, 0), (length, 0.8, 0.45), DARK_WOOD),
            box("Top", (0, 0.84, 0.0), (length + 0.06, 0.04, 0.5), OAK)]
    n = 3
    for i in range(n):
        x = -length / 2 + length * (i + 0.5) / n
        kids.append(box("Drawer %d" % i, (x, 0.66, 0.228), (length / n - 0.05, 0.18, 0.02), WORN_WOOD))
        kids.append(box("Door %d" % i, (x, 0.3, 0.228), (length / n - 0.05, 0.42, 0.02), WORN_WOOD))
        kids.append(ball("Pull %d" % i, (x, 0.66, 0.245), (0.035, 0.035, 0.035), BRASS, shadows=False))
    return group("Sideboard", kids, components=[solid((length, 0.86, 0.45), (0, 0.43, 0))])


def desk():
    kids = [box("Top", (0, 0.76, 0), (1.4, 0.05, 0.7), OAK),
            box("Pedestal", (0.45, 0.37, 0), (0.46, 0.74, 0.66), DARK_WOOD),
            box("Leg L", (-0.64, 0.37, -0.28), (0.06, 0.74, 0.06), DARK_WOOD),
            box("Leg L2", (-0.64, 0.37, 0.28), (0.06, 0.74, 0.06), DARK_WOOD),
            box("Modesty", (-0.1, 0.5, -0.32), (1.0, 0.45, 0.02), DARK_WOOD)]
    return group("Desk", kids, components=[solid((1.4, 0.78, 0.7), (0, 0.39, 0))])


def nightstand():
    kids = [box("Body", (0, 0.3, 0), (0.45, 0.56, 0.4), DARK_WOOD),
            box("Top", (0, 0.6, 0), (0.5, 0.04, 0.44), OAK),
            box("Drawer", (0, 0.45, 0.2), (0.38, 0.14, 0.02), WORN_WOOD),
            ball("Pull", (0, 0.45, 0.215), (0.03, 0.03, 0.03), BRASS, shadows=False)]
    return group("Nightstand", kids, components=[solid((0.45, 0.62, 0.4), (0, 0.31, 0))])


def fireplace():
    kids = [box("Hearth", (0, 0.04, 0.25), (1.9, 0.08, 0.6), STONE),
            box("Pier L", (-0.75, 0.6, 0), (0.4, 1.2, 0.5), STONE),
            box("Pier R", (0.75, 0.6, 0), (0.4, 1.2, 0.5), STONE),
            box("Lintel", (0, 1.08, 0), (1.1, 0.24, 0.5), STONE),
            box("Mantel", (0, 1.24, 0.04), (2.0, 0.08, 0.62), DARK_WOOD),
            box("Chimney", (0, 2.2, -0.05), (1.5, 1.9, 0.4), STONE),
            box("Firebox", (0, 0.5, -0.2), (1.1, 1.0, 0.1), SOOT),
            box("Log A", (0, 0.15, -0.02), (0.7, 0.12, 0.12), "gen:wood:63#2a1a10", rot=(0, 8, 0)),
            box("Log B", (0.05, 0.25, 0.0), (0.6, 0.1, 0.1), "gen:wood:64#2a1a10", rot=(0, -14, 20)),
            box("Embers", (0, 0.1, 0.0), (0.6, 0.04, 0.3), "Props/Embers", shadows=False),
            group("Fire Light", [], pos=(0, 0.45, 0.35),
                  components=[light("Point", (1.0, 0.45, 0.15), 2.4, 11.0), flicker("Props/FireFlicker")])]
    return group("Fireplace", kids, components=[solid((1.9, 1.3, 0.5), (0, 0.65, 0))])


def candle(height=0.18, lit=True):
    kids = [cyl("Wax", (0, height / 2, 0), (0.05, height, 0.05), WAX),
            cyl("Dish", (0, 0.01, 0), (0.12, 0.02, 0.12), BRASS)]
    if lit:
        kids.append(ball("Flame", (0, height + 0.03, 0), (0.022, 0.05, 0.022), "Props/Flame", shadows=False))
        kids.append(group("Glow", [], pos=(0, height + 0.08, 0),
                          components=[light("Point", (1.0, 0.62, 0.3), 1.0, 5.5), flicker("Props/CandleFlicker")]))
    return group("Candle", kids)


def candelabra():
    kids = [cyl("Foot", (0, 0.015, 0), (0.16, 0.03, 0.16), BRASS),
            cyl("Stem", (0, 0.18, 0), (0.03, 0.34, 0.03), BRASS),
            box("Arms", (0, 0.34, 0), (0.3, 0.02, 0.02), BRASS)]
    for i, x in enumerate((-0.14, 0.0, 0.14)):
        y = 0.35 if x else 0.37
        kids.append(cyl("Wax %d" % i, (x, y + 0.08, 0), (0.03, 0.16, 0.03), WAX))
        kids.append(ball("Flame %d" % i, (x, y + 0.185, 0), (0.018, 0.04, 0.018), "Props/Flame", shadows=False))
    kids.append(group("Glow", [], pos=(0, 0.62, 0),
                      components=[light("Point", (1.0, 0.6, 0.28), 1.0, 7.5), flicker("Props/CandleFlicker")]))
    return group("Candelabra", kids)


def hanging_lamp(drop=0.6, clip=None, intensity=2.0, rng=11.0, colour=(1.0, 0.74, 0.45)):
    """Hangs from the point it stands on (put it at the ceiling)."""
    comps = [light("Point", colour, intensity, rng)]
    if clip:
        comps.append(flicker(clip))
    kids = [cyl("Cord", (0, -drop / 2, 0), (0.015, drop, 0.015), "gen:black", shadows=False),
            cyl("Shade", (0, -drop - 0.06, 0), (0.34, 0.14, 0.34), "Props/LampShade", shadows=False),
            ball("Bulb", (0, -drop - 0.14, 0), (0.1, 0.1, 0.1), "Props/Bulb", shadows=False),
            group("Light", [], pos=(0, -drop - 0.2, 0), components=comps)]
    return group("Hanging Lamp", kids)


def sconce(clip=None, intensity=1.0, colour=(1.0, 0.7, 0.42)):
    """A wall light: its back on the wall, at the height it stands."""
    comps = [light("Point", colour, intensity, 7.0)]
    if clip:
        comps.append(flicker(clip))
    kids = [box("Plate", (0, 0, 0.01), (0.12, 0.2, 0.02), BRASS, shadows=False),
            box("Arm", (0, 0.02, 0.08), (0.03, 0.03, 0.14), BRASS, shadows=False),
            cyl("Cup", (0, 0.06, 0.15), (0.08, 0.05, 0.08), BRASS, shadows=False),
            ball("Bulb", (0, 0.12, 0.15), (0.07, 0.09, 0.07), "Props/Bulb", shadows=False),
            group("Light", [], pos=(0, 0.15, 0.25), components=comps)]
    return group("Sconce", kids)


def window(width=1.1, height=1.4, moon=3.5):
    """A tall window on the wall behind it (its back at z = 0), night outside;
    the moon throws a cold cone into the room from just outside."""
    t = 0.06
    kids = [box("Pane", (0, 0, 0.0), (width, height, 0.02), "Props/NightPane", shadows=False),
            box("Frame T", (0, height / 2, 0.04), (width + 2 * t, t, 0.08), PAINTED),
            box("Frame B", (0, -height / 2, 0.06), (width + 2 * t, t, 0.14), PAINTED),
            box("Frame L", (-width / 2, 0, 0.04), (t, height, 0.08), PAINTED),
            box("Frame R", (width / 2, 0, 0.04), (t, height, 0.08), PAINTED),
            box("Mullion", (0, 0, 0.03), (0.03, height, 0.04), PAINTED),
            box("Transom", (0, height * 0.15, 0.03), (width, 0.03, 0.04), PAINTED),
            box("Curtain L", (-width / 2 - 0.18, -0.1, 0.12), (0.3, height + 0.6, 0.05), "gen:noise:65#3a1416"),
            box("Curtain R", (width / 2 + 0.18, -0.1, 0.12), (0.3, height + 0.6, 0.05), "gen:noise:65#3a1416"),
            box("Rail", (0, height / 2 + 0.22, 0.14), (width + 0.9, 0.03, 0.03), BRASS, shadows=False)]
    if moon > 0:
        kids.append(group("Moonlight", [], pos=(0, height / 2 + 0.1, 0.2), rot=(40, 0, 0),
                          components=[light("Spot", (0.55, 0.66, 1.0), moon, 12.0, spotAngle=62, shadows="Soft",
                                            shadowStrength=0.8)]))
    return group("Window", kids)


def painting(width=0.7, height=0.9, seed=66, tint="#3a2a20"):
    """On the wall behind it, centred at the height it stands."""
    kids = [box("Frame", (0, 0, 0.02), (width + 0.1, height + 0.1, 0.04), "gen:metal:67#7a6028"),
            box("Canvas", (0, 0, 0.045), (width, height, 0.01), "gen:noise:%d#%s" % (seed, tint.lstrip("#")),
                shadows=False)]
    return group("Painting", kids)


def mirror():
    kids = [box("Frame", (0, 0, 0.02), (0.6, 1.0, 0.04), "gen:metal:67#7a6028"),
            box("Glass", (0, 0, 0.045), (0.5, 0.9, 0.01), "Props/Mirror", shadows=False)]
    return group("Mirror", kids)


def rug(width=2.4, depth=1.6, tint="#5a2420", seed=68):
    return group("Rug", [box("Weave", (0, 0.005, 0), (width, 0.01, depth), "gen:noise:%d@3x2#%s" % (seed, tint.lstrip("#")),
                             shadows=False, collider=True, tag="Carpet"),
                         box("Border", (0, 0.004, 0), (width + 0.12, 0.008, depth + 0.12), "gen:noise:69#2a1a14",
                             shadows=False)])


def clock():
    kids = [box("Case", (0, 1.0, 0), (0.5, 2.0, 0.32), DARK_WOOD),
            box("Hood", (0, 2.1, 0), (0.58, 0.22, 0.38), DARK_WOOD),
            cyl("Face", (0, 1.7, 0.165), (0.34, 0.02, 0.34), "gen:noise:70#d8cca8", rot=(90, 0, 0), shadows=False),
            box("Hand H", (0.0, 1.74, 0.18), (0.015, 0.09, 0.01), "gen:black", shadows=False),
            box("Hand M", (0.05, 1.7, 0.18), (0.12, 0.012, 0.01), "gen:black", shadows=False, rot=(0, 0, -20)),
            box("Window", (0, 0.95, 0.162), (0.28, 0.8, 0.01), GLASS_DARK, shadows=False),
            cyl("Pendulum", (0.03, 0.8, 0.15), (0.12, 0.02, 0.12), BRASS, rot=(90, 0, 0), shadows=False)]
    return group("Clock", kids, components=[solid((0.5, 2.2, 0.32), (0, 1.1, 0))])


def crate(size=0.7, wood=WORN_WOOD):
    s = size
    kids = [box("Box", (0, s / 2, 0), (s, s, s), wood)]
    for i, y in enumerate((0.12 * s, 0.88 * s)):
        kids.append(box("Band %d" % i, (0, y, 0), (s + 0.02, 0.06 * s, s + 0.02), "gen:wood:60#3a2a1a"))
    return group("Crate", kids, components=[solid((s, s, s), (0, s / 2, 0))])


def barrel():
    kids = [cyl("Staves", (0, 0.45, 0), (0.6, 0.9, 0.6), "gen:wood:59#5a4028"),
            cyl("Hoop T", (0, 0.78, 0), (0.62, 0.05, 0.62), RUST),
            cyl("Hoop B", (0, 0.12, 0), (0.62, 0.05, 0.62), RUST),
            cyl("Lid", (0, 0.9, 0), (0.56, 0.02, 0.56), "gen:wood:58#4a3420")]
    return group("Barrel", kids, components=[solid((0.6, 0.92, 0.6), (0, 0.46, 0))])


def boards(width=1.4, height=2.2):
    """Planks nailed across a doorway (stand it in the opening)."""
    rnd = random.Random(9)
    kids = []
    for i in range(5):
        y = 0.35 + i * (height - 0.5) / 4
        tilt = rnd.uniform(-14, 14)
        kids.append(box("Plank %d" % i, (rnd.uniform(-0.05, 0.05), y, 0.0), (width + 0.3, 0.16, 0.04),
                        "gen:wood:%d#6a5038" % (50 + i), rot=(0, 0, tilt)))
    return group("Boards", kids, components=[solid((width, height, 0.1), (0, height / 2, 0))])


def counter(length=2.0):
    kids = [box("Cabinets", (0, 0.43, 0), (length, 0.86, 0.6), PAINTED),
            box("Worktop", (0, 0.88, 0.02), (length + 0.04, 0.04, 0.64), "gen:concrete:57#8a8478"),
            box("Kick", (0, 0.05, 0.27), (length, 0.1, 0.04), "gen:black", shadows=False)]
    n = max(1, int(length / 0.5))
    for i in range(n):
        x = -length / 2 + length * (i + 0.5) / n
        kids.append(box("Front %d" % i, (x, 0.45, 0.305), (length / n - 0.03, 0.7, 0.015), "gen:wood:56#8a8270"))
        kids.append(box("Handle %d" % i, (x, 0.74, 0.32), (0.12, 0.015, 0.015), CHROME, shadows=False))
    return group("Counter", kids, components=[solid((length, 0.9, 0.6), (0, 0.45, 0))])


def sink_counter():
    c = counter(1.2)
    c["name"] = "Sink"
    c["children"] += [box("Basin", (0, 0.86, 0.05), (0.6, 0.06, 0.42), CHROME, shadows=False),
                      cyl("Tap", (0, 1.0, -0.2), (0.03, 0.24, 0.03), CHROME, shadows=False),
                      box("Spout", (0, 1.1, -0.13), (0.025, 0.025, 0.16), CHROME, shadows=False)]
    return c


def stove():
    kids = [box("Body", (0, 0.45, 0), (0.7, 0.9, 0.62), ENAMEL),
            box("Oven Door", (0, 0.4, 0.315), (0.56, 0.46, 0.015), "gen:noise:55#202020"),
            box("Hob", (0, 0.91, 0), (0.7, 0.02, 0.62), "gen:black")]
    for i, (x, z) in enumerate(((-0.17, -0.14), (0.17, -0.14), (-0.17, 0.14), (0.17, 0.14))):
        kids.append(cyl("Ring %d" % i, (x, 0.925, z), (0.18, 0.01, 0.18), IRON, shadows=False))
    return group("Stove", kids, components=[solid((0.7, 0.92, 0.62), (0, 0.46, 0))])


def fridge():
    kids = [box("Body", (0, 0.9, 0), (0.7, 1.8, 0.66), ENAMEL),
            box("Seam", (0, 1.2, 0.332), (0.7, 0.015, 0.01), "gen:grey", shadows=False),
            box("Handle", (0.3, 1.45, 0.35), (0.03, 0.4, 0.03), CHROME, shadows=False)]
    return group("Fridge", kids, components=[solid((0.7, 1.8, 0.66), (0, 0.9, 0))])


def tv_stand():
    kids = [box("Cabinet", (0, 0.25, 0), (1.4, 0.5, 0.45), DARK_WOOD),
            box("Set", (0, 0.78, -0.05), (0.8, 0.56, 0.42), "gen:noise:54#2a2622"),
            box("Screen", (0, 0.8, 0.165), (0.64, 0.44, 0.01), "Props/DeadScreen", shadows=False),
            cyl("Knob", (0.34, 0.68, 0.17), (0.04, 0.02, 0.04), CHROME, rot=(90, 0, 0), shadows=False)]
    return group("TV", kids, components=[solid((1.4, 1.06, 0.45), (0, 0.53, 0))])


def coffee_table():
    t = table(1.1, 0.6, top=DARK_WOOD, name="Coffee Table")
    for k in t["children"]:
        p, s = k["position"], k["scale"]
        k["position"] = [p[0], r(p[1] * 0.55), p[2]]
        k["scale"] = [s[0], r(s[1] * (0.55 if k["name"].startswith("Leg") else 1)), s[2]]
    t["components"] = [solid((1.1, 0.42, 0.6), (0, 0.21, 0))]
    return t


def floor_lamp(lit=True):
    kids = [cyl("Foot", (0, 0.02, 0), (0.3, 0.04, 0.3), BRASS),
            cyl("Pole", (0, 0.75, 0), (0.03, 1.5, 0.03), BRASS),
            cyl("Shade", (0, 1.55, 0), (0.42, 0.3, 0.42), "Props/LampShade", shadows=False)]
    if lit:
        kids.append(group("Light", [], pos=(0, 1.45, 0), components=[light("Point", (1.0, 0.72, 0.46), 1.2, 8.0)]))
    return group("Floor Lamp", kids, components=[solid((0.3, 1.7, 0.3), (0, 0.85, 0))])


def desk_lamp():
    """A banker's lamp: brass stem, green glass shade, a warm pool of light."""
    kids = [cyl("Base", (0, 0.015, 0), (0.16, 0.03, 0.16), BRASS),
            cyl("Stem", (0, 0.17, 0), (0.02, 0.3, 0.02), BRASS),
            box("Shade", (0, 0.33, 0.04), (0.3, 0.07, 0.13), "Props/GreenGlass", shadows=False),
            group("Light", [], pos=(0, 0.26, 0.08), components=[light("Point", (1.0, 0.8, 0.5), 1.1, 6.0)])]
    return group("Desk Lamp", kids)


def bathtub():
    kids = [box("Tub", (0, 0.3, 0), (0.75, 0.6, 1.6), ENAMEL),
            box("Water", (0, 0.5, 0), (0.6, 0.02, 1.45), "gen:noise:53#3a2a20", shadows=False)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(ball("Foot %d" % i, (sx * 0.3, 0.03, sz * 0.7), (0.08, 0.08, 0.08), BRASS, shadows=False))
    return group("Bathtub", kids, components=[solid((0.75, 0.6, 1.6), (0, 0.3, 0))])


def cobweb(size=0.8):
    """A corner of grey threads: put it where a wall meets the ceiling."""
    kids = []
    for i, a in enumerate((0, 30, 60, -30)):
        kids.append(box("Thread %d" % i, (0, 0, 0), (size, 0.004, 0.004), "gen:noise:52#8a8a88", shadows=False,
                        rot=(0, 45, a)))
    return group("Cobweb", kids)


def plate(food=None):
    kids = [cyl("Dish", (0, 0.008, 0), (0.24, 0.016, 0.24), "gen:noise:51#c8c4b8")]
    return group("Plate", kids)


TEMPLATES = {
    "Bookshelf": bookshelf, "Table": table, "Chair": chair, "Armchair": armchair, "Sofa": sofa, "Bed": bed,
    "Wardrobe": wardrobe, "Sideboard": sideboard, "Desk": desk, "Nightstand": nightstand,
    "Fireplace": fireplace, "Candle": candle, "Candelabra": candelabra, "Hanging Lamp": hanging_lamp,
    "Faulty Lamp": lambda: hanging_lamp(clip="Props/FaultyLamp", intensity=1.6),
    "Sconce": sconce, "Window": window, "Painting": painting, "Mirror": mirror, "Rug": rug, "Clock": clock,
    "Crate": crate, "Barrel": barrel, "Boards": boards, "Counter": counter, "Sink": sink_counter,
    "Stove": stove, "Fridge": fridge, "TV": tv_stand, "Coffee Table": coffee_table, "Floor Lamp": floor_lamp,
    "Bathtub": bathtub, "Desk Lamp": desk_lamp, "Cobweb": cobweb, "Plate": plate,
}

MATERIALS = {
    "Flame": {"shader": "Standard", "color": "#ffd890", "emission": [2.2, 1.3, 0.45, 1.0], "mainTexture": "gen:white"},
    "Embers": {"shader": "Standard", "color": "#ff5020", "emission": [1.6, 0.45, 0.1, 1.0], "mainTexture": "gen:noise:49"},
    "Bulb": {"shader": "Standard", "color": "#fff0d0", "emission": [1.2, 0.95, 0.6, 1.0], "mainTexture": "gen:white"},
    "BulbOff": {"shader": "Standard", "color": "#8a8478", "mainTexture": "gen:white"},
    "LampShade": {"shader": "Standard", "color": "#8a6a44", "emission": [0.35, 0.24, 0.1, 1.0], "mainTexture": "gen:noise:48"},
    "NightPane": {"shader": "Unlit", "color": "#1a2438", "mainTexture": "gen:noise:47"},
    "GreenGlass": {"shader": "Standard", "color": "#2a6a3a", "emission": [0.1, 0.45, 0.18, 1.0], "mainTexture": "gen:noise:44"},
    "Mirror": {"shader": "Standard", "color": "#3a4048", "emission": [0.04, 0.05, 0.07, 1.0], "mainTexture": "gen:noise:46"},
    "DeadScreen": {"shader": "Standard", "color": "#20262a", "emission": [0.02, 0.04, 0.05, 1.0], "mainTexture": "gen:noise:45"},
}


def curve(values, times):
    return [{"t": r(t), "v": r(v)} for t, v in zip(times, values)]


def flicker_clip(seed, length, base, dips, depth):
    """Light intensity held near base, with short dips at random moments."""
    rnd = random.Random(seed)
    keys, t = [(0.0, base)], 0.0
    while t < length - 0.4:
        t += rnd.uniform(*dips)
        if t >= length - 0.3:
            break
        keys.append((t, base * rnd.uniform(0.9, 1.05)))
        low = base * rnd.uniform(*depth)
        keys.append((t + 0.05, low))
        keys.append((t + 0.1 + rnd.uniform(0, 0.1), base * rnd.uniform(0.85, 1.0)))
        t += 0.25
    keys.append((length, base))
    return {"wrapMode": "Loop", "curves": [{"path": "", "property": "light.intensity",
                                            "keys": [{"t": r(k[0]), "v": r(k[1])} for k in keys]}]}


def hinge_clip(axis, angle, length):
    """A lid or a flap swinging on its hinge to `angle` degrees about `axis`."""
    end = [0, 0, 0]
    end["xyz".index(axis)] = angle
    return {"length": length, "wrapMode": "Once", "curves": [{"path": "", "property": "rotation",
            "interpolation": "smooth", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": r(length), "v": r(end)}]}]}


def suitcase():
    """An old leather case on a luggage rack, its lid on a hinge at the back
    (the child "Lid", rotating about X), locked until its key is used. What
    lies inside goes at y 0.5 within x -0.3..0.3, z -0.15..0.15."""
    leather, strap = "gen:noise:87#4a2e1c", "gen:noise:88#2a1a10"
    rack = [box("Rack Top", (0, 0.43, 0), (0.8, 0.04, 0.46), DARK_WOOD)]
    for i, (x, z) in enumerate(((-0.36, -0.19), (0.36, -0.19), (-0.36, 0.19), (0.36, 0.19))):
        rack.append(box("Rack Leg %d" % i, (x, 0.21, z), (0.04, 0.42, 0.04), DARK_WOOD))
    case = [box("Bottom", (0, 0.46, 0), (0.7, 0.02, 0.4), leather),
            box("Side Front", (0, 0.54, 0.19), (0.7, 0.14, 0.02), leather),
            box("Side Back", (0, 0.54, -0.19), (0.7, 0.14, 0.02), leather),
            box("Side Left", (-0.34, 0.54, 0), (0.02, 0.14, 0.4), leather),
            box("Side Right", (0.34, 0.54, 0), (0.02, 0.14, 0.4), leather),
            box("Lining", (0, 0.472, 0), (0.66, 0.004, 0.36), "gen:noise:89#5a1a1a", shadows=False)]
    lid_parts = [box("Shell", (0, 0.03, 0.2), (0.72, 0.06, 0.42), leather),
                 box("Strap L", (-0.2, 0.062, 0.2), (0.05, 0.008, 0.43), strap),
                 box("Strap R", (0.2, 0.062, 0.2), (0.05, 0.008, 0.43), strap),
                 box("Clasp", (0, 0.0, 0.415), (0.08, 0.06, 0.015), BRASS),
                 box("Handle", (0, 0.02, 0.43), (0.16, 0.025, 0.02), strap)]
    lid = group("Lid", lid_parts, pos=(0, 0.61, -0.2), components=[
        {"type": "BoxCollider", "size": [0.72, 0.08, 0.44], "center": [0, 0.03, 0.2]},
        {"type": "ClipPlayer", "clips": ["Props/SuitcaseOpen", "Props/SuitcaseClose"], "playAutomatically": False},
        {"type": "DynamicObject", "dynamicType": "Door", "interactType": "Animation", "useType": "Locked",
         "m_animationObj": "Suitcase/Lid", "useAnim": "Props/SuitcaseOpen", "backUseAnim": "Props/SuitcaseClose",
         "CustomLockedText": "The suitcase is locked.", "soundVolume": 0.8, "Open": "gen:door_open",
         "Close": "gen:door_close", "CloseMove": "gen:door_close", "LockedTry": "gen:door_locked",
         "UnlockSound": "gen:door_unlock"},
        {"type": "CrosshairReticle", "interactSprite": "reticle:hand", "size": 28}])
    lid["layer"], lid["tag"] = "Interact", "Dynamic"
    return group("Suitcase", rack + case + [lid], components=[solid((0.8, 0.44, 0.46), (0, 0.22, 0))])


TEMPLATES["Suitcase"] = suitcase

CLIPS = {
    "SuitcaseOpen": hinge_clip("x", -105, 0.9),
    "SuitcaseClose": {"length": 0.7, "wrapMode": "Once", "curves": [{"path": "", "property": "rotation",
                      "interpolation": "smooth", "keys": [{"t": 0, "v": [-105, 0, 0]}, {"t": 0.7, "v": [0, 0, 0]}]}]},
    "CandleFlicker": flicker_clip(11, 5.0, 1.0, (0.2, 0.7), (0.55, 0.85)),
    "FireFlicker": flicker_clip(12, 6.0, 2.4, (0.15, 0.5), (0.6, 0.85)),
    "FaultyLamp": flicker_clip(13, 7.0, 2.0, (0.6, 2.2), (0.0, 0.2)),
}


def write_all():
    for name, make in TEMPLATES.items():
        write_json("Props/%s.json" % name, make())
    base = "assets"
    import os
    from build import ROOT
    for name, m in MATERIALS.items():
        write_json("Props/%s.json" % name, m, base=os.path.join(ROOT, base, "materials"))
    for name, c in CLIPS.items():
        write_json("Props/%s.json" % name, c, base=os.path.join(ROOT, base, "animations"))
