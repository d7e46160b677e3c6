#!/usr/bin/env python3
"""Writes the park's repetitive world content into resources/:

  Map.template.json          the map: eight areas in the lake, five parts each, with their
                             land, focus, spawn circle, wander circles and numbered map items
  Animals/<id>.template.json one animal per "AnimalData" kind
  Atlas/Animals.atlas.json, Atlas/Animals/<clip>.svg  each animal's picture in the park
  Atlas/Park.atlas.json, Atlas/Park/<item>.svg        the map items' pictures
  Effect/<name>.template.json the four one-shot effects (they destroy themselves when done)
  Focus.template.json, UI/<widget>.template.json  the focus marker and the overlay's widgets
  World/<part>.template.json the rest of the park scene: the camera rig, the overlay, the
                             controllers with the gift boxes, and the sky's movers

The map items of each part are the numbers that LandLimit.json's rows name for it, so the table and
the map cannot drift apart: edit the table (or the lists below) and run this again.

    scripts/world_content.py           write the files
    scripts/world_content.py --check   exit 1, naming the files, when the files differ from what
                                       this script writes
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from click_sounds import with_clicks  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RES = os.path.join(ROOT, "resources")

ANIMAL_LAYER = "Animal"  # Layers.json
# Map areas with a fishing point (each needs a "LandFishData" row).
FISH_POINT_AREAS = [0, 1, 2]

# The lands in the lake, one area a land, in grid cells (x, z): a loop of two columns going away from
# the camera and back, so that each land borders the next and the next to unlock lies in view behind
# the one before.
AREA_SPACING = 32.0  # the areas touch: a land's animals can walk over to its neighbours
AREA_CENTRES = [(0, 0), (0, 1), (0, 2), (0, 3), (1, 3), (1, 2), (1, 1), (1, 0)]
# An area's part 0 in its middle, parts 1-4 around it, together the whole area without a gap:
# (x, z, width along x, depth along z).
PART_PLACES = [(0, 0, 16, 16), (0, -12, 32, 8), (0, 12, 32, 8), (-12, 0, 8, 16), (12, 0, 8, 16)]
# Land colours per area, part 0 a little lighter than the others.
AREA_GREENS = ["#7CC46A", "#8CCB5E", "#6DBB78", "#9BC85A", "#76B86C", "#A4C965", "#82C07A", "#93C36F"]

# Map items by number: the item's name and the children that grow in (name, offset, size, colour).
ITEM_KINDS = {
    1: ("Tree", 4.0),
    2: ("Bush", 1.8),
    3: ("Flowers", 1.2),
    4: ("Rock", 1.4),
    5: ("Hut", 3.6),
    6: ("Fountain", 2.6),
}
# Their pictures (Atlas/Park/<name>.svg): width, height, shapes.
ITEM_PICTURES = {
    "Tree": (48, 64, [
        '<rect x="20" y="38" width="8" height="26" rx="2" fill="#8B5A2B"/>',
        '<circle cx="24" cy="22" r="18" fill="#2E8B3E"/>',
        '<circle cx="14" cy="30" r="11" fill="#38A04A"/>',
        '<circle cx="34" cy="30" r="11" fill="#2F9442"/>',
        '<circle cx="19" cy="15" r="5" fill="#5CC26B" fill-opacity="0.7"/>']),
    "Bush": (64, 44, [
        '<circle cx="18" cy="28" r="15" fill="#3FA34D"/>', '<circle cx="46" cy="28" r="15" fill="#3A9646"/>',
        '<circle cx="32" cy="20" r="17" fill="#46B055"/>',
        '<circle cx="24" cy="22" r="3" fill="#D94A6A"/>', '<circle cx="40" cy="28" r="3" fill="#D94A6A"/>',
        '<circle cx="33" cy="14" r="3" fill="#D94A6A"/>']),
    "Flowers": (64, 40, [
        '<path d="M14 40 V22 M32 40 V16 M50 40 V24" stroke="#3C8D3F" stroke-width="3"/>',
        '<circle cx="14" cy="18" r="7" fill="#F4D03F"/>', '<circle cx="32" cy="12" r="8" fill="#E86FB0"/>',
        '<circle cx="50" cy="20" r="7" fill="#F08A3C"/>', '<circle cx="14" cy="18" r="2.5" fill="#8B5A2B"/>',
        '<circle cx="32" cy="12" r="3" fill="#FFF3A0"/>', '<circle cx="50" cy="20" r="2.5" fill="#8B5A2B"/>']),
    "Rock": (64, 40, [
        '<path d="M4 40 L12 16 L30 6 L50 12 L60 40 Z" fill="#9A9A9A"/>',
        '<path d="M30 6 L50 12 L42 24 L24 20 Z" fill="#B5B5B5"/>']),
    "Hut": (64, 64, [
        '<rect x="10" y="30" width="44" height="34" fill="#D9B47A"/>',
        '<path d="M2 32 L32 6 L62 32 Z" fill="#B3472F"/>',
        '<rect x="26" y="42" width="12" height="22" rx="2" fill="#7A4A24"/>',
        '<rect x="14" y="38" width="8" height="8" fill="#BFE6FF"/>', '<rect x="42" y="38" width="8" height="8" fill="#BFE6FF"/>']),
    "Fountain": (64, 56, [
        '<path d="M32 30 Q22 8 12 28 M32 30 Q42 8 52 28 M32 30 V6" stroke="#BFE6FF" stroke-width="3" fill="none"/>',
        '<ellipse cx="32" cy="44" rx="28" ry="10" fill="#A0A7B0"/>',
        '<ellipse cx="32" cy="41" rx="23" ry="7" fill="#6FB7E0"/>']),
}


def item_picture(name):
    width, height, shapes = ITEM_PICTURES[name]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n  '
            % (width, height, width, height) + "\n  ".join(shapes) + "\n</svg>\n")


# The animals: id -> (clip, adapter, move area, colour, size, walk, run, think min, think max, eat).
# Adapter 1 = "AnimalAnimation_I" (speed float, eat bool), 2 = "AnimalAnimation_II" (bools).
# Move area 0 = Land (wanders), 1 = Sky (stays where it is placed).
ANIMALS = {
    1001: ("Rabbit", 1, 0, "#F2F2F2", 1.2, 1.8, 4.0, 6, 14, 8),
    1002: ("Chick", 2, 0, "#FFE45C", 0.8, 1.2, 2.6, 5, 12, 6),
    1003: ("Duckling", 2, 0, "#FFD23F", 0.9, 1.2, 2.6, 6, 14, 8),
    1004: ("Piglet", 1, 0, "#F6A5C0", 1.3, 1.4, 3.0, 8, 16, 10),
    1005: ("Sheep", 1, 0, "#FAFAF0", 1.6, 1.2, 2.8, 10, 20, 12),
    1006: ("Cow", 1, 0, "#EDEDED", 2.2, 1.0, 2.4, 10, 20, 14),
    1007: ("Pony", 1, 0, "#B07A4A", 2.2, 1.8, 4.6, 8, 16, 10),
    1008: ("Goat", 1, 0, "#D8CFC0", 1.7, 1.6, 3.8, 8, 16, 10),
    1009: ("Corgi", 1, 0, "#E39B4A", 1.2, 2.0, 4.6, 5, 12, 6),
    1010: ("Kitten", 2, 0, "#C9A27E", 1.0, 1.6, 3.6, 6, 14, 8),
    1011: ("Hamster", 2, 0, "#E8B77D", 0.7, 1.2, 2.8, 5, 10, 8),
    1012: ("Hedgehog", 2, 0, "#8C6B4F", 0.8, 0.8, 1.8, 10, 20, 10),
    1013: ("Squirrel", 1, 0, "#C0622D", 0.9, 2.0, 4.8, 4, 10, 6),
    1014: ("Fox", 1, 0, "#E0702A", 1.3, 2.0, 5.0, 6, 14, 8),
    1015: ("Raccoon", 1, 0, "#7D7D85", 1.2, 1.6, 3.8, 8, 16, 10),
    1016: ("Fawn", 1, 0, "#C98E5A", 1.8, 1.8, 4.8, 8, 16, 10),
    1017: ("Alpaca", 1, 0, "#F0E2C8", 2.4, 1.4, 3.2, 10, 20, 12),
    1018: ("Koala", 2, 0, "#A9A9B0", 1.3, 0.6, 1.4, 14, 24, 14),
    1019: ("Panda", 2, 0, "#F5F5F5", 2.0, 0.8, 2.0, 12, 22, 14),
    1020: ("Kangaroo", 1, 0, "#C8834D", 2.2, 2.2, 5.4, 6, 14, 8),
    1021: ("Penguin", 2, 0, "#2F3440", 1.3, 0.8, 1.8, 8, 16, 10),
    1022: ("Seal", 2, 0, "#8E9AA6", 1.4, 0.7, 1.6, 10, 20, 10),
    1023: ("PolarBear", 1, 0, "#FBFBF5", 2.6, 1.2, 3.0, 10, 20, 14),
    1024: ("SeaOtter", 2, 0, "#7A5535", 1.2, 1.0, 2.4, 8, 16, 10),
    1025: ("Flamingo", 2, 0, "#F58BA8", 2.2, 1.2, 2.8, 8, 18, 10),
    1026: ("Parrot", 2, 0, "#3CB371", 1.0, 1.4, 3.2, 6, 14, 8),
    1027: ("Owl", 2, 0, "#9C7A54", 1.1, 1.0, 2.4, 10, 20, 10),
    1028: ("Tortoise", 2, 1, "#6B8E3A", 1.0, 0.4, 0.8, 14, 24, 16),
    1029: ("Sloth", 2, 0, "#A08C72", 1.3, 0.4, 0.9, 16, 28, 16),
    1030: ("BearCub", 1, 0, "#8A5A3B", 1.8, 1.2, 3.0, 10, 20, 12),
    1031: ("Lion", 1, 0, "#D9A441", 2.4, 1.6, 4.6, 10, 20, 12),
    1032: ("Tiger", 1, 0, "#E88A2E", 2.4, 1.6, 4.6, 10, 20, 12),
    1033: ("Zebra", 1, 0, "#EFEFEF", 2.4, 1.8, 4.8, 8, 16, 10),
    1034: ("Giraffe", 1, 0, "#E7B35A", 4.0, 1.4, 3.6, 10, 20, 12),
    1035: ("Elephant", 1, 0, "#A3A6AD", 3.4, 1.0, 2.4, 12, 22, 14),
    1036: ("Hippo", 2, 0, "#9C8C99", 2.4, 0.8, 2.0, 12, 22, 14),
    1037: ("Rhino", 1, 0, "#8D8F93", 2.6, 1.0, 2.8, 12, 22, 14),
    1038: ("Monkey", 1, 0, "#9A6A3E", 1.4, 2.0, 4.8, 4, 10, 6),
    1039: ("Camel", 1, 0, "#D2A76A", 3.0, 1.2, 3.0, 10, 20, 12),
    1040: ("WolfCub", 1, 0, "#9AA0A8", 1.4, 2.0, 5.0, 6, 14, 8),
    1041: ("Swan", 2, 0, "#FFFFFF", 1.6, 1.0, 2.2, 8, 18, 10),
    1042: ("Peacock", 2, 0, "#2A7FBF", 1.8, 1.2, 2.8, 8, 18, 10),
    1043: ("Capybara", 2, 0, "#A57C52", 1.6, 0.8, 2.0, 12, 22, 14),
    1044: ("RedPanda", 2, 1, "#C0502A", 1.3, 0.6, 1.4, 12, 22, 14),
    1045: ("Unicorn", 1, 0, "#F3E6FF", 2.4, 2.0, 5.2, 8, 16, 10),
    # The magical animals ("MagicalAnimalInfo"): never bought, collected as fragments.
    2001: ("StarDeer", 1, 0, "#FFE9A8", 2.0, 1.6, 4.2, 8, 16, 10),
    2002: ("MoonCat", 2, 0, "#C8C4F2", 1.1, 1.6, 3.6, 6, 14, 8),
    2003: ("GoldBunny", 1, 0, "#FFD35C", 1.2, 1.8, 4.0, 6, 14, 8),
    2004: ("HeartBear", 1, 0, "#FF9FB6", 1.8, 1.2, 3.0, 10, 20, 12),
    2005: ("GemTortoise", 2, 0, "#6FD6C8", 1.2, 0.6, 1.4, 12, 22, 14),
    2006: ("CloudLamb", 1, 0, "#F4F8FF", 1.6, 1.2, 2.8, 10, 20, 12),
}
ADAPTERS = {1: "AnimalAnimation_I", 2: "AnimalAnimation_II"}


def round3(x):
    r = round(float(x), 3)
    return int(r) if r == int(r) else r


def vec(*xs):
    return [round3(x) for x in xs]


def marker(name, pos, size, colour_):
    return {"name": name, "transform": {"position": vec(*pos)},
            "components": [{"type": "WorldMarker", "fields": {"color": colour_, "size": round3(size)}}]}


def circle(name, pos, radius):
    return {"name": name, "transform": {"position": vec(*pos)},
            "components": [{"type": "SpawnPoint", "fields": {"m_Radius": round3(radius)}}]}


def land_items():
    """(land, part) -> sorted item numbers, from LandLimit.json."""
    with open(os.path.join(RES, "LandLimit.json"), encoding="utf-8") as f:
        rows = json.load(f)
    items = {}
    parts = {}
    for row in rows:
        key = (row["LandID"], row["PartID"])
        parts.setdefault(row["LandID"], set()).add(row["PartID"])
        for text in str(row["ItemID"]).split(","):
            if text.strip():
                items.setdefault(key, set()).add(int(text))
    return items, parts


def item_places(count, sx, sz):
    """Places for `count` items inside a part of sx by sz: on a ring in a square part, leaving the
    middle to the circles, else along its length on both sides of its middle line."""
    if sx == sz:
        r = sx * 0.34
        return [(r * math.cos(2 * math.pi * (i + 0.5) / count), r * math.sin(2 * math.pi * (i + 0.5) / count))
                for i in range(count)]
    long_, short = max(sx, sz), min(sx, sz)
    along = [-long_ / 2 + long_ * (i + 0.5) / count for i in range(count)]
    across = [short / 4 * (1 if i % 2 == 0 else -1) for i in range(count)]
    return list(zip(along, across)) if sx > sz else list(zip(across, along))


def target_places(sx, sz):
    """The two wander circles, either side of the part's middle. On a strip they stay within the
    middle part's width, so that a walk between two strips (a straight line) crosses the middle part
    and not a side part still under water."""
    if sx >= sz:
        return [(-sx / 6, 0), (sx / 6, 0)] if sx > sz else [(-sx / 5, 0), (sx / 5, 0)]
    return [(0, -sz / 6), (0, sz / 6)]


def part_node(area, part, items):
    x, z, sx, sz = PART_PLACES[part]
    green = AREA_GREENS[area % len(AREA_GREENS)]
    children = [
        {"name": "Land_0", "transform": {"position": [0, 0, 0]},
         "components": [{"type": "WorldShape", "fields": {
             "kind": 0, "size": vec(sx, sz),
             "color": green if part else lighten(green), "layer": 1}},
             # Animals walk on the lands that have risen.
             {"type": "NavMeshSurface", "fields": {"size": vec(sx, sz)}}]},
        {"name": "Focus", "transform": {"position": [0, 0, 0]}},
        circle("Spawn_0", (0, 0, 0), 2.0 if part else 3.0),
    ] + [circle("Target_%d" % i, (tx, 0, tz), 2.0) for i, (tx, tz) in enumerate(target_places(sx, sz))]
    for number, (ix, iz) in zip(items, item_places(len(items), sx, sz)):
        kind, height = ITEM_KINDS[(number - 1) % len(ITEM_KINDS) + 1]
        # The picture is a child: it is what grows in.
        model = {"name": "Model", "components": [{"type": "WorldMarker", "fields": {
            "sprite": "Atlas/Park:" + kind, "color": "#FFFFFF", "size": height}}]}
        children.append({"name": "%s_%d" % (kind, number), "transform": {"position": vec(ix, 0, iz)},
                         "children": [model]})
    return {"name": "Part_%d" % part, "transform": {"position": vec(x, 0, z)},
            "components": [{"type": "PartDetail", "fields": {"offsetY": 6}}],
            "children": children}


# Where an area's play place lies (on its first part), and its eat, drink and rest markers around it.
PLAY_PLACE = (4.5, 0, -4.5)
PLAY_MARKERS = [("Eat", (-2, 0, 0)), ("Drink", (0, 0, 2)), ("Rest", (2, 0, 0))]


def play_place(area, area_name):
    """An area's play place for outings: offered while its first part's land has risen; its first
    three children are the eat, drink and rest markers (in that order)."""
    return {"name": "PlayPlace", "transform": {"position": vec(*PLAY_PLACE)},
            "components": [{"type": "AnimalPlayPos", "fields": {
                "ownLandIndex": area, "seqIndex": area, "depend_on_land": area_name + "/Part_0/Land_0",
                "Transforms": ["%s/PlayPlace/%s" % (area_name, n) for n, _ in PLAY_MARKERS]}}],
            "children": [{"name": n, "transform": {"position": vec(*at)}} for n, at in PLAY_MARKERS]}


def lighten(hex_):
    r, g, b = (int(hex_[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(min(255, v + (255 - v) // 4) for v in (r, g, b))


def map_template():
    items, parts = land_items()
    areas = []
    count = len(AREA_CENTRES)
    for a, (cx, cz) in enumerate(AREA_CENTRES):
        part_count = max(parts.get(a, {0})) + 1
        if part_count > len(PART_PLACES):
            raise SystemExit("LandLimit.json: land %d has part %d; the map lays out %d parts"
                             % (a, part_count - 1, len(PART_PLACES)))
        name = "Area_%d" % a
        areas.append({
            "name": name,
            "transform": {"position": vec(cx * AREA_SPACING, 0, cz * AREA_SPACING)},
            "components": [{"type": "AreaPart", "fields": {
                "Area": a,
                "Details": ["%s/Part_%d" % (name, p) for p in range(part_count)],
                "neighborParts": ["Area_%d" % ((a - 1) % count), "Area_%d" % ((a + 1) % count)]}}],
            "children": [part_node(a, p, sorted(items.get((a, p), ()))) for p in range(part_count)]
            + [play_place(a, name)],
        })
    # The lake under the lands, reaching well past them: the lands rise out of it. Its near edge
    # stays in front of the camera at its nearest (the world is drawn cut at the near plane), yet
    # below the bottom of the view.
    half = AREA_SPACING / 2
    left = min(c[0] for c in AREA_CENTRES) * AREA_SPACING - half - 80
    right = max(c[0] for c in AREA_CENTRES) * AREA_SPACING + half + 80
    near = min(c[1] for c in AREA_CENTRES) * AREA_SPACING - half - 22
    far = max(c[1] for c in AREA_CENTRES) * AREA_SPACING + half + 80
    water = {"name": "Water",
             "transform": {"position": vec((left + right) / 2, 0, (near + far) / 2)},
             "components": [{"type": "WorldShape", "fields": {
                 "kind": 0, "size": vec(right - left, far - near), "color": "#4FA3D9", "layer": 0}}]}
    plays = {"name": "PlayController", "components": [{"type": "AnimalPlayController", "fields": {
        # A tapped animal shows its play sign once the first land has risen.
        "centerland": "Area_0/Part_0/Land_0",
        "animalPlayPos": ["Area_%d/PlayPlace" % a for a in range(count)]}}]}
    return {"name": "Map",
            "components": [{"type": "MapController", "fields": {"_Areas": [a["name"] for a in areas]}}],
            "children": [water] + areas + [plays, little_game_points()]}


# The mini-game buttons' spawn points: (x, z, the land object whose showing makes the point usable).
# The first of each game lies where the new player's hint move centres the view; the others stand on
# the first land (flip cards) and the second (insects), in view from the camera's start.
LITTLE_GAME1_POINTS = [(26.5, 21.2, "Area_0/Part_0/Land_0"), (-5.0, 3.0, "Area_0/Part_0/Land_0"),
                       (5.5, -3.5, "Area_0/Part_0/Land_0"), (0.0, 9.5, "Area_0/Part_2/Land_0")]
LITTLE_GAME2_POINTS = [(-2.2, 24.4, "Area_1/Part_0/Land_0"), (4.5, 30.0, "Area_1/Part_0/Land_0"),
                       (-5.5, 36.0, "Area_1/Part_0/Land_0")]


def little_game_points():
    def points(name, places):
        return {"name": name, "children": [
            {"name": "Point_%d" % i, "transform": {"position": vec(x, 0, z)},
             "components": [{"type": "RelativeTrans", "fields": {"relative": land}}]}
            for i, (x, z, land) in enumerate(places)]}
    return {"name": "LittleGamePoints",
            "components": [{"type": "LittleGamePointController", "fields": {
                "game1Points": "LittleGamePoints/Game1Points", "game2Points": "LittleGamePoints/Game2Points"}}],
            "children": [points("Game1Points", LITTLE_GAME1_POINTS), points("Game2Points", LITTLE_GAME2_POINTS),
                         # The mini-games' own camera, off until a game wants it.
                         {"name": "LittleGameCamera", "active": False, "components": [
                             {"type": "Camera", "enabled": False, "fields": {"fieldOfView": 60}},
                             {"type": "LittleGameCamera"}]}]}


# Ears (or what stands in for them) by kind: what makes the faces tell apart.
EARS = {
    "long": {"Rabbit", "Kangaroo", "Alpaca", "Camel", "Giraffe", "Fawn", "Unicorn"},
    "pointed": {"Fox", "Kitten", "Corgi", "WolfCub", "Tiger", "Lion", "Raccoon", "Squirrel", "Pony", "Zebra"},
    "none": {"Chick", "Duckling", "Penguin", "Flamingo", "Parrot", "Swan", "Peacock", "Tortoise", "Seal",
             "Owl", "Hedgehog"},
    "horns": {"Goat", "Cow", "Sheep", "Rhino"},
}
BEAKS = {"Chick", "Duckling", "Penguin", "Flamingo", "Parrot", "Swan", "Peacock", "Owl"}


def darker(hex_, share=0.35):
    r, g, b = (int(hex_[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(int(v * (1 - share)) for v in (r, g, b))


def animal_picture(clip, colour_):
    """A round face in the animal's colour, its ears by kind, eyes and a nose or a beak."""
    rim = darker(colour_)
    ears = next((kind for kind, names in EARS.items() if clip in names), "round")
    shapes = []
    if ears == "long":
        shapes += ['<ellipse cx="%d" cy="18" rx="7" ry="17" fill="%s" stroke="%s" stroke-width="2"/>' % (x, colour_, rim)
                   for x in (22, 42)]
    elif ears == "pointed":
        shapes += ['<path d="M%d 30 L%d 6 L%d 26 Z" fill="%s" stroke="%s" stroke-width="2"/>' % (a, b, c, colour_, rim)
                   for a, b, c in ((12, 16, 28), (52, 48, 36))]
    elif ears == "round":
        shapes += ['<circle cx="%d" cy="16" r="9" fill="%s" stroke="%s" stroke-width="2"/>' % (x, colour_, rim)
                   for x in (15, 49)]
    elif ears == "horns":
        shapes += ['<path d="M%d 22 Q%d 4 %d 8" fill="none" stroke="#E8DCC0" stroke-width="5" stroke-linecap="round"/>'
                   % (a, b, c) for a, b, c in ((22, 14, 10), (42, 50, 54))]
    shapes.append('<circle cx="32" cy="38" r="22" fill="%s" stroke="%s" stroke-width="2"/>' % (colour_, rim))
    if clip == "Unicorn":
        shapes.append('<path d="M28 18 L32 0 L36 18 Z" fill="#FFD75E" stroke="#C9A227" stroke-width="1.5"/>')
    shapes += ['<circle cx="%d" cy="34" r="3.5" fill="#2B2B2B"/>' % x for x in (24, 40)]
    if clip in BEAKS:
        shapes.append('<path d="M26 42 L38 42 L32 50 Z" fill="#F39C34" stroke="#B86E1C" stroke-width="1.5"/>')
    else:
        shapes.append('<ellipse cx="32" cy="44" rx="4" ry="3" fill="#3B2A2A"/>')
        shapes += ['<circle cx="%d" cy="44" r="3" fill="#F4A6B4" fill-opacity="0.7"/>' % x for x in (18, 46)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n  '
            + "\n  ".join(shapes) + "\n</svg>\n")


