#!/usr/bin/env python3
"""Writes the hand-authored parts of the slingshot's designer props: the three tile pieces of the
tile track (level, up, down), its distance flag, the branch tube along its spline, and the seed
templates that the slingshot_props content command builds on (the rope gate mock-up's settings and
the tile track's stepper with its tileSequence).
Run from anywhere: python3 data/Slingshot/Props/make_props.py; then build/<preset>/tools/slingshot_props/slingshot_props
writes the generated gate and lays the track into RopeGateFakeShot.json and TileTrack.json.
With --seeds it also rewrites those two seeds (dropping what the command built into them).
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The areas' writer and shape helpers serve the props too.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "Areas"))
from make_areas import look, vec, write  # noqa: E402
TILE_LENGTH = 4.0
TILE_RISE = 1.0
TILE_DEPTH = 3.0
TILE_THICKNESS = 0.4
PLANKS = (0.62, 0.44, 0.26)


def tile(name, rise):
    """A plank deck from its pivot (the near end of its top face) to its "Exit" (the far end),
    where the next tile's pivot goes; it rises (or falls) by `rise` over its length."""
    angle = math.atan2(rise, TILE_LENGTH)
    length = math.hypot(TILE_LENGTH, rise)
    # The box's top face runs from the pivot to the exit.
    nx, ny = -math.sin(angle), math.cos(angle)
    cx = TILE_LENGTH / 2 - nx * TILE_THICKNESS / 2
    cy = rise / 2 - ny * TILE_THICKNESS / 2
    half = angle / 2
    rotation = {"x": 0.0, "y": 0.0, "z": round(math.sin(half), 7), "w": round(math.cos(half), 7)}
    shade = tuple(c * (1.1 if rise > 0 else 0.9 if rise < 0 else 1.0) for c in PLANKS)
    return {"name": name, "children": [
        look("Deck", "Cube", (round(cx, 4), round(cy, 4), 0.0), (round(length + 0.05, 4), TILE_THICKNESS, TILE_DEPTH),
             shade, rotation),
        look("Rail", "Cube", (round(cx, 4), round(cy + 0.45, 4), TILE_DEPTH / 2), (round(length, 4), 0.12, 0.12),
             (0.4, 0.27, 0.15), rotation),
        {"name": "Exit", "transform": {"position": vec(TILE_LENGTH, rise, 0.0)}}]}


def distance_flag():
    return {"name": "DistanceFlag", "children": [
        look("Pole", "Cylinder", (0.0, 3.0, 0.0), (0.12, 3.0, 0.12), (0.95, 0.95, 0.95)),
        look("Cloth", "Cube", (0.5, 5.5, 0.0), (1.0, 0.6, 0.05), (0.9, 0.2, 0.2))]}


def branch_tube():
    """A bent branch reaching out of the ground by the sling: a tube along four knots, thick at
    the foot and thin at the tip, its mesh built from the spline when the area loads."""
    return {"name": "BranchTube", "components": [
        {"type": "SplineContainer", "fields": {"splines": [{"knots": [
            vec(0.0, -0.3, 0.0), vec(1.2, 1.6, 0.3), vec(3.2, 3.0, 0.0), vec(5.6, 3.5, -0.6), vec(7.4, 3.1, -1.0)]}]}},
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "fields": {"materials": [{"color": {"r": 0.42, "g": 0.28, "b": 0.16, "a": 1.0}}]}},
        {"type": "BranchSplineMesh", "fields": {"startRadius": 0.45, "endRadius": 0.08, "sides": 7,
                                                "lengthSegments": 16, "facetedSides": True}}]}


def rope_gate_seed():
    return {"name": "RopeGateFakeShot", "components": [
        {"type": "RopeGateFakeShot", "fields": {"woodMaterial": "Slingshot/Materials/Wood",
                                                "ropeMaterial": "Slingshot/Materials/RopeRed",
                                                "stoneMaterial": "Slingshot/Materials/Stone"}}]}


def tile_track_seed():
    return {"name": "TileTrack", "children": [
        {"name": "Stepper", "components": [{"type": "MiniGameTileStepper", "fields": {
            "tileSets": [{"Name": "Planks", "DownPrefab": "Slingshot/Props/Tiles/TileDown",
                          "CenterPrefab": "Slingshot/Props/Tiles/TileCenter",
                          "UpPrefab": "Slingshot/Props/Tiles/TileUp"}],
            "placementParent": ".",
            "distanceFlagStart": "FlagStart", "distanceFlagFinish": "FlagFinish",
            "distanceFlagPrefab": "Slingshot/Props/DistanceFlag", "distanceFlagStepMeters": 12,
            "tileSequence": "M-M-M-U-U-U-M-U-M-D-D-M"}}]},
        {"name": "FlagStart", "transform": {"position": vec(0.0, 0.0, TILE_DEPTH / 2 + 0.6)}},
        {"name": "FlagFinish", "transform": {"position": vec(48.0, 0.0, TILE_DEPTH / 2 + 0.6)}}]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--seeds", action="store_true", help="also rewrite the two templates the command builds")
    args = parser.parse_args()
    write("Slingshot/Props/Tiles/TileCenter.json", tile("TileCenter", 0.0))
    write("Slingshot/Props/Tiles/TileUp.json", tile("TileUp", TILE_RISE))
    write("Slingshot/Props/Tiles/TileDown.json", tile("TileDown", -TILE_RISE))
    write("Slingshot/Props/DistanceFlag.json", distance_flag())
    write("Slingshot/Props/BranchTube.json", branch_tube())
    write("Slingshot/Materials/Wood.json", {"name": "Wood", "color": {"r": 0.5, "g": 0.33, "b": 0.18, "a": 1.0}})
    if args.seeds:
        write("Slingshot/Props/RopeGateFakeShot.json", rope_gate_seed())
        write("Slingshot/Props/TileTrack.json", tile_track_seed())


if __name__ == "__main__":
    main()
