#!/usr/bin/env python3
"""Writes the level contents: one theme and one player castle per land, the theme's three ground
pieces, an enemy content per level of each land (as many as its LevelsConfig has templates: a
castle, an army, or both), the tutorial castle, the level collection and the addressable keys of all of them. Run from the
repository root, then the prepare_destruction command (tools/prepare_destruction), which stores
every castle structure's pieces and neighbour graph in the templates written here."""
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


def solid(name, position, scale, rgb, rotation=None, collider=None):
    """A box that the ground layer's ray casts and marches stand on; `collider` (centre, size in the
    box's own unit frame) keeps the part that collides to a share of what is drawn."""
    part = box(name, position, scale, rgb)
    part["layer"] = GROUND_LAYER
    if rotation is not None:
        part["transform"]["rotation"] = dict(zip("xyzw", rotation))
    fields = {"material": "PhysicsMaterials/Ground"}
    if collider is not None:
        fields["center"] = vec(collider[0])
        fields["size"] = vec(collider[1])
    part["components"].append({"type": "BoxCollider", "fields": fields})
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
# The drawn ground comes much nearer the camera than the field that collides: the battle camera at
# its farthest (framing both castles at once, over 400 units back and low over the ground) looks
# down on ground from the screen's bottom edge up to the field's far edge, with no sky beneath it.
# Only the boxes' looks reach out; their colliders stay the field above (0.4375 and 0.125 of the
# drawn width put them exactly there), so nothing in the battle moves differently.
DRAWN_FRONT_Z = -590
DRAWN_WIDTH = GROUND_CENTER_Z + GROUND_WIDTH / 2 - DRAWN_FRONT_Z
DRAWN_CENTER_Z = DRAWN_FRONT_Z + DRAWN_WIDTH / 2
FIELD_IN_DRAWN = ((0, 0, (GROUND_CENTER_Z - DRAWN_CENTER_Z) / DRAWN_WIDTH), (1, 1, GROUND_WIDTH / DRAWN_WIDTH))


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
    surface = solid("Surface", (0, -GROUND_DEPTH / 2, DRAWN_CENTER_Z), (FLAT_LENGTH, GROUND_DEPTH, DRAWN_WIDTH), rgb,
                    collider=FIELD_IN_DRAWN)
    return ground_piece(name, FLAT_LENGTH, 0, True, [surface])


def step_ground(name, sign, rgb):
    """A ramp rising (sign 1) or falling (sign -1) by STEP_RISE over STEP_LENGTH on a base block
    whose top is the lower of the two surfaces."""
    low = min(0, sign * STEP_RISE)
    base = solid("Base", (0, low - GROUND_DEPTH / 2, DRAWN_CENTER_Z), (STEP_LENGTH, GROUND_DEPTH, DRAWN_WIDTH), rgb,
                 collider=FIELD_IN_DRAWN)
    # A slab one unit thick whose top face runs from (-L/2, 0) to (L/2, sign * rise).
    angle = sign * math.atan2(STEP_RISE, STEP_LENGTH)
    thickness = 1.0
    top_mid_y = sign * STEP_RISE / 2
    x = thickness / 2 * math.sin(angle)
    y = top_mid_y - thickness / 2 * math.cos(angle)
    rotation = (0.0, 0.0, round(math.sin(angle / 2), 6), round(math.cos(angle / 2), 6))
    slope = round(math.hypot(STEP_LENGTH, STEP_RISE), 6)
    ramp = solid("Ramp", (round(x, 6), round(y, 6), DRAWN_CENTER_Z), (slope, thickness, DRAWN_WIDTH), rgb, rotation,
                 collider=FIELD_IN_DRAWN)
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


# Castle modules are breakable structures of box pieces of about PIECE (x, y, z): a module's
# solid becomes a shell of pieces (its hidden inside left out, its top layer whole), the bottom
# row anchored, the top row in the roof's colour. The pieces fill the old solid exactly, so the
# castle's bounds and the zones on top stay where they were. The neighbour graph is not written
# here: tools/prepare_destruction fills it in (run it after this script).
PIECE = (1.0, 0.6, 1.5)
STONE = "Destruction/Stone"
MATERIAL_DIR = "Levels/Castles/Materials"
# Drawn materials shared by every piece of one look, so a module combines into a few submeshes.
MATERIALS = {}