def animal_template(animal_id, kind):
    clip, adapter, move_area, colour_, size, walk, run, think_min, think_max, eat = kind
    # Drawn a half larger than the table's size, so that the smallest stay easy to see and tap.
    height = size * 1.5
    radius = max(0.5, height * 0.35)
    return {
        "name": str(animal_id),
        "layer": ANIMAL_LAYER,
        "components": [
            {"type": "AnimalAI", "fields": {
                "minThinkTime": round3(think_min), "MaxThinkTime": round3(think_max),
                "walkSpeed": round3(walk), "runSpeed": round3(run), "eatTime": round3(eat),
                "modelHeight": round3(height), "_animalClipStr": clip, "_moveArea": move_area}},
            {"type": ADAPTERS[adapter]},
            {"type": "Animator", "fields": {"defaultState": "Idle"}},
            {"type": "NavMeshAgent", "fields": {"speed": round3(walk), "stoppingDistance": 0.5}},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "CapsuleCollider", "fields": {
                "center": vec(0, height / 2, 0), "radius": round3(radius),
                "height": round3(max(height, 2 * radius)), "direction": 1}},
            {"type": "WorldMarker", "fields": {"sprite": "Atlas/Animals:" + clip, "color": "#FFFFFF",
                                               "size": round3(height)}},
        ],
    }


