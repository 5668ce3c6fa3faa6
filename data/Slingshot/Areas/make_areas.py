#!/usr/bin/env python3
"""Writes the slingshot mode's level areas, their collection (Settings/SlingshotLevelAreaCollection),
the progress marker with its two flags, the stuntman and its animator, the mode's scene "Slingshot",
its menu with Play and its least game screen.

Every area runs along +x from its start at x = 0 with +y up; the track's ground is a chain of boxes
on the "Ground" layer (8) from 20 m behind the start to 150 m past the finish, each tilted by its
area's slope. The finish is a trigger gate; the stuntman (Slingshot/Stuntman) stands in the sling, and the scene holds
the shooter with its two dotted previews and the least attempt flow. The stuntman's ragdoll rig
(its bodies, colliders, joints and parts) is built into Slingshot/Stuntman by the prepare_ragdoll
content command from the bones and the rig's fields written here: run it after this script.
Each area also carries its prizes (coins and one ticket, each with a fixed level saveable id) and
the registries of its saved object states and of its marker targets; the prizes' pickup feedback
and the off-screen markers' widgets are written here too.
Run from anywhere: python3 data/Slingshot/Areas/make_areas.py; build/<preset>/tools/prepare_ragdoll/prepare_ragdoll
With --areas-only it writes the area files alone, leaving the hand- and tool-edited assets (the
stuntman with its rig, the screens) as they are.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(os.path.dirname(HERE))
GROUND_LAYER = 8
GROUND_BEHIND = 20.0
GROUND_PAST_FINISH = 150.0
GROUND_DEPTH = 40.0
GROUND_THICKNESS = 4.0

# Each area: its name, where its finish stands, its ground's slopes as (length in metres, degrees
# of rise) from the start on (the last one runs to the ground's end), and its colours.
AREAS = [
    ("Area_01", 150.0, [(60.0, 0.0), (60.0, -4.0), (1e9, 0.0)], (0.42, 0.7, 0.32), (0.28, 0.5, 0.22)),
    # A steep ridge (a 60 degree face) where the flights come down: landings on its face hit too
    # steep a ground to slide and tumble, a slide that reaches it is stopped there, and those past
    # it slide on down its gentle back (a steep back would let the face's thick box stick out).
    ("Area_02", 200.0, [(40.0, 0.0), (30.0, -6.0), (4.0, 60.0), (40.0, -8.0), (40.0, -3.0), (60.0, 3.0), (1e9, 0.0)],
     (0.55, 0.68, 0.3), (0.38, 0.5, 0.2)),
    ("Area_03", 250.0, [(50.0, 0.0), (50.0, 5.0), (90.0, -8.0), (1e9, -1.0)], (0.82, 0.76, 0.52), (0.6, 0.5, 0.32)),
]

# Each area's prizes along the flight paths: (level saveable id, currency, x, y, coins' upgrade
# count or the amount). The ids are the prizes' saved identity in their level: never change one.
# Area_01's first coin hangs where a flat shot (a pull 300 px left, 200 px down) flies by, below
# the path of the 45 degree one.
PRIZES = {
    "Area_01": [("6997850d185c4a189d2aba44d8c36885", "SlingshotCoin", 20.5, 7.0, 1.0),
                ("a75a563e7622489fba039069ddb225f7", "SlingshotCoin", 45.0, 16.0, 1.5),
                ("d1d2f28790664fef9d5ebdca4494a5a2", "SlingshotTicket", 85.0, 22.0, 1),
                ("6d88ac46e575412f8fd20a7eab64b59b", "SlingshotCoin", 120.0, 8.0, 2.0)],
    "Area_02": [("26ef9d086fc04e1c99fe13ec39ae7d0d", "SlingshotCoin", 25.0, 15.0, 1.0),
                ("9f522ac942604dbc8980d74653ac8577", "SlingshotCoin", 60.0, 20.0, 1.5),
                ("91fd40ed834c40ca8aa501405e6abe25", "SlingshotCoin", 110.0, 14.0, 2.0),
                ("368410e1d0d74912a47f150f3a68f490", "SlingshotTicket", 150.0, 18.0, 1),
                ("a673944386a7414697d1e4c81ae506e3", "SlingshotCoin", 180.0, 6.0, 2.5)],
    "Area_03": [("685b67a58826424a9e3d209a3cc48a81", "SlingshotCoin", 30.0, 17.0, 1.0),
                ("3cded1554406489a93ed0a1ef9c696d6", "SlingshotTicket", 95.0, 26.0, 1),
                ("9dd42b73a21648e385522726e06dca76", "SlingshotCoin", 160.0, 14.0, 2.0),
                ("c36097e52ed24350a58c8033bf25c65f", "SlingshotCoin", 220.0, 6.0, 3.0)],
}
PRIZE_RADIUS = 1.5
PICKUP_FEEDBACK = "Slingshot/Prizes/PickupFeedback"
# The picture over the track, its tint and the marker's icon of each currency.
PRIZE_LOOKS = {"SlingshotCoin": ("loot_slingshot_coin", (1.0, 0.82, 0.25), "icon_slingshot_coin"),
               "SlingshotTicket": ("loot_slingshot_ticket", (1.0, 1.0, 1.0), "icon_slingshot_ticket")}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def quat_z(degrees):
    h = math.radians(degrees) / 2.0
    return {"x": 0.0, "y": 0.0, "z": round(math.sin(h), 7), "w": round(math.cos(h), 7)}


def look_rotation(direction):
    """The rotation whose forward (+z) points along the direction, with no roll."""
    dx, dy, dz = direction
    yaw = math.atan2(dx, dz)
    pitch = -math.atan2(dy, math.hypot(dx, dz))
    cy, sy = math.cos(yaw / 2), math.sin(yaw / 2)
    cp, sp = math.cos(pitch / 2), math.sin(pitch / 2)
    # yaw about y, then pitch about the turned x
    return {"x": round(cy * sp, 7), "y": round(sy * cp, 7), "z": round(-sy * sp, 7), "w": round(cy * cp, 7)}


def write(relative, document):
    path = os.path.join(DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def look(name, shape, position, scale, rgb, rotation=None, layer=None, extra=None):
    transform = {"position": vec(*position), "scale": vec(*scale)}
    if rotation:
        transform["rotation"] = rotation
    o = {"name": name, "transform": transform,
         "components": [{"type": "MeshFilter", "fields": {"mesh": shape}},
                        {"type": "MeshRenderer", "fields": {"materials": [{"color": color(*rgb)}]}}]}
    if extra:
        o["components"].extend(extra)
    if layer is not None:
        o["layer"] = layer
    return o


def ground_profile(slopes, end_x):
    """The ground's corner points from behind the start to its end."""
    points = [(-GROUND_BEHIND, 0.0), (0.0, 0.0)]
    x, y = 0.0, 0.0
    for length, degrees in slopes:
        nx = min(x + length, end_x)
        y += (nx - x) * math.tan(math.radians(degrees))
        x = nx
        points.append((x, y))
        if x >= end_x:
            break
    return points


