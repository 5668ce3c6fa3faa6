#!/usr/bin/env python3
"""Writes the unit data of data/Units: archetypes, settings, the archers' animator and the
three figure templates (player archer, enemy archer, enemy boss).

A figure stands with its feet at its origin, facing +z (the spawner turns it towards the other
castle). Its root carries the body and capsule on layer 6 "Units", the unit, its ragdoll
controller and its animator; its limbs (pelvis, two legs, torso as the spine, head, two arms) are
boxes and spheres with their own bodies on layer 10 "Ragdoll", tied by cone-twist joints, which
lie kinematic and without colliders until the figure dies. Run from anywhere:
python3 data/Units/make_units.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UNITS_LAYER = 6
RAGDOLL_LAYER = 10
GROUND_MASK = 1 << 8
FREEZE_ROTATION = (1 << 4) | (1 << 5) | (1 << 6)


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def mesh(shape, rgb):
    return [{"type": "MeshFilter", "fields": {"mesh": shape}},
            {"type": "MeshRenderer", "fields": {"materials": [{"color": color(*rgb)}]}}]


def limb(name, position, size, rgb, parent_body=None, children=(), shape="Cube", mass=1.0):
    """A limb with its body and collider at unit scale (so its children keep theirs); its look is a
    scaled child."""
    components = [{"type": "Rigidbody", "fields": {"mass": mass, "isKinematic": True}}]
    if shape == "Sphere":
        components.append({"type": "SphereCollider", "fields": {"radius": size[0] / 2}})
    else:
        components.append({"type": "BoxCollider", "fields": {"size": vec(*size)}})
    if parent_body:
        components.append({"type": "CharacterJoint", "fields": {
            "connectedBody": parent_body, "axis": vec(0, 1, 0), "swingAxis": vec(1, 0, 0),
            "lowTwistLimit": {"limit": -20}, "highTwistLimit": {"limit": 20},
            "swing1Limit": {"limit": 40}, "swing2Limit": {"limit": 40}}})
    look = {"name": name + "Mesh", "transform": {"scale": vec(*size)}, "components": mesh(shape, rgb)}
    return {"name": name, "layer": RAGDOLL_LAYER, "transform": {"position": vec(*position)},
            "components": components, "children": [look] + list(children)}


def figure(name, settings, palette, enemy, boss=False):
    skin, cloth, wood = palette
    scale = 1.25 if boss else 1.0
    hand_r = {"name": "RightHand", "transform": {"position": vec(0, -0.55, 0.1)}}
    hand_l = {"name": "LeftHand", "transform": {"position": vec(0, -0.55, 0.1)}}
    bow = {"name": "Bow", "transform": {"position": vec(0, -0.5, 0.25)}, "children": [
        {"name": "String", "transform": {"position": vec(0, 0, -0.12)}},
        {"name": "BowMesh", "transform": {"scale": vec(0.06, 0.5, 0.06)}, "components": mesh("Cylinder", wood)}]}
    arm_l = limb("ArmL", (-0.38, 0.1, 0), (0.16, 0.55, 0.16), cloth, "Pelvis/Torso", [hand_l, bow])
    arm_r = limb("ArmR", (0.38, 0.1, 0), (0.16, 0.55, 0.16), cloth, "Pelvis/Torso", [hand_r])
    head = limb("Head", (0, 0.55, 0), (0.34, 0.34, 0.34), skin, "Pelvis/Torso", shape="Sphere")
    torso = limb("Torso", (0, 0.5, 0), (0.5, 0.6, 0.3), cloth, "Pelvis", [head, arm_l, arm_r], mass=2.0)
    leg_l = limb("LegL", (-0.14, -0.5, 0), (0.18, 0.7, 0.18), wood, "Pelvis")
    leg_r = limb("LegR", (0.14, -0.5, 0), (0.18, 0.7, 0.18), wood, "Pelvis")
    pelvis = limb("Pelvis", (0, 0.95, 0), (0.45, 0.3, 0.28), cloth, None, [leg_l, leg_r, torso], mass=3.0)

    health_bar = {"name": "HealthBar", "active": False, "transform": {"position": vec(0, 2.25, 0)},
                  "components": [{"type": "HealthBar", "fields": {"healthBarTransform": "HealthBar/Fill",
                                                                  "punchEnabled": True}},
                                 {"type": "LookAtCamera"}],
                  "children": [
                      {"name": "Back", "transform": {"scale": vec(1.0, 0.14, 0.02)},
                       "components": mesh("Cube", (0.15, 0.15, 0.15))},
                      {"name": "Fill", "transform": {"position": vec(0, 0, -0.02), "scale": vec(1.0, 0.1, 0.02)},
                       "components": mesh("Cube", (0.85, 0.2, 0.2) if enemy else (0.3, 0.8, 0.3))}]}
    unit_fields = {"settings": settings, "meshRenderer": "Pelvis/Torso/TorsoMesh",
                   "rightHand": "Pelvis/Torso/ArmR/RightHand", "leftHand": "Pelvis/Torso/ArmL/LeftHand",
                   "animator": ".", "spineBone": "Pelvis/Torso", "bow": "Pelvis/Torso/ArmL/Bow"}
    components = [
        {"type": "Rigidbody", "fields": {"mass": 1, "isKinematic": True, "constraints": FREEZE_ROTATION}},
        {"type": "CapsuleCollider", "fields": {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}},
        {"type": "Animator", "fields": {"controller": "Units/Animators/Archer"}},
        {"type": "Archer", "fields": unit_fields},
        {"type": "RagdollContoller", "fields": {"originSkin": "Pelvis/Torso/TorsoMesh"}},
    ]
    children = [pelvis, health_bar]
    if enemy:
        components.append({"type": "UnitDeathTracker", "fields": {"rewardMoney": 5}})
    if boss:
        components.append({"type": "Boss", "fields": {"iconTransform": "IconPoint"}})
        children.append({"name": "IconPoint", "transform": {"position": vec(0, 2.6, 0)}})
    return {"name": name, "layer": UNITS_LAYER, "transform": {"scale": vec(scale, scale, scale)},
            "components": components, "children": children}


def animator():
    def state(name, length, loop=False, back=True):
        s = {"name": name, "length": length, "loop": loop}
        if back:
            s["transitions"] = [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]
        return s
    trig = lambda p: [{"parameter": p, "mode": "If"}]
    return {
        "parameters": [{"name": "StartAim", "type": "Trigger"}, {"name": "Shoot", "type": "Trigger"},
                       {"name": "TakeDamage", "type": "Trigger"}, {"name": "Power", "type": "Float", "default": 0},
                       {"name": "Mirror", "type": "Bool", "default": False}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            dict(state("Idle", 1.0, loop=True, back=False), transitions=[
                {"to": "Aim", "conditions": trig("StartAim"), "duration": 0.1}]),
            {"name": "Aim", "length": 0.5, "loop": True, "transitions": [
                {"to": "Shoot", "conditions": trig("Shoot"), "duration": 0.05}]},
            state("Shoot", 0.4),
            state("TakeDamage", 0.3)],
            "anyState": [{"to": "TakeDamage", "conditions": trig("TakeDamage"), "canTransitionToSelf": True}]}]}


def settings(sounds, power_weight=1.0, health=10.0, damage=5.0, arrow="Projectiles/Arrow"):
    s = {"health": health, "damage": damage, "ragdollBlendTime": 0.1, "colorDuration": 0.5, "maxArrows": 100,
         "deathDoorArrowsCount": 100, "hitChance": 1, "powerModifier": 1, "arrowPrefab": arrow,
         "groundLayer": GROUND_MASK, "TargetsOnCastle": 1, "damagePerLevel": 0.05, "healthPerLevel": 0.05,
         "powerWeight": power_weight}
    s.update(sounds)
    return s


def write(name, document):
    path = os.path.join(HERE, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(document, f, indent=2)
        f.write("\n")


def main():
    sounds = {"deathSFX": "Sounds/Data/UnitDeath", "getHitSFX": "Sounds/Data/UnitHit",
              "unFreezeSFX": "Sounds/Data/UnitHit", "shootSFX": "Sounds/Data/ArrowShot",
              "shootFireSFX": "Sounds/Data/ArrowShot", "loadingFireSFX": "Sounds/Data/BowDraw",
              "shootTaptics": "Settings/Taptic/Light"}
    write("Animators/Archer", animator())
    write("PlayerArcherSettings", settings(sounds))
    write("EnemyArcherSettings", settings(sounds, arrow="Projectiles/EnemyArrow"))
    write("EnemyBossSettings", settings(sounds, power_weight=3.0, arrow="Projectiles/EnemyArrow"))
    for name, kind in (("PlayerArcher", "Default"), ("EnemyArcher", "Default"), ("EnemyBoss", "Default")):
        write(name, {"prefab": "Units/Templates/" + name, "levelPrefabs": [], "levelIcons": [],
                     "size": {"x": 1, "y": 1}, "UnitType": kind})
    write("Templates/PlayerArcher", figure("PlayerArcher", "Units/PlayerArcherSettings",
                                           ((0.95, 0.8, 0.65), (0.2, 0.4, 0.85), (0.45, 0.3, 0.15)), False))
    write("Templates/EnemyArcher", figure("EnemyArcher", "Units/EnemyArcherSettings",
                                          ((0.95, 0.8, 0.65), (0.8, 0.2, 0.2), (0.35, 0.25, 0.15)), True))
    write("Templates/EnemyBoss", figure("EnemyBoss", "Units/EnemyBossSettings",
                                        ((0.9, 0.75, 0.6), (0.35, 0.1, 0.35), (0.2, 0.2, 0.2)), True, boss=True))


if __name__ == "__main__":
    main()