def drawn_material(name, rgb):
    MATERIALS[name] = {"name": name, "color": color(rgb)}
    return f"{MATERIAL_DIR}/{name}"


def piece(name, position, scale, material, anchor):
    components = [
        {"type": "MeshFilter", "fields": {"mesh": "Cube"}},
        {"type": "MeshRenderer", "fields": {"materialNames": [material]}},
        # Arrows stick into the castle's stone.
        {"type": "BoxCollider", "fields": {"material": "PhysicsMaterials/Stone"}},
    ]
    if anchor:
        components.append({"type": "DestructionBodyKinematic"})
    return {
        "name": name,
        "layer": CASTLE_LAYER,
        "transform": {"position": vec(tuple(round(v, 6) for v in position)),
                      "scale": vec(tuple(round(v, 6) for v in scale))},
        "components": components,
    }


def pieces(centre, size, body, top, accents=()):
    """The pieces filling the box at `centre` of `size`: about PIECE each, the inside hollow below
    the top row. `accents` are (column, row, material) pieces of the front face drawn otherwise."""
    counts = [max(1, round(s / p)) for s, p in zip(size, PIECE)]
    step = [s / n for s, n in zip(size, counts)]
    columns, rows, layers = counts
    accent = {(c, r): m for c, r, m in accents}
    out = []
    for r in range(rows):
        for l in range(layers):
            for c in range(columns):
                shell = c in (0, columns - 1) or l in (0, layers - 1) or r == rows - 1
                if not shell:
                    continue
                position = tuple(centre[i] - size[i] / 2 + step[i] * (k + 0.5) for i, k in enumerate((c, r, l)))
                material = top if r == rows - 1 else body
                if l == 0 and (c, r) in accent:
                    material = accent[(c, r)]
                out.append(piece(f"P{r:02d}{l}{c:02d}", position, step, material, r == 0))
    return out


def wall(centre, size, stone, roof, accents=()):
    """One module's solid as pieces: stone below, the roof's look on top."""
    return pieces(centre, size, stone, roof, accents)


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


def module(name, position, parts, active=True, material=STONE):
    """A castle step and one breakable structure: its own kinematic body, its material, and a
    builder that draws it as one combined mesh while it is whole."""
    node = {
        "name": name,
        "transform": {"position": vec(position)},
        "components": [
            {"type": "CastleModule"},
            {"type": "Rigidbody", "fields": {"isKinematic": True}},
            {"type": "DestructionBody", "fields": {"material": material}},
            {"type": "CombinedMeshProxyRuntimeBuilder"},
        ],
        "children": parts,
    }
    if not active:
        node["active"] = False
    return node


def content(name, castle_fields, modules):
    return {
        "name": name,
        "components": [{"type": "LevelContent", "fields": {"castle": "Castle", "isSubLevel": False}}],
        "children": [{"name": "Castle", "components": [{"type": "Castle", "fields": castle_fields}, {"type": "CastleFlag"}],
                      "children": modules}],
    }


def point(p=(0, 0, 0)):
    return {"localPosition": vec(p)}


# Left of the towers, clear of the widest of them.
BONUS_ANNEX_AT = (-10.5, 0, 0)


