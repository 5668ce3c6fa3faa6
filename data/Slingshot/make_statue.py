#!/usr/bin/env python3
"""Writes Slingshot/StuntmanStatue.json, the statue of the last attempt, from Slingshot/Stuntman.json.

A saved pose addresses the stuntman's objects by sibling index and name, so the statue keeps every
object of the stuntman in the same order with the same names and local poses; of its components only
what draws stays (mesh filters and renderers) and the outfit sets, which the statue dresses in the
saved outfit through a disabled outfit controller. Bodies, colliders, joints, the animator and every
other behaviour are left out: a statue that collided would stand in the way of the next shot. The
root is saved inactive, so a copy wakes only once it has been posed. Run it again whenever the
stuntman's hierarchy changes.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)

KEPT = {"MeshFilter", "MeshRenderer", "SlingshotStuntmanClothSet"}


def strip(node):
    out = {k: v for k, v in node.items() if k not in ("components", "children")}
    components = [c for c in node.get("components", []) if c["type"] in KEPT]
    if components:
        out["components"] = components
    if node.get("children"):
        out["children"] = [strip(child) for child in node["children"]]
    return out


def cloth_sets(node):
    for c in node.get("components", []):
        if c["type"] == "SlingshotStuntmanUpgradeCloth":
            return c.get("fields", {}).get("ClothSets", [])
    return []


def main():
    with open(os.path.join(HERE, "Stuntman.json")) as f:
        stuntman = json.load(f)
    statue = strip(stuntman)
    statue["name"] = "StuntmanStatue"
    statue["active"] = False
    statue["components"] = [
        {"type": "SlingshotLastAttemptBodyView", "fields": {"statueMaterial": "Slingshot/Materials/Stone"}},
        {"type": "SlingshotStuntmanUpgradeCloth", "enabled": False,
         "fields": {"ClothSets": cloth_sets(stuntman)}},
    ]
    with open(os.path.join(HERE, "StuntmanStatue.json"), "w") as f:
        json.dump(statue, f, indent=2)
        f.write("\n")
    with open(os.path.join(HERE, "Materials", "Stone.json"), "w") as f:
        # A weathered sandstone grey, lit like the rest of the level so the statue reads as a shape.
        json.dump({"name": "Stone", "color": {"r": 0.58, "g": 0.56, "b": 0.52, "a": 1.0}}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