# --- Overlay widgets ---------------------------------------------------------------------------

UI_LAYER = 5
FONT = "Font/GameFont"


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5), stretch=False):
    if stretch:
        return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": vec(*pivot), "sizeDelta": [0, 0],
                "anchoredPosition": [0, 0]}
    return {"anchorMin": vec(*anchor), "anchorMax": vec(*anchor), "pivot": vec(*pivot), "sizeDelta": vec(*size),
            "anchoredPosition": vec(*pos)}


def ui(name, size, components=(), children=(), pos=(0, 0), stretch=False, active=True):
    node = {"name": name, "layer": UI_LAYER, "rect": rect(size, pos, stretch=stretch)}
    if not active:
        node["active"] = False
    if components:
        node["components"] = list(components)
    if children:
        node["children"] = list(children)
    return node


# Round pictures that are not icons of the icon table but must keep their proportions too.
ROUND_PICTURES = {"Atlas/Main:unlock_bubble", "Atlas/Main:red_point", "Atlas/Main:ad_btn", "Atlas/Main:close"}


def picture_fields(sprite, extra):
    """How an image shows its sprite: a frame with borders is sliced (type 1), an icon keeps its
    proportions; an image that sets its own type (a fill) is left as it says."""
    if "type" in extra:
        return {}
    atlas, _, name = sprite.rpartition(":")
    with open(os.path.join(RES, atlas + ".atlas.json"), encoding="utf-8") as f:
        entry = next((e for e in json.load(f)["sprites"] if e["name"] == name), {})
    if any(entry.get("border", [])):
        return {"type": 1}
    with open(os.path.join(RES, "SpriteIcons.json"), encoding="utf-8") as f:
        icons = json.load(f)
    if sprite in icons or sprite in ROUND_PICTURES or atlas == "Atlas/Animals":
        return {"preserveAspect": True}
    return {}