def player_castle(name, land):
    """Three steps: the keep with twelve archer slots, a tower beside it, and a high tower that
    replaces the tower; the god platform in front and the eight-slot bonus annex behind stay
    hidden. Each module's pieces reach up to its slots, so the archers stand on the stone. The god platform
    holds the god's statue at its back and two god units at its front; the game paints it in the
    chosen god's colour (Settings/StatuesSettings)."""
    stone, roof = f"{MATERIAL_DIR}/{land}Stone", f"{MATERIAL_DIR}/{land}Roof"
    keep = module("Keep", (0, 0, 0), wall((0, 2, 0), (7, 4, 5), stone, roof)
                  + slot_grid("Slot", (0, 4, 0), 4, 3, PLAYER_ARCHER))
    tower = module("Tower", (-5.5, 0, 0), wall((0, 3.1, 0), (3.2, 6.2, 3.2), stone, roof)
                   + slot_grid("Slot", (0, 6.2, 0), 2, 1, PLAYER_ARCHER))
    high_tower = module("HighTower", (-5.5, 0, 0), wall((0, 4.1, 0), (3.2, 8.2, 3.2), stone, roof)
                        + slot_grid("Slot", (0, 8.2, 0), 2, 2, PLAYER_ARCHER))
    god = module("GodPlatform", (5.5, 0, 0), wall((0, 2.6, 0), (3.2, 5.2, 3.0), stone, roof) + [
        zone("GodSlot", (0, 5.2, -0.75), (2 * SLOT, 1, SLOT)),
    ], active=False)
    # The castle start buff's annex: eight archer slots, as many as the buff brings archers.
    bonus = module("BonusAnnex", BONUS_ANNEX_AT, wall((0, 1.75, 0), (6.2, 3.5, 3.2), stone, roof)
                   + slot_grid("Slot", (0, 3.5, 0), 4, 2, PLAYER_ARCHER), active=False)
    fields = {
        "subLevel": "Castle/BonusAnnex",
        "godModule": "Castle/GodPlatform",
        "godModuleLocalPosition": vec((5.5, 0, 0)),
        "_isPlayerCastle": True,
        "modulePatches": [{}, {}, {"toDisable": ["Castle/Tower"]}],
        "statuePoints": [point((5.5, 5.2, 0.75)), point(), point()],
        "godModulePoints": [point((5.5, 0, 0)), point(), point((5.5, 0, 0.5))],
        "subLevelPoints": [point(BONUS_ANNEX_AT), point(), point()],
    }
    return content(name, fields, [keep, tower, high_tower, god, bonus])


def gate_accents(width, height, gate_height=1.8, half_width=0.6):
    """The front-face pieces of a keep of `width` and `height` that draw its gate."""
    columns, rows = max(1, round(width / PIECE[0])), max(1, round(height / PIECE[1]))
    step_x, step_y = width / columns, height / rows
    return [(c, r, f"{MATERIAL_DIR}/Gate") for c in range(columns) for r in range(rows)
            if abs(-width / 2 + step_x * (c + 0.5)) < half_width and step_y * (r + 0.5) < gate_height]


