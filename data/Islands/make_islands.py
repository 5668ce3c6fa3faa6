#!/usr/bin/env python3
"""Writes the islands map: one island template per name of Settings/IslandsCollection (plus the
begin-land island shown before the first land), the ship that sails the routes, the island
materials, the "Locations" scene and the map's two screens (IslandsScreen, UINewLandUnlockedScreen).

An island stands at its place's origin; the next place lies 75 units further along +z, so every
island's route runs from its shore to the next island's shore. The route object's children are
its dots, laid along the same curve the game builds through the route's waypoints. Enemy figures
are one-body ragdolls (a kinematic body on the ragdoll layer carrying the look) that the seizure
knocks over. Run from anywhere: python3 data/Islands/make_islands.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
GROUND_LAYER = 8
RAGDOLL_LAYER = 10
PLACE_STEP = 75.0

# Each land's look: sand, grass, trees and rocks colours, and how its route bends.
LANDS = {
    "Ashgrove": ((0.93, 0.84, 0.6), (0.36, 0.66, 0.3), (0.2, 0.45, 0.2), 1.0),
    "Brookmere": ((0.9, 0.82, 0.62), (0.42, 0.7, 0.42), (0.25, 0.5, 0.35), -1.0),
    "Covehold": ((0.88, 0.78, 0.55), (0.55, 0.62, 0.3), (0.4, 0.45, 0.2), 1.0),
    "Duskfen": ((0.75, 0.7, 0.55), (0.35, 0.45, 0.32), (0.22, 0.3, 0.22), -1.0),
    "Emberpeak": ((0.8, 0.6, 0.45), (0.6, 0.4, 0.25), (0.45, 0.25, 0.15), 1.0),
    "Frostvale": ((0.85, 0.88, 0.92), (0.8, 0.88, 0.95), (0.55, 0.7, 0.8), -1.0),
}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def write(relative, document):
    path = os.path.join(DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def look(name, shape, position, scale, rgb=None, material=None, layer=None):
    renderer = {"materials": [{"color": color(*rgb)}]} if rgb else {"materialNames": [material]}
    o = {"name": name, "transform": {"position": vec(*position), "scale": vec(*scale)},
         "components": [{"type": "MeshFilter", "fields": {"mesh": shape}},
                        {"type": "MeshRenderer", "fields": renderer}]}
    if layer is not None:
        o["layer"] = layer
    return o


def route_points(bend):
    """The route's waypoints in the island's space: from its shore to the next island's."""
    return [(3.0 * bend, 0.5, 14.0), (12.0 * bend, 0.5, 30.0), (-8.0 * bend, 0.5, 46.0), (0.0, 0.5, 61.0)]


def catmull_bezier(points):
    """The same smooth chain the game builds from waypoints: controls a sixth of the neighbours'
    chord from each anchor."""
    n = len(points)
    out = []
    for s in range(n - 1):
        a, d = points[s], points[s + 1]
        prev = points[max(s - 1, 0)]
        nxt = points[min(s + 2, n - 1)]
        ta = [(points[s + 1][k] - prev[k]) / 6.0 for k in range(3)]
        td = [(nxt[k] - a[k]) / 6.0 for k in range(3)]
        b = [a[k] + ta[k] for k in range(3)]
        c = [d[k] - td[k] for k in range(3)]
        out.append((a, b, c, d))
    return out


def dots_along(points, count):
    segments = catmull_bezier(points)
    samples = []
    for a, b, c, d in segments:
        for i in range(40):
            t = i / 40.0
            u = 1 - t
            samples.append(tuple(a[k] * u ** 3 + 3 * b[k] * u * u * t + 3 * c[k] * u * t * t + d[k] * t ** 3
                                 for k in range(3)))
    samples.append(points[-1])
    lengths = [0.0]
    for p, q in zip(samples, samples[1:]):
        lengths.append(lengths[-1] + math.dist(p, q))
    total = lengths[-1]
    result = []
    j = 0
    for i in range(count):
        target = total * (i + 0.5) / count
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        result.append(samples[j])
    return result