def image(sprite, colour_=(1, 1, 1, 1), taps=False, **extra):
    fields = {"raycastTarget": taps, "sprite": sprite}
    fields.update(picture_fields(sprite, extra))
    fields["color"] = vec(*colour_)
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, colour_=(1, 1, 1, 1)):
    return {"type": "Text", "fields": {"text": value, "font": FONT, "fontSize": size, "alignment": 4,
                                       "color": vec(*colour_), "raycastTarget": False}}


def click(index, method):
    """The button calls `method` on the widget's own component at `index` (among its behaviours)."""
    return {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": "", "index": index}, "method": method}}}


def button_widget(name, size, sprite, icon, icon_size, behaviours=()):
    return ui(name, size, [image(sprite, taps=True), {"type": "Button"}] + list(behaviours),
              [ui("Icon", icon_size, [image(icon)])])


def pulse(lo, hi, duration):
    return {"type": "TweenScale", "fields": {"from": vec(lo, lo, 1), "to": vec(hi, hi, 1),
                                             "duration": duration, "style": 2}}


def ui_templates():
    filled = {"type": 3, "fillMethod": 0, "fillAmount": 0}
    radial = {"type": 3, "fillMethod": 4, "fillAmount": 1, "fillOrigin": 2, "fillClockwise": False}
    return {
        # Outing progress bar over an animal.
        "UI/AnimalPlayTimeProBar": ui("AnimalPlayTimeProBar", (180, 40),
                                      [{"type": "AnimalPlayTimeProBar", "fields": {"leftTimeImage": "Bar"}}], [
            ui("Bg", (0, 0), [image("Atlas/Main:bar_bg", (0, 0, 0, 0.5))], stretch=True),
            ui("Bar", (0, 0), [image("Atlas/Main:bar", (0.45, 0.85, 0.4, 1), **filled)], stretch=True),
            ui("Text", (0, 0), [text("", 24)], stretch=True),
        ]),
        # A play place to send the board's animal to.
        "UI/AnimalPlayPosButton": button_widget("AnimalPlayPosButton", (140, 140), "Atlas/Main:btn_green",
                                                "Atlas/Main:animal", (90, 90),
                                                [{"type": "AnimalPlayPosButton"}, click(2, "OnClick")]),
        # A play place's sign while an animal can be sent there.
        "UI/AnimalPlaySignBtn": ui("AnimalPlaySignBtn", (110, 110),
                                   [image("Atlas/Main:unlock_bubble", taps=True), {"type": "Button"},
                                    pulse(0.9, 1.05, 0.8), {"type": "AnimalPlaySignBtn"}, click(3, "OnSelfButtonClick")],
                                   [ui("Icon", (70, 70), [image("Atlas/Main:animal")])]),
        # Skips the rest of an outing for a video.
        "UI/PlayTimeGetBtn": button_widget("PlayTimeGetBtn", (130, 130), "Atlas/Main:btn_yellow",
                                           "Atlas/Main:ad_icon", (80, 80), [{"type": "PlayTimeGetBtn"}, click(2, "OnClick")]),
        # Takes an outing's likability reward.
        "UI/PlayLikabilityGetBtn": ui("PlayLikabilityGetBtn", (130, 130),
                                      [image("Atlas/Main:btn_pink", taps=True), {"type": "Button"},
                                       pulse(0.92, 1.08, 0.6), {"type": "PlayLikabilityGetBtn"}, click(3, "OnClick")],
                                      [ui("Icon", (80, 80), [image("Atlas/Sprites:Love1")])]),
        # The countdown circle of an outing's action.
        "UI/AnimalPlayCountDownSign": ui("AnimalPlayCountDownSign", (100, 100),
                                         [{"type": "AnimalPlayCountDownSign", "fields": {"leftTimeImage": "Circle"}}], [
            ui("Bg", (0, 0), [image("Atlas/Main:quick_bg", (0, 0, 0, 0.45))], stretch=True),
            ui("Circle", (0, 0), [image("Atlas/Main:quick_bg", (1, 0.85, 0.3, 1), **radial)], stretch=True),
        ]),
        # The sign over a tapped animal that opens its interaction board; Face shows its likability.
        "UI/PlaySignBtn": ui("PlaySignBtn", (120, 120),
                             [image("Atlas/Main:unlock_bubble", taps=True), {"type": "Button"},
                              pulse(0.9, 1.05, 0.8), {"type": "PlaySignBtn", "fields": {"faceIcon": "Face"}},
                              click(3, "OnClick")],
                             [ui("Face", (80, 80), [image("Atlas/Sprites:Love1")])]),
        # The marker over the animal the camera follows in photo mode.
        "Focus": ui("Focus", (120, 120), [image("Atlas/Main:hand"),
                                          {"type": "TweenScale", "fields": {"from": [0.6, 0.6, 1], "to": [1, 1, 1],
                                                                            "duration": 0.3}}]),
    }


# --- Dialogs of the world ---------------------------------------------------------------------------

def anchored(name, size, pos, anchor, components=(), children=(), active=True):
    node = ui(name, size, components, children, pos, active=active)
    node["rect"] = rect(size, pos, anchor=anchor)
    return node


def labelled_button(name, size, sprite, method, key, pos=(0, 0), active=True):
    return ui(name, size, [image(sprite, taps=True), {"type": "Button"},
                           {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": "", "index": 0},
                                                                          "method": method}}}],
              [ui("Label", (0, 0), [text("", 40), {"type": "TextHelper", "fields": {"Key": key}}], stretch=True)],
              pos, active=active)