def height_at(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def ground_boxes(points, rgb):
    boxes = []
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(points, points[1:])):
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        # The box's top face runs through both corners; a little overlap closes the seams.
        nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
        cx = (x0 + x1) / 2 - nx * GROUND_THICKNESS / 2
        cy = (y0 + y1) / 2 - ny * GROUND_THICKNESS / 2
        boxes.append(look(f"Ground{i + 1}", "Cube", (round(cx, 4), round(cy, 4), 0.0),
                          (round(length + 0.6, 4), GROUND_THICKNESS, GROUND_DEPTH), rgb, quat_z(round(angle, 4)),
                          GROUND_LAYER,
                          [{"type": "BoxCollider", "fields": {"material": "PhysicsMaterials/Ground"}}]))
    return boxes


def sling():
    wood = (0.45, 0.3, 0.18)
    return {"name": "Start", "transform": {"position": vec(0.0, 0.0, 0.0)},
            "components": [{"type": "SlingshotStart"}],
            "children": [
                look("Base", "Cylinder", (0.0, 1.0, 0.0), (0.5, 1.0, 0.5), wood),
                look("LeftArm", "Cylinder", (0.0, 2.6, -0.7), (0.3, 0.8, 0.3), wood, {"x": 0.2588190, "y": 0.0, "z": 0.0, "w": 0.9659258}),
                look("RightArm", "Cylinder", (0.0, 2.6, 0.7), (0.3, 0.8, 0.3), wood, {"x": -0.2588190, "y": 0.0, "z": 0.0, "w": 0.9659258}),
                rope_gate(),
            ]}


# The gate's path in its area: the area's references are written from the area's root.
GATE = "Start/RopeGate"
ROPE_SKINS = ("Slingshot/Materials/RopeRed", "Slingshot/Materials/RopeGold", "Slingshot/Materials/RopeBlue")