def figure(name, position, rgb):
    """An enemy figure under the island's Units: a one-body ragdoll with its look on the body."""
    body = {"name": "Body", "layer": RAGDOLL_LAYER, "transform": {"position": vec(0, 1.0, 0)},
            "components": [{"type": "Rigidbody", "fields": {"mass": 1.0, "isKinematic": True}},
                           {"type": "BoxCollider", "fields": {"size": vec(0.8, 2.0, 0.6)}}],
            "children": [{"name": "BodyMesh", "components": [
                {"type": "MeshFilter", "fields": {"mesh": "Capsule"}},
                {"type": "MeshRenderer", "fields": {"materials": [{"color": color(*rgb)}]}}],
                "transform": {"scale": vec(0.8, 1.0, 0.6)},
                "children": [look("Helmet", "Sphere", (0, 1.15, 0), (0.9, 0.6, 1.1), (0.55, 0.1, 0.1))]}]}
    return {"name": name, "transform": {"position": vec(*position)},
            "components": [{"type": "RagdollContoller", "fields": {"originSkin": "Units/%s/Body/BodyMesh" % name}}],
            "children": [body]}


def cloud(name, position, rgb=(1, 1, 1)):
    return {"name": name, "transform": {"position": vec(*position)},
            "children": [look("Puff1", "Sphere", (0, 0, 0), (6, 3, 5), rgb),
                         look("Puff2", "Sphere", (3, 0.8, 1), (4, 3, 4), rgb)]}


def ship_model(name, position, active=True):
    o = {"name": name, "transform": {"position": vec(*position)},
         "children": [look("Hull", "Cube", (0, 0.4, 0), (1.6, 0.8, 4.0), (0.5, 0.32, 0.18)),
                      look("Mast", "Cylinder", (0, 2.2, 0.2), (0.15, 1.8, 0.15), (0.35, 0.22, 0.12)),
                      look("Sail", "Cube", (0, 2.6, 0.3), (2.2, 2.0, 0.1), (0.95, 0.93, 0.85))]}
    if not active:
        o["active"] = False
    return o


def island(name, palette, bend, with_chest=True):
    sand, grass, trees = palette
    route = route_points(bend)
    dots = [look("Dot%02d" % (i + 1), "Sphere", p, (0.9, 0.9, 0.9), material="Materials/Islands/RouteDot")
            for i, p in enumerate(dots_along(route, 14))]
    figures = [figure("Enemy%d" % (i + 1), p, (0.75, 0.2, 0.18))
               for i, p in enumerate([(-5, 2, -2), (-2, 2, 3), (3, 2, -1), (6, 2, 4)])]
    flags = []
    for i, p in enumerate([(-8, 2, 4), (8, 2, -3)]):
        flags.append({"name": "Flag%d" % (i + 1), "transform": {"position": vec(*p)},
                      "children": [look("Pole", "Cylinder", (0, 2.5, 0), (0.2, 2.5, 0.2), (0.4, 0.3, 0.2)),
                                   look("Cloth", "Cube", (0.9, 4.2, 0), (1.6, 1.0, 0.1),
                                        material="Materials/Islands/FlagEnemy")]})
    children = [
        look("Sand", "Cylinder", (0, 0.5, 0), (30, 1, 30), sand, layer=GROUND_LAYER),
        look("Grass", "Cylinder", (0, 1.2, 0), (24, 0.8, 24), grass),
        look("Tree1", "Sphere", (-9, 4, -6), (4, 5, 4), trees),
        look("Tree2", "Sphere", (9, 4, 7), (3.5, 4.5, 3.5), trees),
        look("Rock", "Sphere", (1, 2, -9), (3, 2, 2.5), (0.55, 0.55, 0.55)),
        {"name": "Ground", "layer": GROUND_LAYER, "transform": {"position": vec(0, 1.5, 0)},
         "components": [{"type": "BoxCollider", "fields": {"size": vec(28, 1, 28)}}]},
        {"name": "Route", "components": [{"type": "PathCreator", "fields": {
            "space": "xyz", "globalNormalsAngle": 90,
            "waypoints": [vec(*p) for p in route]}}], "children": dots},
        {"name": "Clouds", "children": [cloud("Cloud1", (-14, 6, -10)), cloud("Cloud2", (15, 6, 8)),
                                        cloud("Cloud3", (-12, 6, 12))]},
        {"name": "Units", "children": figures},
        {"name": "Flags", "children": flags},
        ship_model("MooredShip", (11 * bend, 0, 13), active=False),
    ]
    fields = {
        "camOffset": vec(0, 0, -70),
        "trajectory": "Route",
        "clouds": ["Clouds/Cloud1", "Clouds/Cloud2", "Clouds/Cloud3"],
        "units": ["Units/" + f["name"] for f in figures],
        "flags": ["Flags/%s/Cloth" % f["name"] for f in flags],
        "smokePrefab": "Islands/Smoke",
        "flagMaterial": "Materials/Islands/FlagPlayer",
        "flagRedMaterial": "Materials/Islands/FlagEnemy",
        "ship": "MooredShip",
    }
    for f in figures:
        f["components"].append({"type": "LocationUnit", "fields": {
            "ragdollController": "Units/%s" % f["name"], "meshRenderer": "Units/%s/Body/BodyMesh" % f["name"],
            "material": "Materials/Islands/EnemySeized", "unit": "Units/%s" % f["name"]}})
    if with_chest:
        children.append({"name": "Chest", "transform": {"position": vec(0, 1.6, -5)},
                         "components": [{"type": "Animator", "fields": {"controller": "UI/Chests/Animators/IslandChest"}},
                                        {"type": "IslandChestComponent", "fields": {
                                            "chestSetup": "Settings/Chests/Regular", "animator": "Chest"}}],
                         "children": [look("Box", "Cube", (0, 0.6, 0), (2.2, 1.2, 1.5), (0.6, 0.38, 0.16)),
                                      look("Lid", "Cube", (0, 1.35, 0), (2.3, 0.4, 1.6), (0.85, 0.65, 0.2))]})
        children.append({"name": "InsteadChest", "transform": {"position": vec(0, 1.6, -5)},
                         "children": [look("Sign", "Cube", (0, 1.0, 0), (0.3, 2.0, 0.3), (0.45, 0.3, 0.18)),
                                      look("Board", "Cube", (0, 1.8, 0), (1.6, 0.8, 0.15), (0.7, 0.55, 0.35))]})
        fields["chest"] = "Chest"
        fields["insteadChest"] = "InsteadChest"
    return {"name": name, "components": [{"type": "Island", "fields": fields}], "children": children}