def enemy_castle(name, index, boss, land):
    """A keep with a row of three archers on its roof, one more every second level up to seven;
    from the fourth castle on a tower behind it holds one more (the boss on a boss level), so a
    castle has one or two modules and three to eight archer slots. The tutorial castle is the
    first: three archers that the player's nine starting archers beat in a few volleys. The
    pieces reach up to the zones (the old roof's top), so the archers stand on the stone."""
    stone, roof = f"{MATERIAL_DIR}/{land}Stone", f"{MATERIAL_DIR}/{land}Roof"
    archers = min(3 + index // 2, 7)
    height = 3 + min(index // 3, 3)
    width = archers + 2
    solid = height + 0.2
    modules = [module("Keep", (0, 0, 0), wall((0, solid / 2, 0), (width, solid, 3), stone, roof,
                                              gate_accents(width, solid)) + [
        zone("Rampart", (0, height + 0.2, 0), (archers, 1, 1), ENEMY_ARCHER),
    ])]
    if index >= 3 or boss:
        top = height + 3
        modules.append(module("Tower", (0, 0, 2.5), wall((0, (top + 0.2) / 2, 0), (2, top + 0.2, 2), stone, roof) + [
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


def army_content(name, with_castle, sub_level, groups, index, boss, land):
    """An enemy content with an army: the army alone, or beside a castle (a two-wave level hides
    the castle until the army has fallen)."""
    if with_castle:
        document = enemy_castle(name, index, boss, land)
    else:
        document = {"name": name, "components": [{"type": "LevelContent", "fields": {}}], "children": []}
    fields = document["components"][0]["fields"]
    fields["groupsConfig"] = "Army"
    fields["isSubLevel"] = sub_level
    document["children"].append(army(groups))
    return document


# Meadow castles whose archers throw axes or bouncing balls instead of shooting arrows, and the
# explosive barrel that stands before the axe castle's gate (content-local position).
THROWER_LEVELS = {("Meadow", 6): "Units/EnemyAxeThrower", ("Meadow", 8): "Units/EnemyBallThrower"}
BARREL_LEVELS = {("Meadow", 6): (-6.5, 0, 2.5)}


def thrower_castle(name, index, boss, land, archetype, barrel=None):
    """The level's usual castle with its archer slots taken by `archetype`."""
    document = enemy_castle(name, index, boss, land)

    def swap(node):
        for component in node.get("components", []):
            fields = component.get("fields", {})
            if component["type"] == "CastleStackZone" and fields.get("Archetype") == ENEMY_ARCHER:
                fields["Archetype"] = archetype
        for child in node.get("children", []):
            swap(child)

    swap(document)
    if barrel is not None:
        document["children"].append({"name": "ExplosiveBarrel", "template": "Templates/ExplosiveBarrel",
                                     "transform": {"position": vec(barrel)}})
    return document


# A castle module hanging from a balloon over the keep: the module's own kinematic body sways, a
# wooden platform (one row of pieces, so it is a breakable structure like every module, switched
# off while it hangs) carries a row of archers, and shooting the balloon, or killing all but one
# of them, drops the platform onto whatever stands below. The envelope is on the units' layer so
# volleys aim at it. The balloon is the castle's own child beside the module, which carries it: under
# the module its collider would count as one of the structure's pieces.
BALLOON_LEVELS = {
    # land, level: (crew, height of the module above the castle's origin)
    ("Meadow", 3): (2, 14.5),
}
BALLOON_SWAY = {"noiseMovementScale": vec((0.5, 0.5, 0.5)), "noiseMovementSpeed": vec((0.3, 0.3, 0.3)),
                "anglesRotationMod": 5}
BALLOON_LAYER = 6
WOOD = "Destruction/Wood"
ENVELOPE = (0.82, 0.22, 0.20)
ROPE = (0.35, 0.28, 0.18)
PLATFORM_DROP = 3


def balloon_module(crew, height):
    deck = drawn_material("BalloonDeck", (0.55, 0.38, 0.22))
    # A slab one piece deep, 0.4 thick, a unit wide per archer and one more at each end.
    width = crew + 2
    slab = pieces((0, 0, 0), (width, 0.4, 1.5), deck, deck)
    platform = {
        "name": "Platform",
        "transform": {"position": vec((0, -PLATFORM_DROP, 0))},
        "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": True, "mass": 200}},
            {"type": "RigidBodyUnitsDamager"},
        ],
        "children": slab + [zone("Deck", (0, 0.2, 0), (crew, 1, 1), ENEMY_ARCHER)],
    }
    envelope = {
        "name": "BalloonEnvelope",
        "layer": BALLOON_LAYER,
        "transform": {"position": vec((0, height + 2.5, 0))},
        "components": [
            {"type": "SphereCollider", "fields": {"radius": 1.8}},
            {"type": "Balloon", "fields": {"targetHeight": 3, "currentHealth": 1, "maxProjectiles": 100,
                                           "popVfx": "Templates/BalloonPop"}},
        ],
        "children": [{
            "name": "Skin",
            "transform": {"scale": vec((3.6, 4.0, 3.6))},
            "components": [
                {"type": "MeshFilter", "fields": {"mesh": "Sphere"}},
                {"type": "MeshRenderer", "fields": {"materials": [{"color": color(ENVELOPE)}]}},
            ],
        }],
    }
    ropes = [box(f"Rope{i}", (x, -0.9, 0), (0.08, PLATFORM_DROP + 0.6, 0.08), ROPE)
             for i, x in enumerate((-width / 2 + 0.3, width / 2 - 0.3))]
    node = module("Balloon", (0, height, 0), ropes + [platform], material=WOOD)
    node["components"].append({"type": "BalloonModule", "fields": dict(
        BALLOON_SWAY, balloon="Castle/BalloonEnvelope", platform="Castle/Balloon/Platform",
        explosionSFX="Sounds/Data/Explosion")})
    return node, envelope


def with_balloon(document, land, level):
    """The enemy content with its balloon module last among the castle's modules, when it has one."""
    if (land, level) in BALLOON_LEVELS:
        crew, height = BALLOON_LEVELS[(land, level)]
        document["children"][0]["children"].extend(balloon_module(crew, height))
    return document


# Where the bomb lesson's three bombs fall (content-local points): on the archers of the rampart of
# the level where the bomb unlocks, so the first bomb volley shows what a bomb does.
BOMB_POINT_LEVELS = {
    ("Meadow", 2): [(-1, 3.3, 0), (0, 3.3, 0), (1, 3.3, 0)],
}


def with_bomb_points(document, land, level):
    """The enemy content with the bomb lesson's points, on the level that teaches the bomb."""
    points = BOMB_POINT_LEVELS.get((land, level))
    if points:
        names = [f"Point{i + 1}" for i in range(len(points))]
        document["components"].append({"type": "TutorialBombPoints", "fields": {
            "targetPoints": [f"TutorialBombPoints/{name}" for name in names]}})
        document["children"].append({"name": "TutorialBombPoints", "children": [
            {"name": name, "transform": {"position": vec(point)}} for name, point in zip(names, points)]})
    return document


def theme(name, sky, segments):
    flat, up, down = segments
    land = name.split("_", 1)[1]
    _, _, _, ground, stone, roof = next(entry for entry in LANDS if entry[0] == land)
    # The land's stand for the god statue: a plinth in the land's stone and a cap in its roof's
    # colour; the statue's figure stands on the marker at the cap's top.
    base = f"Levels/Themes/{land}/StatueBase"
    write(f"data/{base}.json", {
        "name": f"{land}StatueBase",
        "components": [{"type": "StatueBase", "fields": {"StatueMarker": "Marker"}}],
        "children": [
            box("Plinth", (0, 0.25, 0), (1.2, 0.5, 1.2), stone),
            box("Cap", (0, 0.6, 0), (1.0, 0.2, 1.0), roof),
            {"name": "Marker", "transform": {"position": vec((0, 0.7, 0))}},
        ],
    })
    return {
        "name": name,
        "components": [
            {
                "type": "Theme",
                "fields": {
                    "skyMaterial": {"name": name + "Sky", "color": color(sky)},
                    "groundSegmentsSetting": {"horizontalSegment": flat, "upSegment": up, "downSegment": down},
                    "StatueBase": base,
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
        for look, rgb in ((f"{land}Stone", stone), (f"{land}Roof", roof)):
            write(f"data/{drawn_material(look, rgb)}.json", MATERIALS[look])
        write(f"data/Levels/Castles/{land}/Player.json", player_castle(player_key, land))
        addressables[player_key] = f"Levels/Castles/{land}/Player"
        enemies = []
        for i, level in enumerate(levels):
            key = f"Castle_{land}_{i + 1:02d}"
            boss = level.get("type") == "Boss"
            if (land, i + 1) in ARMY_LEVELS:
                with_castle, sub_level, groups = ARMY_LEVELS[(land, i + 1)]
                document = army_content(key, with_castle, sub_level, groups, i, boss, land)
            elif (land, i + 1) in THROWER_LEVELS:
                document = thrower_castle(key, i, boss, land, THROWER_LEVELS[(land, i + 1)],
                                          BARREL_LEVELS.get((land, i + 1)))
            else:
                document = with_balloon(enemy_castle(key, i, boss, land), land, i + 1)
            document = with_bomb_points(document, land, i + 1)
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
    write(f"data/{MATERIAL_DIR}/BalloonDeck.json", MATERIALS["BalloonDeck"])
    tutorial_key = "Castle_Tutorial"
    write(f"data/{drawn_material('Gate', GATE)}.json", MATERIALS["Gate"])
    write("data/Levels/Castles/Tutorial.json", enemy_castle(tutorial_key, 0, False, LANDS[0][0]))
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