def rope_gate():
    """The sling's rope between the two arms' tips, a tube of 12 segments through the stuntman's
    pouch; its look changes with every launch-force milestone: the rope's material and the knobs
    on the arms' tips."""
    knobs = []
    for k, rgb in enumerate(((0.8, 0.25, 0.2), (0.95, 0.78, 0.2), (0.25, 0.5, 0.95))):
        knobs.append({"name": f"Knobs{k + 1}", "active": k == 0, "children": [
            look("LeftKnob", "Sphere", (0.0, 3.35, -0.95), (0.32, 0.32, 0.32), rgb),
            look("RightKnob", "Sphere", (0.0, 3.35, 0.95), (0.32, 0.32, 0.32), rgb)]})
    return {"name": "RopeGate",
            "components": [
                {"type": "RopeGate", "fields": {"ropeMesh": f"{GATE}/Rope", "leftAnchor": f"{GATE}/LeftAnchor",
                                                "rightAnchor": f"{GATE}/RightAnchor", "releaseDuration": 0.1}},
                {"type": "SlingshotRopeGateUpgradeSkin", "fields": {
                    "SkinSets": [{"RopeMaterial": m, "GateElements": [f"{GATE}/Knobs{k + 1}"]}
                                 for k, m in enumerate(ROPE_SKINS)],
                    "ropeRenderers": [f"{GATE}/Rope"]}},
                {"type": "SlingshotRopeGateLevelUpAnimation"}],
            "children": [{"name": "LeftAnchor", "transform": {"position": vec(0.0, 3.2, -0.9)}},
                         {"name": "RightAnchor", "transform": {"position": vec(0.0, 3.2, 0.9)}},
                         {"name": "Rope", "components": [
                             {"type": "MeshFilter"},
                             {"type": "MeshRenderer", "fields": {"materialNames": [ROPE_SKINS[0]]}},
                             {"type": "SlingshotRopeMesh", "fields": {"radius": 0.07, "radialSegments": 8,
                                                                      "segmentsPerSide": 6, "sagAmount": 0.05}}]}]
                        + knobs}


def finish(x, y):
    post = (0.95, 0.95, 0.95)
    return {"name": "Finish", "transform": {"position": vec(x, y, 0.0)},
            "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "center": vec(0.0, 10.0, 0.0),
                                                              "size": vec(2.0, 20.0, GROUND_DEPTH)}},
                           {"type": "SlingshotFinish"}],
            "children": [
                look("LeftPost", "Cube", (0.0, 6.0, -9.0), (1.2, 12.0, 1.2), post),
                look("RightPost", "Cube", (0.0, 6.0, 9.0), (1.2, 12.0, 1.2), post),
                look("Banner", "Cube", (0.0, 12.0, 0.0), (0.6, 3.0, 19.2), (0.85, 0.15, 0.15)),
                look("Line", "Cube", (0.0, 0.05, 0.0), (1.5, 0.12, 18.0), (1.0, 1.0, 1.0)),
            ]}


# The flight's root capsule picks up prizes, and so do the ragdoll's pelvis and chest once it lies
# or slides (prepare_ragdoll adds their bodies and colliders beside it).
PRIZE_COLLECTOR = {"type": "SlingshotLevelPrizeCollector", "fields": {"Stuntman": "."}}


def bone(name, shape, position, scale, rgb, children=None, components=None):
    """A bone object of the stuntman's rig with its simple mesh on a child, so the bone keeps scale 1."""
    o = {"name": name, "transform": {"position": vec(*position)},
         "children": [look(f"{name}Mesh", shape, (0.0, 0.0, 0.0), scale, rgb)] + (children or [])}
    if components:
        o["components"] = components
    return o