def ship():
    model = ship_model("Ship", (0, 0, 0))
    model["components"] = [{"type": "Ship", "fields": {
        "endOfPathInstruction": "Stop", "speed": 5, "particles": [], "trailShip": "Wake"}}]
    model["children"].append({"name": "Wake", "transform": {"position": vec(0, 0.1, -2.2)},
                              "components": [{"type": "TrailRenderer", "fields": {"time": 2.5, "minVertexDistance": 0.3}},
                                             {"type": "TrailShip", "fields": {
                                                 "trail": "Wake", "trailMaterial": "Materials/Islands/Wake"}}]})
    return model


def smoke():
    return {"name": "Smoke", "children": [look("Puff", "Sphere", (0, 5.5, 0), (1.2, 1.2, 1.2), (0.85, 0.85, 0.85))]}


def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=None):
    fields = {"anchorMin": {"x": anchor_min[0], "y": anchor_min[1]},
              "anchorMax": {"x": anchor_max[0], "y": anchor_max[1]},
              "anchoredPosition": {"x": position[0], "y": position[1]},
              "sizeDelta": {"x": size[0], "y": size[1]}}
    if pivot:
        fields["pivot"] = {"x": pivot[0], "y": pivot[1]}
    return {"type": "RectTransform", "fields": fields}


def label(text, size=56, name="Label", rgb=(1, 1, 1)):
    return {"name": name, "components": [rect((0, 0), (1, 1)), {"type": "Text", "fields": {
        "text": text, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False,
        "color": color(*rgb)}}]}


def button(name, path, position, size, rgb, text):
    return {"name": name, "components": [
        rect((0.5, 0), (0.5, 0), position, size),
        {"type": "Image", "fields": {"color": color(*rgb), "sprite": "button"}},
        {"type": "Button", "fields": {"targetGraphic": path}},
        {"type": "UIButtonBounce", "fields": {"button": path, "rectTransform": path}}],
        "children": [label(text)]}


