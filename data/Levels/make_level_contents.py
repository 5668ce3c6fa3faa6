#!/usr/bin/env python3
"""Writes the level contents: one theme and one player castle per land, the theme's three ground
pieces, an enemy castle per level of each land (as many as its LevelsConfig has templates), the
tutorial castle, the level collection and the addressable keys of all of them. Run from the
repository root."""
import json
import math
import os

LANDS = [
    # name, levels config, sky colour, ground colour, stone colour, roof colour
    ("Meadow", "LevelsConfig1", (0.55, 0.78, 0.95), (0.35, 0.62, 0.25), (0.72, 0.70, 0.66), (0.70, 0.25, 0.20)),
    ("Highlands", "LevelsConfig2", (0.62, 0.72, 0.85), (0.45, 0.52, 0.30), (0.60, 0.58, 0.55), (0.30, 0.35, 0.55)),
    ("Marsh", "LevelsConfig3", (0.60, 0.68, 0.62), (0.30, 0.40, 0.25), (0.50, 0.48, 0.40), (0.35, 0.45, 0.25)),
    ("Glacier", "LevelsConfig4", (0.80, 0.88, 0.96), (0.88, 0.92, 0.96), (0.70, 0.78, 0.85), (0.25, 0.45, 0.70)),
]


def color(rgb):
    return {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": 1.0}


def box(name, position, scale, rgb):
    return {
        "name": name,
        "transform": {"position": dict(zip("xyz", position)), "scale": dict(zip("xyz", scale))},
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
            {"type": "MeshRenderer", "fields": {"materials": [{"color": color(rgb)}]}},
        ],
    }


def solid(name, position, scale, rgb, rotation=None):
    """A box that the ground layer's ray casts and marches stand on."""
    part = box(name, position, scale, rgb)
    part["layer"] = GROUND_LAYER
    if rotation is not None:
        part["transform"]["rotation"] = dict(zip("xyzw", rotation))
    part["components"].append({"type": "BoxCollider", "fields": {"material": "PhysicsMaterials/Ground"}})
    return part


# The battlefield is laid from these pieces, left to right (the Ground component lays 30 flat ones
# from x = -200, so the strip reaches x = 160 and past it by its steps). A piece's origin is the
# middle of its left-hand surface line's length, at that surface's height; a castle stands there.
GROUND_LAYER = 8
FLAT_LENGTH = 12
STEP_LENGTH = 4
STEP_RISE = 1
# How far the pieces reach down and across the field (the camera looks along +z from z < 0).
GROUND_DEPTH = 20
GROUND_WIDTH = 80
GROUND_CENTER_Z = 10


def ground_piece(name, length, rise, can_castle, parts):
    # The box's x half-extent is half the length and its y half-extent the rise of a step.
    return {
        "name": name,
        "layer": GROUND_LAYER,
        "components": [
            {
                "type": "GroundSegment",
                "fields": {
                    "bounds": {"center": {"x": 0, "y": 0, "z": 0}, "size": {"x": length, "y": 2 * rise, "z": GROUND_WIDTH}},
                    "canCastleBePlaced": can_castle,
                },
            }
        ],
        "children": parts,
    }


def flat_ground(name, rgb):
    surface = solid("Surface", (0, -GROUND_DEPTH / 2, GROUND_CENTER_Z), (FLAT_LENGTH, GROUND_DEPTH, GROUND_WIDTH), rgb)
    return ground_piece(name, FLAT_LENGTH, 0, True, [surface])


def step_ground(name, sign, rgb):
    """A ramp rising (sign 1) or falling (sign -1) by STEP_RISE over STEP_LENGTH on a base block
    whose top is the lower of the two surfaces."""
    low = min(0, sign * STEP_RISE)
    base = solid("Base", (0, low - GROUND_DEPTH / 2, GROUND_CENTER_Z), (STEP_LENGTH, GROUND_DEPTH, GROUND_WIDTH), rgb)
    # A slab one unit thick whose top face runs from (-L/2, 0) to (L/2, sign * rise).
    angle = sign * math.atan2(STEP_RISE, STEP_LENGTH)
    thickness = 1.0
    top_mid_y = sign * STEP_RISE / 2
    x = thickness / 2 * math.sin(angle)
    y = top_mid_y - thickness / 2 * math.cos(angle)
    rotation = (0.0, 0.0, round(math.sin(angle / 2), 6), round(math.cos(angle / 2), 6))
    slope = round(math.hypot(STEP_LENGTH, STEP_RISE), 6)
    ramp = solid("Ramp", (round(x, 6), round(y, 6), GROUND_CENTER_Z), (slope, thickness, GROUND_WIDTH), rgb, rotation)
    return ground_piece(name, STEP_LENGTH, STEP_RISE, False, [base, ramp])