def stuntman_template():
    """The character the sling launches: a humanoid of simple meshes on bone objects, its root
    capsule on a kinematic body (the flight moves it), the pouch anchor, a data animator with the
    five parameters the flight sets, and a trail. It faces +x, down the track."""
    suit, skin, helmet = (0.95, 0.6, 0.15), (0.96, 0.8, 0.66), (0.9, 0.1, 0.1)
    legs = [bone(f"{side}UpperLeg", "Capsule", (0.0, -0.1, z), (0.22, 0.3, 0.22), (0.2, 0.3, 0.7),
                 [bone(f"{side}LowerLeg", "Capsule", (0.0, -0.5, 0.0), (0.2, 0.3, 0.2), (0.2, 0.3, 0.7))])
            for side, z in (("Left", -0.15), ("Right", 0.15))]
    arms = [bone(f"{side}UpperArm", "Capsule", (0.0, 0.5, z), (0.18, 0.25, 0.18), suit,
                 [bone(f"{side}LowerArm", "Capsule", (0.0, -0.4, 0.0), (0.16, 0.22, 0.16), skin)])
            for side, z in (("Left", -0.36), ("Right", 0.36))]
    spine = bone("Spine", "Capsule", (0.0, 0.35, 0.0), (0.5, 0.4, 0.34), suit,
                 arms + [bone("Head", "Sphere", (0.0, 0.75, 0.0), (0.42, 0.42, 0.42), skin,
                              [look("Helmet", "Sphere", (0.0, 0.08, 0.0), (0.46, 0.36, 0.46), helmet)]),
                         outfits(), jetpack()], [dict(PRIZE_COLLECTOR)])
    hips = bone("Hips", "Cube", (0.0, 0.95, 0.0), (0.4, 0.25, 0.3), (0.2, 0.3, 0.7), [spine] + legs,
                [dict(PRIZE_COLLECTOR)])
    trail = {"name": "Trail", "transform": {"position": vec(0.0, 1.0, 0.0)}, "active": False,
             "components": [{"type": "TrailRenderer", "fields": {"time": 0.6, "minVertexDistance": 0.3,
                                                                 "startWidth": 0.5, "endWidth": 0.0}},
                            {"type": "ProjectileTrail", "fields": {"trailRenderer": "Trail"}}]}
    return {"name": "Stuntman",
            "transform": {"rotation": {"x": 0.0, "y": 0.7071068, "z": 0.0, "w": 0.7071068}},
            "components": [{"type": "CapsuleCollider", "fields": {"center": vec(0.0, 1.0, 0.0), "radius": 0.4,
                                                                  "height": 2.0}},
                           {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
                           {"type": "Animator", "fields": {"controller": "Slingshot/Animators/Stuntman"}},
                           {"type": "SlingshotStuntman", "fields": {"rootCapsule": ".", "rootBody": ".",
                                                                    "ropePouchAnchor": "PouchAnchor",
                                                                    "trail": "Trail",
                                                                    "jetpack": "Hips/Spine/Jetpack"}},
                           ragdoll_rig(),
                           {"type": "SlingshotRagdollController", "fields": {"ragdollRig": "."}},
                           {"type": "SlingshotStuntmanUpgradeCloth", "fields": {
                               "ClothSets": [f"Hips/Spine/Outfits/{name}" for name, _, _ in OUTFITS]}},
                           PRIZE_COLLECTOR],
            "children": [hips, {"name": "PouchAnchor", "transform": {"position": vec(0.0, 1.0, 0.0)}}, trail]}


# One outfit per aerodynamics tier: a vest in the tier's colour and its backpack.
OUTFITS = (("Outfit1", (0.95, 0.6, 0.15), "pack"), ("Outfit2", (0.2, 0.75, 0.45), "propeller"),
           ("Outfit3", (0.65, 0.3, 0.85), "wings"))


def backpack(kind):
    """The backpack of an outfit, on the stuntman's back (-x of the spine, which faces +z)."""
    if kind == "pack":
        return {"name": "Backpack", "transform": {"position": vec(0.0, 0.05, -0.3)},
                "children": [look("Pack", "Cube", (0.0, 0.0, 0.0), (0.36, 0.42, 0.18), (0.45, 0.3, 0.18))]}
    if kind == "propeller":
        blade = (0.85, 0.85, 0.9)
        return {"name": "Backpack", "transform": {"position": vec(0.0, 0.05, -0.3)},
                "components": [{"type": "BackpackPropellerAnimator", "fields": {"rotationsPerSecond": 6.0,
                                                                                "rotationAxis": vec(0.0, 1.0, 0.0)}}],
                "children": [look("Pack", "Cube", (0.0, 0.0, 0.0), (0.34, 0.4, 0.18), (0.3, 0.3, 0.35)),
                             look("Mast", "Cylinder", (0.0, 0.3, 0.0), (0.05, 0.12, 0.05), (0.3, 0.3, 0.35)),
                             {"name": "PropellerAssembly", "transform": {"position": vec(0.0, 0.44, 0.0)},
                              "children": [look("BladeA", "Cube", (0.0, 0.0, 0.0), (0.9, 0.02, 0.1), blade),
                                           look("BladeB", "Cube", (0.0, 0.0, 0.0), (0.1, 0.02, 0.9), blade)]}]}
    return {"name": "Backpack", "transform": {"position": vec(0.0, 0.1, -0.28)},
            "components": [{"type": "ButterflyBackpackWingAnimator"}],
            "children": [{"name": "Wings", "transform": {"rotation": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0}},
                          "components": [{"type": "MeshFilter", "fields": {"mesh": "Slingshot/Meshes/ButterflyWings"}},
                                         {"type": "MeshRenderer", "fields": {"materials": [
                                             {"color": color(0.95, 0.45, 0.75)}]}}]}]}