def islands_screen():
    return {"name": "IslandsScreen", "components": [
        rect((0, 0), (1, 1)),
        {"type": "IslandsScreen", "fields": {"attackButton": "AttackButton", "exitButton": "ExitButton",
                                              "unlockNewLandButton": "UnlockNewLandButton",
                                              "loadingMark": "LoadingMark"}}],
        "children": [
            button("AttackButton", "AttackButton", (0, 260), (520, 180), (0.72, 0.18, 0.13), "Attack!"),
            button("ExitButton", "ExitButton", (0, 200), (420, 160), (0.16, 0.36, 0.7), "Back"),
            button("UnlockNewLandButton", "UnlockNewLandButton", (0, 460), (520, 160), (0.13, 0.45, 0.18),
                   "Sail on"),
            {"name": "LoadingMark", "active": False, "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 160)),
                {"type": "Image", "fields": {"color": color(0, 0, 0, 0.6)}}],
             "children": [label("Loading...", 64)]},
        ]}


def currency_bar(name, y, rgb, icon):
    return {"name": name, "components": [rect((0, 1), (0, 1), (210, y), (360, 110)),
                                         {"type": "Image", "fields": {"color": color(0, 0, 0, 0.75)}}],
            "children": [{"name": "Icon", "components": [rect((0, 0.5), (0, 0.5), (60, 0), (80, 80)),
                                                          {"type": "Image", "fields": {"sprite": icon,
                                                                                       "color": color(*rgb)}}]},
                         {"name": "Count", "components": [rect((0, 0), (1, 1), (50, 0), (-100, 0)),
                                                           {"type": "Text", "fields": {
                                                               "text": "0", "fontSize": 52, "alignment": "MiddleCenter",
                                                               "raycastTarget": False,
                                                               "color": color(0.97, 0.93, 0.84)}}]}]}


def new_land_screen():
    return {"name": "UINewLandUnlockedScreen", "components": [
        rect((0, 0), (1, 1)),
        {"type": "UINewLandUnlockedScreen", "fields": {"goldBar": "GoldBar", "goldCount": "GoldBar/Count",
                                                        "gemBar": "GemBar", "gemCount": "GemBar/Count"}}],
        "children": [
            # Below the counters, on a plate of its own over the map's sea and islands.
            {"name": "TitlePlate", "components": [rect((0, 1), (1, 1), (0, -420), (0, 180)),
                                                  {"type": "Image", "fields": {"color": color(0.08, 0.07, 0.06, 0.75),
                                                                               "raycastTarget": False}}]},
            {"name": "Title", "components": [rect((0, 1), (1, 1), (0, -420), (0, 200)),
                                             {"type": "Text", "fields": {"text": "New land conquered!",
                                                                          "fontSize": 84,
                                                                          "alignment": "MiddleCenter",
                                                                          "raycastTarget": False,
                                                                          "color": color(0.97, 0.93, 0.84)}}]},
            currency_bar("GoldBar", -90, (1, 0.85, 0.2), "icon_gold"),
            currency_bar("GemBar", -210, (0.4, 0.9, 1), "icon_gem"),
        ]}