def castle(name, towers, height, stone, roof, tutorial=False):
    """A wall between towers, each tower `height` blocks high with a roof block on top."""
    parts = [box("Wall", (0, 1.5, 0), (2 * towers + 2, 3, 1.5), stone)]
    for t in range(towers):
        x = (t - (towers - 1) / 2) * 4
        for level in range(height):
            parts.append(box(f"Tower{t}_Block{level}", (x, 1 + 2 * level, 0), (2, 2, 2), stone))
        parts.append(box(f"Tower{t}_Roof", (x, 2 * height + 0.5, 0), (2.4, 1, 2.4), roof))
    # Arrows stick into the castle's stone.
    for part in parts:
        part["components"].append({"type": "BoxCollider", "fields": {"material": "PhysicsMaterials/Stone"}})
    return {
        "name": name,
        "components": [{"type": "LevelContent", "fields": {"castle": "Castle", "isSubLevel": False}}],
        "children": [{"name": "Castle", "children": parts}],
    }


def theme(name, sky, segments):
    flat, up, down = segments
    return {
        "name": name,
        "components": [
            {
                "type": "Theme",
                "fields": {
                    "skyMaterial": {"name": name + "Sky", "color": color(sky)},
                    "groundSegmentsSetting": {"horizontalSegment": flat, "upSegment": up, "downSegment": down},
                },
            }
        ],
    }


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def main():
    addressables_path = "data/Addressables.json"
    with open(addressables_path) as f:
        addressables = json.load(f)
    packs = []
    for land, config, sky, ground, stone, roof in LANDS:
        with open(f"data/Configs/{config}.json") as f:
            levels = json.load(f)["LevelTemplates"]
        theme_key = f"Theme_{land}"
        # The ground pieces load by asset name when the strip is laid.
        segments = tuple(f"Levels/Themes/{land}/Ground{kind}" for kind in ("Flat", "Up", "Down"))
        write(f"data/{segments[0]}.json", flat_ground(f"{land}GroundFlat", ground))
        write(f"data/{segments[1]}.json", step_ground(f"{land}GroundUp", 1, ground))
        write(f"data/{segments[2]}.json", step_ground(f"{land}GroundDown", -1, ground))
        write(f"data/Levels/Themes/{land}.json", theme(theme_key, sky, segments))
        addressables[theme_key] = f"Levels/Themes/{land}"
        player_key = f"Castle_{land}_Player"
        write(f"data/Levels/Castles/{land}/Player.json", castle(player_key, 2, 2, stone, roof))
        addressables[player_key] = f"Levels/Castles/{land}/Player"
        enemies = []
        for i, level in enumerate(levels):
            key = f"Castle_{land}_{i + 1:02d}"
            towers = 1 + i % 3
            height = max(1, min(level.get("maxHeight", 4), 1 + i // 3))
            write(f"data/Levels/Castles/{land}/Enemy_{i + 1:02d}.json", castle(key, towers, height, stone, roof))
            addressables[key] = f"Levels/Castles/{land}/Enemy_{i + 1:02d}"
            enemies.append(key)
        packs.append(
            {
                "LevelsConfig": config,
                "areaImage": "",
                "helmetImage": "",
                "theme": theme_key,
                "playerCastleCollection": {"castlePrefabs": [player_key]},
                "enemyCastleCollection": {"castlePrefabs": enemies},
            }
        )
    tutorial_key = "Castle_Tutorial"
    write("data/Levels/Castles/Tutorial.json", castle(tutorial_key, 1, 1, LANDS[0][4], LANDS[0][5]))
    addressables[tutorial_key] = "Levels/Castles/Tutorial"
    write(
        "data/Settings/LevelCollection.json",
        {
            "LevelPacks": packs,
            "levelTypes": [
                {"name": "Regular", "feature": "Default"},
                {"name": "Army", "feature": "Army"},
                {"name": "Boss", "feature": "Boss"},
            ],
        },
    )
    write("data/Settings/TutorialsSettings.json", {"BeginingTutorialContent": tutorial_key})
    write(addressables_path, addressables)


if __name__ == "__main__":
    main()
