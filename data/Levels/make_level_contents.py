#!/usr/bin/env python3
"""Writes the level contents: one theme and one player castle per land, an enemy castle per
level of each land (as many as its LevelsConfig has templates), the tutorial castle, the level
collection and the addressable keys of all of them. Run from the repository root."""
import json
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


def castle(name, towers, height, stone, roof, tutorial=False):
    """A wall between towers, each tower `height` blocks high with a roof block on top."""
    parts = [box("Wall", (0, 1.5, 0), (2 * towers + 2, 3, 1.5), stone)]
    for t in range(towers):
        x = (t - (towers - 1) / 2) * 4
        for level in range(height):
            parts.append(box(f"Tower{t}_Block{level}", (x, 1 + 2 * level, 0), (2, 2, 2), stone))
        parts.append(box(f"Tower{t}_Roof", (x, 2 * height + 0.5, 0), (2.4, 1, 2.4), roof))
    return {
        "name": name,
        "components": [{"type": "LevelContent", "fields": {"castle": "Castle", "isSubLevel": False}}],
        "children": [{"name": "Castle", "children": parts}],
    }


def theme(name, sky, ground):
    return {
        "name": name,
        "components": [
            {
                "type": "Theme",
                "fields": {
                    "skyMaterial": {"name": name + "Sky", "color": color(sky)},
                    "groundSegmentsSetting": {"horizontalSegment": "", "upSegment": "", "downSegment": ""},
                },
            }
        ],
        "children": [box("Ground", (0, -0.5, 10), (200, 1, 80), ground)],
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
        write(f"data/Levels/Themes/{land}.json", theme(theme_key, sky, ground))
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