def dialog_templates():
    # Photo mode: the park fills the screen; a bar at the bottom holds back, the shutter and, while a
    # picture is frozen, the save button in the shutter's place. The flash covers everything.
    shutter = ui("ShutterBtn", (200, 200), [image("Atlas/Main:unlock_bubble", taps=True), {"type": "Button"},
                                            {"type": "ButtonEvent", "fields": {"onClick": {
                                                "target": {"path": "", "index": 0}, "method": "PhotoClick"}}}],
                 [ui("Icon", (130, 130), [image("Atlas/Main:photoBtn")])])
    photo = ui("PhotoDialog", (0, 0), [{"type": "PhotoDialog", "fields": {
        "flush": "Flush", "bottom": "Bottom", "photoBtn": "Bottom/ShutterBtn", "saveBtn": "Bottom/SaveBtn"}}], [
        anchored("Bottom", (1080, 280), (0, 170), (0.5, 0), [image("Atlas/Main:tab_bar", (1, 1, 1, 0.85))], [
            labelled_button("BackBtn", (220, 110), "Atlas/Main:btn_yellow", "CloseClick", "UI_PHOTODIALOG_BACK",
                            pos=(-360, 0)),
            shutter,
            labelled_button("SaveBtn", (260, 120), "Atlas/Main:btn_green", "SaveClick", "UI_PHOTODIALOG_SAVE",
                            active=False),
        ]),
        ui("Flush", (0, 0), [{"type": "Image", "fields": {"raycastTarget": False, "color": [1, 1, 1, 0]}}],
           stretch=True, active=False),
    ], stretch=True)
    return {"UI/PhotoDialog": photo, "UI/FeedDialog": feed_dialog()}


# The feeding game's own pictures: icons of the icon table, and the aim ring drawn here.
FEED_SPRITES = {"food": (128, 128), "can": (128, 128), "good": (160, 160), "star": (96, 96),
                "sparkle": (96, 96), "aim": (200, 200)}
AIM_PICTURE = ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">\n'
               '  <circle cx="100" cy="100" r="88" fill="none" stroke="#ffffff" stroke-width="14"/>\n'
               '  <circle cx="100" cy="100" r="88" fill="none" stroke="#f25a4f" stroke-width="8"/>\n'
               '  <circle cx="100" cy="100" r="44" fill="none" stroke="#f25a4f" stroke-width="6" stroke-opacity="0.7"/>\n'
               '  <circle cx="100" cy="100" r="10" fill="#f25a4f"/>\n'
               '</svg>\n')


def food_button(name, y, icon, count=False, chosen=False):
    """A food of the row; its first child is the food's picture. The chosen one stands out of the
    row to the left."""
    children = [ui("Icon", (130, 130), [image(icon)])]
    if count:
        children.append(ui("Count", (120, 50), [text("0", 36, (0.2, 0.2, 0.2, 1))], pos=(50, -70)))
    return ui(name, (190, 190), [image("Atlas/Main:btn_yellow", taps=True), {"type": "Button"},
                                 {"type": "ButtonEvent", "fields": {"onClick": {
                                     "target": {"path": "Goods", "index": 0}, "method": "Click",
                                     "parameters": [name.lower()]}}}],
              children, pos=(-60 if chosen else 0, y))