def outfits():
    sets = []
    for name, rgb, kind in OUTFITS:
        vest = look("Vest", "Capsule", (0.0, 0.0, 0.0), (0.54, 0.36, 0.38), rgb)
        own = f"Hips/Spine/Outfits/{name}"
        sets.append({"name": name, "components": [{"type": "SlingshotStuntmanClothSet", "fields": {
            "ClothElements": [f"{own}/Vest", f"{own}/Backpack"], "BackpackOrWings": f"{own}/Backpack"}}],
            "children": [vest, backpack(kind)]})
    return {"name": "Outfits", "components": [{"type": "SlingshotStuntmanLevelUpAnimation"}], "children": sets}


def jetpack():
    """The jetpack the boost shows in place of the backpack: it falls away as a body of its own
    when the boost ends."""
    tank = (0.75, 0.75, 0.8)
    return {"name": "Jetpack", "transform": {"position": vec(0.0, 0.05, -0.32)}, "active": False,
            "components": [{"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False, "mass": 4.0}},
                           {"type": "BoxCollider", "fields": {"size": vec(0.5, 0.5, 0.25)}}],
            "children": [look("LeftTank", "Cylinder", (-0.12, 0.0, 0.0), (0.16, 0.24, 0.16), tank),
                         look("RightTank", "Cylinder", (0.12, 0.0, 0.0), (0.16, 0.24, 0.16), tank),
                         look("LeftFlame", "Sphere", (-0.12, -0.32, 0.0), (0.12, 0.2, 0.12), (1.0, 0.55, 0.1)),
                         look("RightFlame", "Sphere", (0.12, -0.32, 0.0), (0.12, 0.2, 0.12), (1.0, 0.55, 0.1))]}


def butterfly_wings():
    """Two flat wings either side of a narrow body, in a grid fine enough to bend: x across."""
    vertices, normals, triangles = [], [], []
    columns, rows = 12, 4
    for r in range(rows + 1):
        for c in range(columns + 1):
            x = -0.6 + 1.2 * c / columns
            top = 0.35 - 0.15 * abs(x) / 0.6
            y = -0.25 + (top + 0.25) * r / rows
            vertices.append(vec(x, y, 0.0))
            normals.append(vec(0.0, 0.0, -1.0))
    for r in range(rows):
        for c in range(columns):
            a = r * (columns + 1) + c
            b, d, e = a + 1, a + columns + 1, a + columns + 2
            triangles += [a, d, b, b, d, e, a, b, d, b, e, d]
    return {"name": "ButterflyWings", "vertices": vertices, "normals": normals, "triangles": triangles}


def ragdoll_rig():
    """The rig's authoring fields (prepare_ragdoll builds the parts from them): a wide pelvis and
    chest for the simple body. The joints hold their limits without a pose drive: the light
    limbs, driven back to the standing pose while they lie on the ground, never come to rest."""
    return {"type": "RagdollRig", "fields": {
        "animator": ".", "totalMass": 60.0, "colliderLengthScale": 0.8, "colliderRadiusScale": 0.22,
        "minimumColliderRadius": 0.03, "armWidthScale": 1.0, "legWidthScale": 1.0, "headColliderScale": 1.08,
        "chestWidthScale": 1.4, "pelvisWidthScale": 2.4, "pelvisLengthScale": 1.0, "angularLimitMultiplier": 0.4,
        "linearDamping": 1.5, "angularDamping": 10.0, "angularLimitSpring": 1500.0, "angularLimitDamper": 150.0,
        "maximumAngularVelocity": 15.0, "solverIterations": 12, "solverVelocityIterations": 4,
        "usePoseDrive": False, "poseDriveSpring": 5000.0, "poseDriveDamper": 500.0, "poseDriveMaximumForce": 20000.0,
        "ignoreSelfCollisions": True}}


def stuntman_animator():
    """The stuntman's controller: the parameters the flight sets, over one standing state."""
    return {"parameters": [{"name": "Aiming", "type": "Bool"}, {"name": "AimingNormalized", "type": "Float"},
                           {"name": "FlightNormalized", "type": "Float"}, {"name": "Launch", "type": "Trigger"},
                           {"name": "TierUpgrade", "type": "Trigger"}],
            "layers": [{"name": "Base Layer", "defaultState": "Stand",
                        "states": [{"name": "Stand", "clip": "StuntmanStand", "length": 1.0, "loop": True}]}]}


def stuntman():
    return {"name": "Stuntman", "template": "Slingshot/Stuntman", "transform": {"position": vec(0.0, 0.0, 0.0)}}


def scenery(points, end_x, dark):
    """Distance posts every 50 m along the track and trees and hills beyond it."""
    out = []
    for d in range(50, int(end_x), 50):
        y = height_at(points, float(d))
        out.append(look(f"Post{d}", "Cube", (float(d), y + 1.0, -6.0), (0.4, 2.0, 0.4), (1.0, 0.85, 0.2)))
    for i, x in enumerate(range(-10, int(end_x), 18)):
        z = 14.0 + (i * 7) % 9
        y = height_at(points, float(x))
        out.append(look(f"Tree{i + 1}", "Cylinder", (float(x), y + 1.5, z), (0.5, 1.5, 0.5), (0.4, 0.26, 0.14)))
        out.append(look(f"Crown{i + 1}", "Sphere", (float(x), y + 4.0, z), (3.0, 3.2, 3.0), dark))
    for i, x in enumerate(range(0, int(end_x) + 120, 70)):
        out.append(look(f"Hill{i + 1}", "Sphere", (float(x), -6.0, 60.0 + (i % 2) * 15.0),
                        (60.0, 30.0 + (i % 3) * 6.0, 30.0), (0.3, 0.52, 0.3)))
    return out


def prize(index, prize_id, currency, x, y, value):
    """A pickup hanging over the track: its picture faces the camera side (-z), its trigger
    catches the stuntman, and an off-screen marker points to it. Coins count towards the markers'
    limit; the one ticket of an area always gets its marker."""
    name = f"Prize{index}"
    loot, tint, icon = PRIZE_LOOKS[currency]
    fields = {"id": prize_id, "Currency": currency, "pickupFeedback": PICKUP_FEEDBACK,
              "prizeView": f"Prizes/{name}/View"}
    if currency == "SlingshotCoin":
        fields["UpgradeCount"] = value
    else:
        fields["Amount"] = value
    return {"name": name, "transform": {"position": vec(x, y, 0.0)},
            "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": PRIZE_RADIUS}},
                           {"type": "SlingshotLevelPrize", "fields": fields},
                           {"type": "SlingshotMarkerTarget", "fields": {
                               "icon": icon, "hideWhenBehind": True,
                               "countsTowardsLimit": currency == "SlingshotCoin"}}],
            "children": [{"name": "View", "components": [{"type": "SpriteRenderer", "fields": {
                "sprite": loot, "color": color(*tint), "size": {"x": 2.4, "y": 2.4}, "sortingOrder": 1}}]}]}


