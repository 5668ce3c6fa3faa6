#!/usr/bin/env python3
"""Writes the gods' battle content: one statue template per god of Settings/GodAssetsCollection
and the god module's material of each god. Run from the repository root."""
import json
import os

# name, robe colour, trim colour (the module's roof takes the robe colour)
GODS = [
    ("Zeus", (0.95, 0.85, 0.35), (0.95, 0.95, 0.98)),
    ("Ares", (0.75, 0.18, 0.15), (0.35, 0.30, 0.30)),
    ("Ymir", (0.55, 0.80, 0.95), (0.92, 0.96, 1.00)),
]


def color(rgb, a=1.0):
    return {"r": rgb[0], "g": rgb[1], "b": rgb[2], "a": a}


def vec(v):
    return dict(zip("xyz", v))


def shape(name, mesh, position, scale, rgb):
    return {
        "name": name,
        "transform": {"position": vec(position), "scale": vec(scale)},
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": mesh}},
            {"type": "MeshRenderer", "fields": {"materials": [{"color": color(rgb)}]}},
        ],
    }


def statue(name, robe, trim):
    """The base copy goes under Base; the figure (its pedestal hidden until the statue is set up)
    is lifted onto the base's marker; the emergence burst plays when the god is newly chosen."""
    figure = {
        "name": "Figure",
        "children": [
            {**shape("Pedestal", "Cube", (0, 0.15, 0), (0.9, 0.3, 0.9), trim), "active": False},
            shape("Body", "Cube", (0, 1.0, 0), (0.7, 1.4, 0.5), robe),
            shape("Head", "Sphere", (0, 1.95, 0), (0.45, 0.45, 0.45), trim),
        ],
    }
    emergence = {
        "name": "Emergence",
        "transform": {"position": vec((0, 1.0, 0))},
        "components": [
            {
                "type": "ParticleSystem",
                "fields": {
                    "main": {
                        "duration": 0.8,
                        "loop": False,
                        "startLifetime": 0.8,
                        "startSpeed": 3.0,
                        "startSize": 0.4,
                        "startColor": color(robe),
                        "playOnAwake": False,
                    },
                    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
                    "shape": {"shapeType": "Sphere", "radius": 1.0},
                },
            }
        ],
    }
    return {
        "name": f"{name}Statue",
        "components": [
            {
                "type": "Statue",
                "fields": {
                    "root": "Figure",
                    "pedestal": "Figure/Pedestal",
                    "emergenceVFX": "Emergence",
                    "baseParent": "Base",
                },
            }
        ],
        "children": [{"name": "Base"}, figure, emergence],
    }


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def main():
    for name, robe, trim in GODS:
        write(f"data/Gods/Statues/{name}.json", statue(name, robe, trim))
        write(f"data/Gods/Materials/{name}Module.json", {"name": f"{name}Module", "color": color(robe)})


if __name__ == "__main__":
    main()