def feed_dialog():
    # Over the close-up: a swipe anywhere throws; the aim circle pulses over the animal in the
    # middle of the screen (1 to 0.1 and back once a second), the rating shows above it, the foods
    # stand in a column on the right, the can purchase panel opens in the middle.
    circle = ui("Circle", (260, 260), [image("Atlas/Feed:aim"),
                                       {"type": "TweenScale", "fields": {"from": [1, 1, 1], "to": [0.1, 0.1, 1],
                                                                         "duration": 0.5, "style": 2}}])
    hidden = (1, 1, 1, 0)
    win = ui("Win", (600, 400), [{"type": "ShowWin", "fields": {
        "q": "Win/Q", "w": "Win/W", "e": "Win/E", "r": "Win/R", "z": "Win/Z", "x": "Win/X",
        "iCircle": "Circle", "curve": [[0, 0, 0, 0], [1, 1, 0, 0]]}}], [
        ui("Q", (220, 220), [image("Atlas/Feed:good", hidden)]),
        ui("W", (110, 110), [image("Atlas/Feed:star", hidden)], pos=(-200, 60)),
        ui("E", (120, 120), [image("Atlas/Feed:star", hidden)], pos=(0, 170)),
        ui("R", (110, 110), [image("Atlas/Feed:star", hidden)], pos=(200, 60)),
        ui("Z", (100, 100), [image("Atlas/Feed:sparkle", hidden)], pos=(-150, 130)),
        ui("X", (100, 100), [image("Atlas/Feed:sparkle", hidden)], pos=(150, 130)),
    ], pos=(0, 420))
    goods = anchored("Goods", (240, 720), (-150, 0), (1, 0.5), [{"type": "GoodsBtn", "fields": {
        "goods1": "Goods/Goods1", "goods2": "Goods/Goods2", "goods3": "Goods/Goods3", "go": "CanPanel",
        "guideAnim": "Hint", "fruit": "Goods/Goods2/Count", "guantou": "Goods/Goods3/Count",
        "circle": "Circle"}}], [
        food_button("Goods1", 240, "Atlas/Feed:food", chosen=True),
        food_button("Goods2", 0, "Fruit:tj_apple", count=True),
        food_button("Goods3", -240, "Atlas/Feed:can", count=True),
    ])
    can_panel = ui("CanPanel", (720, 520), [image("Atlas/Common:dialog_frame", (1, 0.97, 0.9, 1), taps=True)], [
        ui("Icon", (150, 150), [image("Atlas/Feed:can")], pos=(0, 120)),
        ui("Title", (640, 90), [text("", 40, (0.2, 0.2, 0.2, 1)),
                                {"type": "TextHelper", "fields": {"Key": "UI_FEEDDIALOG_CANTITLE"}}], pos=(0, -10)),
        ui("BuyBtn", (320, 110), [image("Atlas/Main:btn_green", taps=True), {"type": "Button"},
                                  {"type": "ButtonEvent", "fields": {"onClick": {
                                      "target": {"path": "Goods", "index": 0}, "method": "GetGuantou"}}}],
           [ui("Diamond", (60, 60), [image("Atlas/Main:diamond")], pos=(-90, 0)),
            ui("Label", (200, 90), [text("10", 44)], pos=(30, 0))], pos=(0, -150)),
        ui("CloseBtn", (90, 90), [image("Atlas/Main:close", taps=True), {"type": "Button"},
                                  {"type": "ButtonEvent", "fields": {"onClick": {
                                      "target": {"path": "Goods", "index": 0}, "method": "Back"}}}],
           pos=(320, 220)),
    ], active=False)
    return ui("FeedDialog", (0, 0), [{"type": "FeedDialog", "fields": {
        "fruit": "Goods/Goods2/Count", "guantou": "Goods/Goods3/Count"}}], [
        ui("SwipeArea", (0, 0), [{"type": "Image", "fields": {"raycastTarget": True, "color": [1, 1, 1, 0]}},
                                 {"type": "FingerPosition", "fields": {"goods": "Goods"}}], stretch=True),
        circle,
        win,
        ui("Hint", (140, 140), [image("Atlas/Main:hand"),
                                {"type": "TweenPosition", "fields": {"from": [0, -520, 0], "to": [0, -300, 0],
                                                                     "duration": 0.8, "style": 1}}], pos=(0, -520)),
        goods,
        # In the board's own places, over its close and help buttons: the close button closes the
        # game (the back key too) and the board hears it.
        ui("BackBtn", (120, 120), [image("Atlas/Main:close", taps=True), {"type": "Button"}, {"type": "MenuBackBtn"}],
           pos=(-440, 620)),
        ui("QuestionBtn", (100, 100),
           [image("Atlas/Main:unlock_bubble", taps=True), {"type": "Button"},
            {"type": "ButtonEvent", "fields": {"onClick": {"target": {"path": "", "index": 0},
                                                           "method": "OnQuestionBtnClick"}}}],
           [ui("Q", (0, 0), [text("?", 56, (0.2, 0.2, 0.2, 1))], stretch=True)], pos=(440, 620)),
        can_panel,
    ], stretch=True)


# --- Effects ---------------------------------------------------------------------------------------

# name -> (seconds, sparks: (name, offset, size, colour))
EFFECTS = {
    "AnimalBornEffect": (1.5, [("Burst", (0, 0.5, 0), 3.0, "#FFF3A0"), ("Glow", (0, 0, 0), 4.0, "#FFFFFF80")]),
    "HeartEffect": (1.0, [("Heart", (0, 1.0, 0), 1.2, "#FF6F91"), ("Spark", (0.5, 1.5, 0), 0.6, "#FFC2D1")]),
    "GrowEffect": (1.2, [("Leaves", (0, 0.5, 0), 2.5, "#7ED957"), ("Spark", (0, 1.2, 0), 1.0, "#FFF7B0")]),
    "WaterBoiling": (2.0, [("Splash", (0, 0, 0), 5.0, "#BFE6FF"), ("Foam", (0, 1.0, 0), 3.0, "#FFFFFF")]),
}


def effect_templates():
    out = {}
    for name, (seconds, sparks) in EFFECTS.items():
        out["Effect/" + name] = {
            "name": name,
            "components": [{"type": "ParticleSystem", "fields": {
                "duration": seconds, "loop": False, "playOnAwake": True, "stopAction": 2}}],
            "children": [marker(n, p, s, c) for n, p, s, c in sparks],
        }
    return out


# --- The rest of the park scene ---------------------------------------------------------------------

# The camera looks at the world's origin (area 0's middle) from the south: an area move to a point
# ends looking at that point, as the move's goal is the camera's start plus the point.
CAMERA_POSITION = (0, 34, -34)
CAMERA_EULER = (45, 0, 0)
# The middle of the map, and an island left of the second land.
MAP_CENTRE = (AREA_SPACING / 2, 0, AREA_SPACING * 1.5)
ISLAND = (-24, 0, 24)


# The shared materials' looks by season: spring, autumn, winter.
SEASON_LOOKS = {
    "grass_mat": "Grass", "colors_grass": ["#7CC850", "#D8A040", "#F2F6FA"],
    "tree_mat": "Trees", "textures_tree": ["Park/TreeSpring", "Park/TreeAutumn", "Park/TreeWinter"],
    "hill_bush_mat": "HillBush", "colors_hill_bush": ["#4E9A3A", "#B8642E", "#DCE4EA"],
    "ground_mat": "Ground", "textures_ground": ["Park/GroundSpring", "Park/GroundAutumn", "Park/GroundWinter"],
    "small_hill_mat": "SmallHill", "colors_small_hill": ["#6DB54A", "#C7873A", "#E8EEF2"],
}
# The night: glow-worms over the meadows, camp fires by the lake; glow-worms glow green or gold.
GLOW_WORMS = [(-12, 2, 18), (4, 2.5, 30), (20, 2, 14), (30, 3, 44), (-20, 2.5, 50), (10, 2, 60)]
FIRES = [(-26, 0, 30), (26, 0, 58)]
GLOW_GRADIENTS = [
    {"colorKeys": [{"color": "#C8FF6A", "time": 0}, {"color": "#4CD96400", "time": 1}]},
    {"colorKeys": [{"color": "#FFE27A", "time": 0}, {"color": "#FFB43200", "time": 1}]},
]
NO_NIGHT_ZONES = [(-40, 6, -40)]