# The designers' props an area places (Slingshot/Props, built by make_props.py and the
# slingshot_props content command): (object name, template, position[, turn about y in degrees]).
PROPS = {
    "Area_01": [("BranchTube", "Slingshot/Props/BranchTube", (6.0, 0.0, 5.0)),
                ("TileTrack", "Slingshot/Props/TileTrack", (12.0, 0.0, 9.0)),
                ("RopeGateMock", "Slingshot/Props/RopeGateFakeShot", (10.5, 0.0, 9.0), 90.0)],
}


def props(name):
    placed = []
    for n, t, p, *turn in PROPS.get(name, []):
        transform = {"position": vec(*p)}
        if turn:
            half = math.radians(turn[0]) / 2
            transform["rotation"] = {"x": 0.0, "y": round(math.sin(half), 7), "z": 0.0, "w": round(math.cos(half), 7)}
        placed.append({"name": n, "template": t, "transform": transform})
    return placed


def area(name, finish_x, slopes, grass, dark):
    end_x = finish_x + GROUND_PAST_FINISH
    points = ground_profile(slopes, end_x)
    prizes = [prize(i + 1, *entry) for i, entry in enumerate(PRIZES[name])]
    return {"name": name,
            "components": [{"type": "SlingshotLevelArea",
                            "fields": {"Start": "Start", "Finish": "Finish", "Stuntman": "Stuntman"}},
                           {"type": "LevelSaveableRegistry"},
                           {"type": "SlingshotLevelMarkersRegistry"}],
            "children": [sling(), finish(finish_x, round(height_at(points, finish_x), 4)), stuntman(),
                         {"name": "Track", "children": ground_boxes(points, grass)},
                         {"name": "Scenery", "children": scenery(points, end_x, dark)},
                         {"name": "Prizes", "children": prizes}] + props(name)}


def pickup_feedback():
    """The picked-up prize's flying picture with its trail and a burst of sparks on arrival."""
    return {"name": "PickupFeedback",
            "components": [{"type": "SlingshotPrizePickupFeedback", "fields": {
                "view": "View", "trail": "Trail", "arrival": "Sparks", "duration": 0.38, "arcHeight": 0.8,
                "popScale": 1.15, "arrivalLifetime": 0.4}}],
            "children": [
                {"name": "View", "components": [{"type": "SpriteRenderer", "fields": {"size": {"x": 2.4, "y": 2.4}}}]},
                {"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
                    "time": 0.25, "minVertexDistance": 0.2, "startWidth": 0.6, "endWidth": 0.0}}]},
                {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {
                    "main": {"duration": 0.3, "loop": False, "startLifetime": 0.35, "startSpeed": 5.0,
                             "startSize": 0.3, "startColor": color(1.0, 0.85, 0.25), "gravityModifier": 0.3,
                             "playOnAwake": False},
                    "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 16}]},
                    "shape": {"shapeType": "Sphere", "radius": 0.4}}}]}]}


