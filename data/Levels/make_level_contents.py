#!/usr/bin/env python3
"""Writes the level contents: one theme and one player castle per land, the theme's three ground
pieces, an enemy content per level of each land (as many as its LevelsConfig has templates: a
castle, an army, or both), the tutorial castle, the level collection and the addressable keys of all of them. Run from the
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


# Castles stand with their origin on the ground surface; the player's faces +x, the enemy's -x.
# Each upgrade step is a CastleModule child of the Castle object (child order is step order) with
# its box colliders on layer 0 and its CastleStackZones on the roof, where units stand at the
# zone's height. A player slot is a zone of one 1.5 square: one archer both at the spawner's 1.5
# step and for the archer kind's one-unit footprint, so the castle's slot count is the number of
# archers it takes.
CASTLE_LAYER = 0
SLOT = 1.5
PLAYER_ARCHER = "Units/PlayerArcher"
ENEMY_ARCHER = "Units/EnemyArcher"
ENEMY_BOSS = "Units/EnemyBoss"
GATE = (0.30, 0.20, 0.12)


def vec(v):
    return dict(zip("xyz", v))


def block(name, position, scale, rgb):
    """A drawn box with its collider on the castle layer."""
    part = box(name, position, scale, rgb)
    part["layer"] = CASTLE_LAYER
    # Arrows stick into the castle's stone.
    part["components"].append({"type": "BoxCollider", "fields": {"material": "PhysicsMaterials/Stone"}})
    return part


def zone(name, position, scale, archetype=None):
    fields = {"Archetype": archetype} if archetype else {}
    return {
        "name": name,
        "transform": {"position": vec(position), "scale": vec(scale)},
        "components": [{"type": "CastleStackZone", "fields": fields}],
    }


def slot_grid(prefix, centre, columns, rows, archetype):
    """columns x rows one-slot zones centred on `centre` (x along the wall, z into the picture)."""
    zones = []
    for r in range(rows):
        for c in range(columns):
            x = centre[0] + (c - (columns - 1) / 2) * SLOT
            z = centre[2] + (r - (rows - 1) / 2) * SLOT
            zones.append(zone(f"{prefix}{r}{c}", (x, centre[1], z), (SLOT, 1, SLOT), archetype))
    return zones


def module(name, position, parts, active=True):
    node = {
        "name": name,
        "transform": {"position": vec(position)},
        "components": [{"type": "CastleModule"}],
        "children": parts,
    }
    if not active:
        node["active"] = False
    return node


def content(name, castle_fields, modules):
    return {
        "name": name,
        "components": [{"type": "LevelContent", "fields": {"castle": "Castle", "isSubLevel": False}}],
        "children": [{"name": "Castle", "components": [{"type": "Castle", "fields": castle_fields}], "children": modules}],
    }


def point(p=(0, 0, 0)):
    return {"localPosition": vec(p)}


def player_castle(name, stone, roof):
    """Three steps: the keep with twelve archer slots, a tower beside it, and a high tower that
    replaces the tower; the god platform in front and the bonus annex behind stay hidden."""
    keep = module("Keep", (0, 0, 0), [
        block("Body", (0, 2, 0), (7, 4, 5), stone),
        box("Battlements", (0, 4.15, 2.6), (7, 0.3, 0.2), roof),
    ] + slot_grid("Slot", (0, 4, 0), 4, 3, PLAYER_ARCHER))
    tower = module("Tower", (-5.5, 0, 0), [
        block("Body", (0, 3, 0), (3.2, 6, 3.2), stone),
        box("Roof", (0, 6.1, 0), (3.4, 0.2, 3.4), roof),
    ] + slot_grid("Slot", (0, 6.2, 0), 2, 1, PLAYER_ARCHER))
    high_tower = module("HighTower", (-5.5, 0, 0), [
        block("Body", (0, 4, 0), (3.2, 8, 3.2), stone),
        box("Roof", (0, 8.1, 0), (3.4, 0.2, 3.4), roof),
    ] + slot_grid("Slot", (0, 8.2, 0), 2, 2, PLAYER_ARCHER))
    god = module("GodPlatform", (5.5, 0, 0), [
        block("Body", (0, 2.5, 0), (2.5, 5, 2.5), stone),
        box("Roof", (0, 5.1, 0), (2.7, 0.2, 2.7), roof),
        zone("GodSlot", (0, 5.2, 0), (SLOT, 1, SLOT)),
    ], active=False)
    bonus = module("BonusAnnex", (-9.5, 0, 0), [
        block("Body", (0, 1.75, 0), (3.2, 3.5, 3.2), stone),
    ] + slot_grid("Slot", (0, 3.5, 0), 2, 1, PLAYER_ARCHER), active=False)
    fields = {
        "subLevel": "Castle/BonusAnnex",
        "godModule": "Castle/GodPlatform",
        "godModuleLocalPosition": vec((5.5, 0, 0)),
        "_isPlayerCastle": True,
        "modulePatches": [{}, {}, {"toDisable": ["Castle/Tower"]}],
        "statuePoints": [point((5.5, 5.2, 0)), point(), point()],
        "godModulePoints": [point((5.5, 0, 0)), point(), point((5.5, 0, 0.5))],
        "subLevelPoints": [point((-9.5, 0, 0)), point(), point()],
    }
    return content(name, fields, [keep, tower, high_tower, god, bonus])


def enemy_castle(name, index, boss, stone, roof):
    """A keep with a row of three archers on its roof, one more every second level up to seven;
    from the fourth castle on a tower behind it holds one more (the boss on a boss level), so a
    castle has one or two modules and three to eight archer slots. The tutorial castle is the
    first: three archers that the player's nine starting archers beat in a few volleys."""
    archers = min(3 + index // 2, 7)
    height = 3 + min(index // 3, 3)
    width = archers + 2
    modules = [module("Keep", (0, 0, 0), [
        block("Body", (0, height / 2, 0), (width, height, 3), stone),
        box("Roof", (0, height + 0.1, 0), (width + 0.2, 0.2, 3.2), roof),
        box("Gate", (0, 0.9, -1.55), (1.2, 1.8, 0.1), GATE),
        zone("Rampart", (0, height + 0.2, 0), (archers, 1, 1), ENEMY_ARCHER),
    ])]
    if index >= 3 or boss:
        top = height + 3
        modules.append(module("Tower", (0, 0, 2.5), [
            block("Body", (0, top / 2, 0), (2, top, 2), stone),
            box("Roof", (0, top + 0.1, 0), (2.2, 0.2, 2.2), roof),
            zone("Lookout", (0, top + 0.2, 0), (1, 1, 1), ENEMY_BOSS if boss else ENEMY_ARCHER),
        ]))
    return content(name, {"_isPlayerCastle": False}, modules)


# Enemy armies stand on the content's ground and march along -x on the battle's nav plane; a
# group's ranks grow behind its marker (+x) and its columns across the field (+z), so a marker
# sits half the block's width on the near side of the field's middle.
SWORDSMAN = "Units/EnemySwordsman"
SHIELD_BEARER = "Units/EnemyShieldBearer"
SUMMONER = "Units/EnemySummoner"


def group(marker, count, archetype, columns, min_units=1):
    return {"marker": marker, "count": count, "archetype": archetype,
            "format": {"ColumnQuantity": columns, "StepBetweenUnits": 1.5, "StepBetweenColumns": 1.5,
                       "ColumnOffset": 0.5 if columns > 1 else 0, "MinUnitsForFormation": min_units}}


def army(groups, spawn_angle=-90, speed=6, steps=4):
    """The content's enemy army: a groups configuration and one marker per group."""
    markers = []
    infos = []
    for i, g in enumerate(groups):
        name = f"Group{i + 1}"
        columns = g["format"]["ColumnQuantity"]
        z = -SLOT * (columns - 1) / 2
        markers.append({"name": name, "transform": {"position": vec((g["marker"], 0, z))}})
        infos.append({"PositionMarker": f"Army/{name}", "UnitsCount": g["count"], "Archetype": g["archetype"],
                      "Format": g["format"]})
    return {"name": "Army", "components": [{"type": "BattleGroupsConfig", "fields": {
        "groupsInfo": infos, "SpawnAngle": spawn_angle, "Speed": speed, "StepsQuantity": steps}}],
        "children": markers}


# Levels that bring an army, by land and level number: (castle as well, a two-wave level, groups).
# Meadow 5 is the first army alone; Meadow 7 sends its army before its castle comes up; on
# Meadow 9 a summoner leads the army that guards the castle.
ARMY_LEVELS = {
    ("Meadow", 5): (False, False, [group(0, 4, SHIELD_BEARER, 2, 1), group(4, 6, SWORDSMAN, 3, 2)]),
    ("Meadow", 7): (True, True, [group(-12, 4, SHIELD_BEARER, 2, 1), group(-8.5, 5, SWORDSMAN, 3, 2)]),
    ("Meadow", 9): (True, False, [group(-12, 1, SUMMONER, 3, 0), group(-9, 6, SWORDSMAN, 3, 2)]),
}


def army_content(name, with_castle, sub_level, groups, index, boss, stone, roof):
    """An enemy content with an army: the army alone, or beside a castle (a two-wave level hides
    the castle until the army has fallen)."""
    if with_castle:
        document = enemy_castle(name, index, boss, stone, roof)
    else:
        document = {"name": name, "components": [{"type": "LevelContent", "fields": {}}], "children": []}
    fields = document["components"][0]["fields"]
    fields["groupsConfig"] = "Army"
    fields["isSubLevel"] = sub_level
    document["children"].append(army(groups))
    return document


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
        write(f"data/Levels/Castles/{land}/Player.json", player_castle(player_key, stone, roof))
        addressables[player_key] = f"Levels/Castles/{land}/Player"
        enemies = []
        for i, level in enumerate(levels):
            key = f"Castle_{land}_{i + 1:02d}"
            boss = level.get("type") == "Boss"
            if (land, i + 1) in ARMY_LEVELS:
                with_castle, sub_level, groups = ARMY_LEVELS[(land, i + 1)]
                document = army_content(key, with_castle, sub_level, groups, i, boss, stone, roof)
            else:
                document = enemy_castle(key, i, boss, stone, roof)
            write(f"data/Levels/Castles/{land}/Enemy_{i + 1:02d}.json", document)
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
    write("data/Levels/Castles/Tutorial.json", enemy_castle(tutorial_key, 0, False, LANDS[0][4], LANDS[0][5]))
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