def scene():
    places = [{"name": name, "transform": {"position": vec(0, 0, z)},
               "components": [{"type": "IslandLocation"}]}
              for name, z in (("PrevPlace", -PLACE_STEP), ("CurrentPlace", 0.0), ("NextPlace", PLACE_STEP))]
    # Over the next place, around the clouds' centre.
    cloud_spots = [(-16, 8, -9), (14, 8, -5), (-6, 9, 9), (18, 8, 11)]
    open_clouds = [dict(cloud("Open%d" % (i + 1), p), transform={"position": vec(*p), "scale": vec(1, 1, 1)})
                   for i, p in enumerate(cloud_spots)]
    close_clouds = [dict(cloud("Close%d" % (i + 1), p, (0.92, 0.94, 1.0)),
                         transform={"position": vec(*p), "scale": vec(1, 1, 1)})
                    for i, p in enumerate(cloud_spots)]
    objects = [
        {"name": "CameraRig", "transform": {"position": vec(0, 0, 15)}, "children": [
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": vec(0, 60, -85), "rotation": euler_quaternion(40, 0, 0)},
             "components": [{"type": "Camera", "fields": {"clearFlags": "SolidColor",
                                                          "backgroundColor": color(0.18, 0.52, 0.78),
                                                          "fieldOfView": 50, "farClipPlane": 600}}]}]},
        {"name": "Directional Light", "transform": {"rotation": euler_quaternion(50, -30, 0)},
         "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1.0}}]},
        look("Sea", "Plane", (0, 0, 0), (60, 1, 60), material="Materials/Islands/Sea"),
        {"name": "Places", "children": places},
        {"name": "PathController", "components": [{"type": "PathController",
                                                   "fields": {"shipPrefab": "Islands/Ship"}}]},
        {"name": "Clouds", "transform": {"position": vec(0, 0, PLACE_STEP)},
         "components": [{"type": "IslandsClouds", "fields": {
             "cloudsTransform": "Clouds",
             "openClouds": ["Clouds/Open/%s" % c["name"] for c in open_clouds],
             "closeClouds": ["Clouds/Close/%s" % c["name"] for c in close_clouds]}}],
         "children": [{"name": "Open", "children": open_clouds}, {"name": "Close", "children": close_clouds}]},
        {"name": "IslandsTraveler", "components": [{"type": "IslandsTraveler", "fields": {
            "cameraController": "CameraRig", "cameraSpeed": 200, "magniteDistance": 20}}]},
        {"name": "IslandsMap", "components": [{"type": "IslandsMap", "fields": {
            "prevIslandLocation": "Places/PrevPlace", "currentIslandLocation": "Places/CurrentPlace",
            "nextIslandLocation": "Places/NextPlace", "beginLandPrefab": "Islands/BeginLand",
            "camera": "CameraRig/Main Camera", "pathController": "PathController",
            "cameraDuration": 2.5, "cameraTime": 4.5, "cloudsDuration": 3}}]},
        {"name": "ScreenCanvas", "template": "UI/ScreenCanvas"},
        {"name": "SoundManager", "components": [{"type": "SoundManager", "fields": {
            "sfxGroup": {"mixer": "Settings/AudioMixer", "group": "Effects"},
            "startMasterVol": 1, "sfxVol": 0, "musicVol": 0, "ambientVol": 0}}]},
        {"name": "SceneContext", "components": [{"type": "SceneContext"}], "children": [
            {"name": "BowfolkIslandsInstaller", "components": [{"type": "BowfolkIslandsInstaller", "fields": {
                "islandsMap": "IslandsMap", "islandsTraveler": "IslandsTraveler", "islandsClouds": "Clouds",
                "uiController": "ScreenCanvas", "soundManager": "SoundManager"}}]}]},
    ]
    return {"objects": objects}


def euler_quaternion(x, y, z):
    """Unity order: z, then x, then y (degrees)."""
    hx, hy, hz = (math.radians(a) / 2 for a in (x, y, z))
    cx, sx, cy, sy, cz, sz = math.cos(hx), math.sin(hx), math.cos(hy), math.sin(hy), math.cos(hz), math.sin(hz)
    return {"x": round(cy * sx * cz + sy * cx * sz, 7), "y": round(sy * cx * cz - cy * sx * sz, 7),
            "z": round(cy * cx * sz - sy * sx * cz, 7), "w": round(cy * cx * cz + sy * sx * sz, 7)}


def materials():
    write("Materials/Islands/FlagPlayer.json", {"color": color(0.2, 0.45, 0.95)})
    write("Materials/Islands/FlagEnemy.json", {"color": color(0.85, 0.15, 0.12)})
    write("Materials/Islands/EnemySeized.json", {"color": color(0.55, 0.5, 0.5)})
    write("Materials/Islands/RouteDot.json", {"color": color(1.0, 0.95, 0.8)})
    write("Materials/Islands/Sea.json", {"color": color(0.16, 0.48, 0.75)})
    write("Materials/Islands/Wake.json", {"color": color(0.9, 0.97, 1.0, 0.8), "floats": {"_MainTexScaleX": 1.0}})


def main():
    materials()
    for name, (sand, grass, trees, bend) in LANDS.items():
        write("Islands/%s.json" % name, island(name, (sand, grass, trees), bend))
    write("Islands/BeginLand.json", island("BeginLand", ((0.9, 0.85, 0.7), (0.5, 0.7, 0.4), (0.3, 0.5, 0.3)),
                                           1.0, with_chest=False))
    write("Islands/Ship.json", ship())
    write("Islands/Smoke.json", smoke())
    write("Scenes/Locations.json", scene())
    write("UI/Screens/IslandsScreen.json", islands_screen())
    write("UI/Screens/UINewLandUnlockedScreen.json", new_land_screen())


if __name__ == "__main__":
    main()