def level_marker():
    """One off-screen marker on a 1080 x 1920 canvas: a round plate with the target's icon, the
    arrow on a pivot turned towards the target, and the distance below."""
    arrow = {"name": "ArrowPivot", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
                                             "anchoredPosition": {"x": 0, "y": 20}, "sizeDelta": {"x": 0, "y": 0}}}],
        "children": [{"name": "Arrow", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
                                                 "anchoredPosition": {"x": 82, "y": 0},
                                                 "sizeDelta": {"x": 34, "y": 34}}},
            {"type": "Image", "fields": {"color": color(1.0, 0.85, 0.2), "raycastTarget": False}}]}]}
    disc = {"name": "Plate", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
                                             "anchoredPosition": {"x": 0, "y": 20}, "sizeDelta": {"x": 130, "y": 130}}},
        {"type": "Image", "fields": {"color": color(0.1, 0.14, 0.24, 0.85), "sprite": "button",
                                     "raycastTarget": False}}]}
    icon = {"name": "Icon", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
                                             "anchoredPosition": {"x": 0, "y": 20}, "sizeDelta": {"x": 100, "y": 100}}},
        {"type": "Image", "fields": {"raycastTarget": False}}]}
    distance = text("Distance", "0 m", 40, (0, -80), (210, 60), anchor=(0.5, 0.5))
    return {"name": "SlingshotLevelMarker", "active": False, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": 0.5, "y": 0.5}, "anchorMax": {"x": 0.5, "y": 0.5},
                                             "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 210, "y": 250}}},
        {"type": "SlingshotLevelMarker", "fields": {"icon": "Icon", "distanceText": "Distance",
                                                    "arrowPivot": "ArrowPivot"}}],
        "children": [arrow, disc, icon, distance]}


def level_markers_panel():
    """The markers' panel over the whole game screen; the markers keep to its safe area."""
    return {"name": "LevelMarkersPanel", "components": [
        full_screen(),
        {"type": "SlingshotLevelMarkersPanel", "fields": {
            "markerPrefab": "UI/Screens/Widget_SlingshotLevelMarker", "nearestTargetLimit": 2,
            "edgePadding": 20, "markerGap": 12, "markerFootprint": {"x": 210, "y": 250}}}]}


def flag(name, rgb):
    return {"name": name, "active": False,
            "children": [look("Pole", "Cylinder", (0.0, 1.5, 0.0), (0.12, 1.5, 0.12), (0.9, 0.9, 0.9)),
                         look("Cloth", "Cube", (0.0, 2.6, 0.6), (0.05, 0.8, 1.2), rgb)]}


def progress_marker():
    return {"name": "ProgressMarker",
            "components": [{"type": "SlingshotLevelProgressMarker",
                            "fields": {"marker": "LastFlag", "bestMarker": "BestFlag",
                                       "groundMask": {"value": 1 << GROUND_LAYER}}}],
            "children": [flag("LastFlag", (0.95, 0.95, 0.2)), flag("BestFlag", (0.2, 0.8, 0.95))]}


def text(name, value, size, position, box, rgb=(1.0, 1.0, 1.0), anchor=(0.5, 1.0)):
    return {"name": name, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": {"x": anchor[0], "y": anchor[1]},
                                             "anchorMax": {"x": anchor[0], "y": anchor[1]},
                                             "anchoredPosition": {"x": position[0], "y": position[1]},
                                             "sizeDelta": {"x": box[0], "y": box[1]}}},
        {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                    "raycastTarget": False, "color": color(*rgb)}}]}


def full_screen():
    """A screen's rectangle over the whole canvas."""
    return {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                "anchoredPosition": {"x": 0, "y": 0}, "sizeDelta": {"x": 0, "y": 0}}}


def preview(name, scale):
    """A dotted preview: one dot child that the preview copies along the path."""
    return {"name": name, "components": [{"type": "SlingshotShootTrajectory"}],
            "children": [{"name": "Dot", "template": "Templates/AimDot",
                          "transform": {"scale": vec(scale, scale, scale)}}]}