def scene_templates():
    lands = [(x * AREA_SPACING, z * AREA_SPACING) for x, z in AREA_CENTRES]
    min_x, max_x = min(x for x, _ in lands), max(x for x, _ in lands)
    min_z, max_z = min(z for _, z in lands), max(z for _, z in lands)
    reach = -CAMERA_POSITION[2]  # how far ahead of the camera its ground point lies
    rig = {
        "name": "CameraRig",
        "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": vec(*CAMERA_POSITION), "rotation": vec(*CAMERA_EULER)},
             "components": [
                 {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000}},
                 {"type": "CameraController", "fields": {
                     "cameraCurve": [[0, 0, 0, 0], [1, 1, 0, 0]],
                     "useMouse": True,
                     # A wheel notch (a tenth of an axis unit) zooms by 3 degrees; the pinch keeps
                     # scaleFactor 1.
                     "wheelFactor": 30,
                     # The ground point the camera looks at stays over the lands.
                     "xMin": round3(min_x - 6), "xMax": round3(max_x + 6),
                     "zMin": round3(min_z - reach - 6), "zMax": round3(max_z - reach + 6),
                     "target": "CameraTarget",
                     "cameraFocusOffset": [0, 0, 0],
                     "distance": 70, "yMinLimit": 5, "yMaxLimit": 30,
                     # The outing view: from the front right over the middle of the map.
                     "target_pos": [36, 30, 0], "target_qua": [35, -45, 0]}},
                 # Its sky, the night's colour grading (off by day) and the sunny days' glow.
                 {"type": "Skybox", "fields": {"material": "DaySky"}},
                 {"type": "DayNight", "enabled": False, "fields": {"shader": "DayNight", "colRange": 0.75}},
                 {"type": "ImageEffect", "fields": {"material": "Bloom"}},
                 # What the volumes without night feel.
                 {"type": "SphereCollider", "fields": {"radius": 0.5}},
                 {"type": "Cameras", "fields": {"night": "NightCamera", "wea": "WeatherCamera"}}],
             # The feeding game's food, the camera's first child: shown while the game is, tilted
             # down 12 degrees so that from the close-up its throw reaches the animal.
             "children": [
                 {"name": "Food", "active": False,
                  "transform": {"position": [0, -3.28, 7.13], "rotation": [12, 0, 0]},
                  "components": [
                      {"type": "SpriteRenderer", "fields": {"sprite": "Atlas/Feed:food", "size": 1.2}},
                      {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": False}},
                      {"type": "Throw", "fields": {"posx": 1, "Spritedef": "Atlas/Feed:food",
                                                   "preps": "Effect/WaterBoiling"}}]}]},
            # The orbit pivot of photo mode, in the middle of the map until it follows an animal.
            {"name": "CameraTarget", "transform": {"position": vec(*MAP_CENTRE)}},
            # Shown at night only: it follows the main camera and lights the glow-worms and fires.
            {"name": "NightCamera", "active": False,
             "components": [
                 {"type": "Camera", "fields": {"fieldOfView": 60}},
                 {"type": "NightCamera", "fields": {
                     "Par": "Main Camera",
                     "psGlowWarms": ["NightLife/GlowWorm_%d" % i for i in range(len(GLOW_WORMS))],
                     "fire": ["NightLife/Fire_%d" % i for i in range(len(FIRES))]}}]},
            # The weather's overlay, in front of its own camera.
            {"name": "WeatherCamera",
             "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}],
             "children": [{"name": "Overlay", "transform": {"position": [0, 0, 1]},
                           "components": [{"type": "SpriteRenderer", "enabled": False}]}]},
            {"name": "NightLife", "children":
                [{"name": "GlowWorm_%d" % i, "transform": {"position": vec(*place)}, "active": False,
                  "components": [
                      {"type": "ParticleSystem", "fields": {"duration": 2, "loop": True}},
                      {"type": "Glowworm", "fields": {"gradient": GLOW_GRADIENTS}}]}
                 for i, place in enumerate(GLOW_WORMS)] +
                [dict(marker("Fire_%d" % i, place, 1.2, "#FF8A2A"), active=False) for i, place in enumerate(FIRES)]},
            # The park's clock of seasons' look, day and night, and weather.
            {"name": "Sky", "components": [
                {"type": "DayAndNightController", "fields": {
                    "skybox": "Main Camera", "day_mat": "DaySky", "night_mat": "NightSky",
                    "_DayNight": "Main Camera", "nightCamera": "NightCamera"}},
                {"type": "WeatherChange", "fields": {
                    "fog": "WeatherFog", "rain": "WeatherRain", "snow": "WeatherSnow",
                    "spriteRenderer": "WeatherCamera/Overlay",
                    # The camera's second image effect: the first is the colour grading.
                    "bloom": {"path": "Main Camera", "index": 1}}},
                {"type": "WeatherController", "fields": {"weatherChange": "Sky", "WeatherCamera": "WeatherCamera"}}]},
        ],
    }
    overlay = {
        "name": "UIHUD", "layer": UI_LAYER, "rect": rect((0, 0), stretch=True),
        "components": [
            # Under every dialog.
            {"type": "Canvas", "fields": {"sortingOrder": -100}},
            {"type": "UIHUD", "fields": {"nameTemplate": "AnimalNameText",
                                         "floaterTemplate": "LikabilityAddValueText"}}],
        "children": [
            # The name over an animal, copied for each: takes no taps; hidden, as the overlay shows
            # the copies only while names are on.
            ui("AnimalNameText", (240, 48), [text("", 28), {"type": "AnimalNameText"}], active=False),
            # The "+N" likability floater of the interaction board.
            ui("LikabilityAddValueText", (200, 60), [text("+0", 40, (1, 0.45, 0.6, 1))], active=False),
        ],
    }

    def gift_box(name, item, place, colour_):
        return {"name": name, "transform": {"position": vec(*place)},
                "components": [{"type": "GiftBox", "fields": {"RewardItem": item, "btnTransform": name + "/BtnAnchor"}}],
                "children": [marker("Model", (0, 0, 0), 2.0, colour_),
                             {"name": "BtnAnchor", "transform": {"position": [0, 4, 0]}}]}

    def bird(i):
        return {"name": "Bird_%d" % i, "transform": {"position": vec(-20 + 20 * i, 22, 20 + 10 * i)},
                "components": [
                    {"type": "MoveOnSky", "fields": {"speed": 6, "bounds": {
                        "xMin": round3(min_x - 10), "xMax": round3(max_x + 10), "yMin": 18, "yMax": 26,
                        "zMin": round3(min_z - 10), "zMax": round3(max_z + 10)}}},
                    {"type": "WorldMarker", "fields": {"color": "#3A3A46", "size": 0.8}}]}

    def fish_point(area):
        x, z = AREA_CENTRES[area]
        x, z = x * AREA_SPACING - 19, z * AREA_SPACING
        path = "FishPoints/FishPoint_%d/" % area
        effect = lambda name: {"name": name, "components": [
            {"type": "ParticleSystem", "fields": {"duration": 1.5, "loop": True, "playOnAwake": False}}]}
        return {"name": "FishPoint_%d" % area, "transform": {"position": vec(x, 0, z)},
                "components": [{"type": "FishPoint", "fields": {
                    "MapArea": area, "Camera": path + "FishCamera", "fishShowPoint": path + "ShowPoint",
                    "fishingwait": path + "Wait", "fishinghook": path + "Hook", "fishingget": path + "Get"}}],
                "children": [
                    marker("Jetty", (0, 0, 0), 1.6, "#8B5A2B"),
                    # Looks down at the water beside the jetty; it only lends its pose to the camera.
                    {"name": "FishCamera", "transform": {"position": [-4, 9, -10], "rotation": [35, 20, 0]},
                     "components": [{"type": "Camera", "enabled": False, "fields": {"fieldOfView": 40}}]},
                    {"name": "ShowPoint", "transform": {"position": [0, 3, 0]},
                     "components": [{"type": "FishShowPoint"}]},
                    effect("Wait"), effect("Hook"), effect("Get")]}

    park = {
        "name": "Park",
        "children": [
            {"name": "Controllers", "components": [
                {"type": "SeasonController", "fields": SEASON_LOOKS},
                {"type": "AnimalMoveTargets"},
                {"type": "EffectController"},
                {"type": "AnimalController", "fields": {"giftBox": "CoinGiftBox", "loveBox": "LoveGiftBox"}},
                # Performs a replacement once its video has been watched.
                {"type": "UICtrl"}]},
            # A coin box and a love box at the back corners of the first land, each with the anchor
            # its screen button floats at.
            gift_box("CoinGiftBox", 0, (-6.5, 0, 6.5), "#FACC33"),
            gift_box("LoveGiftBox", 1, (6.5, 0, 6.5), "#F2668C"),
            {"name": "Sun", "transform": {"position": [0, 120, 36], "rotation": [50, -30, 0]},
             "components": [{"type": "SunControl", "fields": {"sunRotationSpeed_x": 0, "sunRotationSpeed_y": 1.5}}]},
            {"name": "Clouds", "transform": {"position": [0, 0, 0]},
             "components": [{"type": "CloudsControl", "fields": {"cloudsMoveSpeed_x": 0.15, "cloudsMoveSpeed_z": 0}}],
             "children": [marker("Cloud_%d" % i, (x, 28, z), 7, "#FFFFFFCC")
                          for i, (x, z) in enumerate([(-30, 10), (5, 45), (35, 80), (-15, 70)])]},
            {"name": "Birds", "children": [bird(i) for i in range(3)]},
            # Where the night stays away: the pavilion beside the first land.
            {"name": "NoNightZones", "children": [
                {"name": "NoNight_%d" % i, "transform": {"position": vec(*place)},
                 "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": [12, 12, 12]}},
                                {"type": "NoNightCamera"}]}
                for i, place in enumerate(NO_NIGHT_ZONES)]},
            # Strings of lights along the lake, lit one bulb after another.
            {"name": "LightStrings", "components": [{"type": "LightsController"}],
             "children": [{"name": "Bulb_%d" % i, "transform": {"position": vec(-30 + 3 * i, 2, 40)},
                           "components": [{"type": "ParticleSystem", "fields": {
                               "duration": 0.6, "loop": False, "playOnAwake": False}}]}
                          for i in range(8)]},
            # The fishing points at the lake's edge beside the first three lands.
            {"name": "FishPoints", "components": [{"type": "FishPointController"}],
             "children": [fish_point(area) for area in FISH_POINT_AREAS]},
            # A windmill on an island in the lake, its sails turning.
            {"name": "Windmill", "transform": {"position": vec(*ISLAND)},
             "children": [
                 {"name": "Island", "components": [{"type": "WorldShape", "fields": {
                     "kind": 1, "size": [8, 8], "color": "#C9B27C", "layer": 1}}]},
                 marker("Tower", (0, 0, 0), 4, "#EFE6D2"),
                 {"name": "Sails", "transform": {"position": [0, 4, -0.5]},
                  "components": [{"type": "Rotate", "fields": {"eulerAngle": [0, 0, 40], "timeScale": True}}],
                  "children": [marker("Sail_%d" % i, (x, y, 0), 1.2, "#8B5A2B")
                               for i, (x, y) in enumerate([(1.5, 0), (-1.5, 0), (0, 1.5), (0, -1.5)])]}]},
        ],
    }
    return {"World/CameraRig": rig, "World/UIHUD": overlay, "World/Park": park}


def dump(value):
    return json.dumps(with_clicks(value), ensure_ascii=False, indent=1) + "\n"


def outputs():
    files = {os.path.join("Map.template.json"): dump(map_template()).encode("utf-8")}
    with open(os.path.join(RES, "AnimalData.json"), encoding="utf-8") as f:
        kinds = [row["AnimalID"] for row in json.load(f)]
    with open(os.path.join(RES, "MagicalAnimalInfo.json"), encoding="utf-8") as f:
        kinds += [row[1] for row in json.load(f)["MagicalAnimalInfo"]["Values"]]
    missing = [k for k in kinds if k not in ANIMALS]
    if missing:
        raise SystemExit("AnimalData.json names kinds this script does not know: %s" % missing)
    for animal_id in kinds:
        kind = ANIMALS[animal_id]
        files[os.path.join("Animals", "%d.template.json" % animal_id)] = dump(animal_template(animal_id, kind)).encode("utf-8")
        clip = kind[0]
        files[os.path.join("Atlas", "Animals", clip + ".svg")] = animal_picture(clip, kind[3]).encode("utf-8")
    atlas = {"sprites": [{"name": ANIMALS[k][0], "size": [64, 64]} for k in kinds]}
    files[os.path.join("Atlas", "Animals.atlas.json")] = dump(atlas).encode("utf-8")
    for name in ITEM_PICTURES:
        files[os.path.join("Atlas", "Park", name + ".svg")] = item_picture(name).encode("utf-8")
    park = {"sprites": [{"name": name, "size": [w, h]} for name, (w, h, _) in ITEM_PICTURES.items()]}
    files[os.path.join("Atlas", "Park.atlas.json")] = dump(park).encode("utf-8")
    feed = {"sprites": [{"name": name, "size": [w, h]} for name, (w, h) in FEED_SPRITES.items()]}
    files[os.path.join("Atlas", "Feed.atlas.json")] = dump(feed).encode("utf-8")
    files[os.path.join("Atlas", "Feed", "aim.svg")] = AIM_PICTURE.encode("utf-8")
    for path, template in list(ui_templates().items()) + list(dialog_templates().items()) + list(effect_templates().items()) + list(scene_templates().items()):
        files[path + ".template.json"] = dump(template).encode("utf-8")
    return files


def sync(files, argv, what, script):
    """Writes the files under resources/ (or, with --check, says which differ and returns 1)."""
    check = "--check" in argv[1:]
    stale = []
    for relative, data in sorted(files.items()):
        path = os.path.join(RES, relative)
        try:
            with open(path, "rb") as f:
                same = f.read() == data
        except FileNotFoundError:
            same = False
        if same:
            continue
        stale.append(relative)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
    if check and stale:
        print("%s out of date (run %s): %s" % (what, script, ", ".join(stale)))
        return 1
    if not check:
        print("wrote %d files" % len(stale))
    return 0


def main(argv):
    return sync(outputs(), argv, "world content", "scripts/world_content.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