def scene():
    # The camera on the launch area, looking along the track to the first finish, until its
    # follower takes it to the menu's pose.
    eye = (-26.0, 10.0, -6.0)
    target = (100.0, 0.0, 2.0)
    camera_rotation = look_rotation(tuple(t - e for t, e in zip(target, eye)))
    return {"objects": [
        {"name": "CameraRig", "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": vec(*eye), "rotation": camera_rotation},
             "components": [{"type": "Camera", "fields": {
                 "clearFlags": "SolidColor", "backgroundColor": color(0.55, 0.78, 0.95),
                 "fieldOfView": 60, "farClipPlane": 800}},
                 {"type": "SlingshotCameraFollower"}]}]},
        {"name": "Directional Light",
         "transform": {"rotation": {"x": 0.4082179, "y": -0.2345697, "z": 0.1093816, "w": 0.8754261}},
         "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.0}}]},
        {"name": "SceneLighting", "components": [{"type": "SceneLighting", "fields": {
            "shadowColor": color(0.25, 0.27, 0.38), "environmentColor": color(1.0, 0.97, 0.9),
            "fogColor": color(0.55, 0.78, 0.95), "fogHeight": -2.0, "fogGradation": 6.0, "fogDepth": 420.0}}]},
        {"name": "Theme", "components": [{"type": "SlingshotThemeHolder",
                                          "fields": {"startThemeId": "01_Theme_Knight", "setThemeOnStart": True}}]},
        {"name": "LevelAreaParent", "components": [
            {"type": "SlingshotLevelAreaParent", "fields": {"levelsCollection": "Settings/SlingshotLevelAreaCollection"}}]},
        {"name": "ProgressMarker", "template": "Slingshot/ProgressMarker"},
        {"name": "Trajectory", "children": [preview("CurrentPath", 4.0), preview("PreviousPath", 3.0)]},
        {"name": "Shooter", "components": [{"type": "SlingshotShooter", "fields": {
            "trajectory": "Trajectory/CurrentPath", "previousTrajectory": "Trajectory/PreviousPath"}}]},
        {"name": "FlowController", "components": [{"type": "SlingshotGameFlowController"}]},
        {"name": "SoundManager", "components": [{"type": "SoundManager", "fields": {
            "sfxGroup": {"mixer": "Settings/AudioMixer", "group": "Effects"},
            "startMasterVol": 1, "sfxVol": 0, "musicVol": 0, "ambientVol": 0}}]},
        {"name": "TapticManager", "components": [{"type": "TapticManager"}]},
        {"name": "InputCanvas", "template": "UI/Screens/SlingshotInputCanvas"},
        {"name": "ScreenCanvas", "template": "UI/ScreenCanvas"},
        {"name": "SceneContext", "components": [{"type": "SceneContext"}], "children": [
            {"name": "SlingshotSceneInstaller", "components": [
                {"type": "SlingshotSceneInstaller", "fields": {
                    "uiController": "ScreenCanvas", "soundManager": "SoundManager",
                    "tapticManager": "TapticManager", "shootTrajectory": "Trajectory/CurrentPath",
                    "shooter": "Shooter", "cameraFollower": "CameraRig/Main Camera",
                    "gameFlowController": "FlowController"}}]}]},
    ]}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--areas-only", action="store_true",
                        help="write the level areas, their collection and the prizes' feedback only")
    args = parser.parse_args()
    names = []
    for name, finish_x, slopes, grass, dark in AREAS:
        write(f"Slingshot/Areas/{name}.json", area(name, finish_x, slopes, grass, dark))
        names.append(f"Slingshot/Areas/{name}")
    write("Settings/SlingshotLevelAreaCollection.json", {"Levels": names})
    write(f"{PICKUP_FEEDBACK}.json", pickup_feedback())
    write("UI/Screens/Widget_SlingshotLevelMarker.json", level_marker())
    write("UI/Screens/Widget_SlingshotLevelMarkersPanel.json", level_markers_panel())
    if args.areas_only:
        return
    write("Slingshot/ProgressMarker.json", progress_marker())
    write("Slingshot/Stuntman.json", stuntman_template())
    write("Slingshot/Meshes/ButterflyWings.json", butterfly_wings())
    for name, rgb in zip(ROPE_SKINS, ((0.8, 0.25, 0.2), (0.95, 0.78, 0.2), (0.25, 0.5, 0.95))):
        write(f"{name}.json", {"name": name.rsplit("/", 1)[1], "color": color(*rgb)})
    write("Slingshot/Animators/Stuntman.json", stuntman_animator())
    # The result screens come from UI/Screens/make_slingshot_result_screens.py.
    write("Scenes/Slingshot.json", scene())
    # The menu, the game screen and its jetpack button are edited as templates of their own.


if __name__ == "__main__":
    main()
