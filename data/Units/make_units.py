#!/usr/bin/env python3
"""Writes the unit data of data/Units: archetypes, settings, the archers' and the warriors'
animators, the archer figures (player archer, enemy archer, enemy boss), the warrior figures
(swordsman and shield-bearer on both sides, the enemy's summoner) and the melee proxy template.

A figure stands with its feet at its origin, facing +z (the spawner turns it towards the other
castle). Its root carries the body and capsule on layer 6 "Units", the unit, its ragdoll
controller and its animator; its limbs (pelvis, two legs, torso as the spine, head, two arms) are
boxes and spheres with their own bodies on layer 10 "Ragdoll", tied by cone-twist joints, which
lie kinematic and without colliders until the figure dies. Every figure names the bones it shows
while shocked (one shared skeleton) and the two halves it falls apart into when cut (its own upper
and lower body, free bodies on the ragdoll layer). Run from anywhere:
python3 data/Units/make_units.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
UNITS_LAYER = 6
RAGDOLL_LAYER = 10
DEFENCE_LAYER = 11
GROUND_MASK = 1 << 8
# Melee proxies stand off the ground's and the units' layers, so neither a warrior's ground ray nor
# an arrow's look-ahead ray lands on one.
PROXY_LAYER = 2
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


def skeleton(palette, left_hand_items=(), right_hand_items=()):
    """The pelvis with legs, torso, head and arms; a hand's items hang beside it on its arm."""
    skin, cloth, wood = palette
    hand_r = {"name": "RightHand", "transform": {"position": vec(0, -0.55, 0.1)}}
    hand_l = {"name": "LeftHand", "transform": {"position": vec(0, -0.55, 0.1)}}
    arm_l = limb("ArmL", (-0.38, 0.1, 0), (0.16, 0.55, 0.16), cloth, "Pelvis/Torso", [hand_l] + list(left_hand_items))
    arm_r = limb("ArmR", (0.38, 0.1, 0), (0.16, 0.55, 0.16), cloth, "Pelvis/Torso", [hand_r] + list(right_hand_items))
    head = limb("Head", (0, 0.55, 0), (0.34, 0.34, 0.34), skin, "Pelvis/Torso", shape="Sphere")
    torso = limb("Torso", (0, 0.5, 0), (0.5, 0.6, 0.3), cloth, "Pelvis", [head, arm_l, arm_r], mass=2.0)
    leg_l = limb("LegL", (-0.14, -0.5, 0), (0.18, 0.7, 0.18), wood, "Pelvis")
    leg_r = limb("LegR", (0.14, -0.5, 0), (0.18, 0.7, 0.18), wood, "Pelvis")
    return limb("Pelvis", (0, 0.95, 0), (0.45, 0.3, 0.28), cloth, None, [leg_l, leg_r, torso], mass=3.0)


SKELETON = "Units/Templates/Skeleton"
BONE = (0.92, 0.9, 0.82)


def shock_animator():
    """The one pose of a shocked figure and of its bones: a short shaking loop."""
    return {"parameters": [{"name": "Mirror", "type": "Bool", "default": False}],
            "layers": [{"name": "Base Layer", "defaultState": "Shocked", "states": [
                {"name": "Shocked", "length": 0.6, "loop": True}]}]}


def bones():
    """The bones a shocked figure shows through its body: a rib cage (the skin the shock recolours
    and sorts), a spine, a skull, arm and leg bones, all without bodies or colliders; the figure's
    scale reaches them as its child."""
    def bone(name, position, size, shape="Cube"):
        return {"name": name, "transform": {"position": vec(*position), "scale": vec(*size)},
                "components": mesh(shape, BONE)}
    return {"name": "Skeleton", "components": [
        {"type": "Animator", "fields": {"controller": "Units/Animators/Shocked"}},
        {"type": "Skeleton", "fields": {"animator": ".", "meshRenderer": "Ribs"}}],
        "children": [
            bone("Ribs", (0, 1.45, 0), (0.4, 0.45, 0.22)),
            bone("Spine", (0, 1.05, 0), (0.08, 0.5, 0.08)),
            bone("Hips", (0, 0.95, 0), (0.4, 0.12, 0.16)),
            bone("Skull", (0, 2.0, 0), (0.3, 0.3, 0.3), "Sphere"),
            bone("ArmBoneL", (-0.38, 1.3, 0), (0.06, 0.55, 0.06)),
            bone("ArmBoneR", (0.38, 1.3, 0), (0.06, 0.55, 0.06)),
            bone("LegBoneL", (-0.14, 0.45, 0), (0.07, 0.7, 0.07)),
            bone("LegBoneR", (0.14, 0.45, 0), (0.07, 0.7, 0.07))]}


def half(name, palette, upper, scale=1.0):
    """One half of a cut figure, made where the figure stood (feet at the origin) and falling on
    its own: the upper half is torso, head and arms, the lower half pelvis and legs. One body and
    one box collider per half, on the ragdoll layer, so it lands on the ground and stays."""
    skin, cloth, wood = palette
    def look(part, position, size, rgb, shape="Cube"):
        return {"name": part, "transform": {"position": vec(*position), "scale": vec(*size)},
                "components": mesh(shape, rgb)}
    if upper:
        centre, size = (0, 1.5, 0), (1.0, 0.95, 0.32)
        looks = [look("TorsoMesh", (0, -0.05, 0), (0.5, 0.6, 0.3), cloth),
                 look("HeadMesh", (0, 0.5, 0), (0.34, 0.34, 0.34), skin, "Sphere"),
                 look("ArmMeshL", (-0.38, -0.05, 0), (0.16, 0.55, 0.16), cloth),
                 look("ArmMeshR", (0.38, -0.05, 0), (0.16, 0.55, 0.16), cloth)]
    else:
        centre, size = (0, 0.6, 0), (0.45, 1.0, 0.28)
        looks = [look("PelvisMesh", (0, 0.35, 0), (0.45, 0.3, 0.28), cloth),
                 look("LegMeshL", (-0.14, -0.15, 0), (0.18, 0.7, 0.18), wood),
                 look("LegMeshR", (0.14, -0.15, 0), (0.18, 0.7, 0.18), wood)]
    body = {"name": "Body", "layer": RAGDOLL_LAYER, "transform": {"position": vec(*centre)},
            "components": [{"type": "Rigidbody", "fields": {"mass": 2.0 if upper else 3.0}},
                           {"type": "BoxCollider", "fields": {"size": vec(*size)}}],
            "children": looks}
    return {"name": name, "layer": RAGDOLL_LAYER, "transform": {"scale": vec(scale, scale, scale)},
            "children": [body]}


def halves(name):
    """The settings' names of a figure's two cut halves."""
    return {"separateTop": "Units/Templates/" + name + "Top", "separateBack": "Units/Templates/" + name + "Bottom"}


def health_bar(enemy, height=2.25):
    """The hidden bar over a unit's head that shows its health after a hit."""
    fill = (0.85, 0.2, 0.2) if enemy else (0.3, 0.8, 0.3)
    return {"name": "HealthBar", "active": False, "transform": {"position": vec(0, height, 0)},
            "components": [{"type": "HealthBar", "fields": {"healthBarTransform": "HealthBar/Fill",
                                                            "punchEnabled": True}},
                           {"type": "LookAtCamera"}],
            "children": [
                {"name": "Back", "transform": {"scale": vec(1.0, 0.14, 0.02)},
                 "components": mesh("Cube", (0.15, 0.15, 0.15))},
                {"name": "Fill", "transform": {"position": vec(0, 0, -0.02), "scale": vec(1.0, 0.1, 0.02)},
                 "components": mesh("Cube", fill)}]}


def figure(name, settings, palette, enemy, boss=False):
    wood = palette[2]
    scale = 1.25 if boss else 1.0
    bow = {"name": "Bow", "transform": {"position": vec(0, -0.5, 0.25)}, "children": [
        {"name": "String", "transform": {"position": vec(0, 0, -0.12)}},
        {"name": "BowMesh", "transform": {"scale": vec(0.06, 0.5, 0.06)}, "components": mesh("Cylinder", wood)}]}
    pelvis = skeleton(palette, left_hand_items=[bow])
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
    children = [pelvis, health_bar(enemy)]
    if enemy:
        components.append({"type": "UnitDeathTracker", "fields": {"rewardMoney": 5}})
    if boss:
        components.append({"type": "Boss", "fields": {"iconTransform": "IconPoint"}})
        children.append({"name": "IconPoint", "transform": {"position": vec(0, 2.6, 0)}})
    return {"name": name, "layer": UNITS_LAYER, "transform": {"scale": vec(scale, scale, scale)},
            "components": components, "children": children}


def shield_piece(wood, metal):
    """The shield-bearer's shield: a wooden board on the defence layer before the chest, with a
    kinematic body that takes over when the shield breaks off and flies."""
    return {"name": "Shield", "layer": DEFENCE_LAYER, "transform": {"position": vec(-0.1, 1.05, 0.42)},
            "components": [
                {"type": "Rigidbody", "fields": {"mass": 2, "isKinematic": True}},
                {"type": "BoxCollider", "fields": {"size": vec(0.8, 1.0, 0.1), "material": "PhysicsMaterials/Wood"}},
                {"type": "Defence", "fields": {"currentHealth": 1, "rotationRange": {"x": -20, "y": 20},
                                               "hitSFX": "Sounds/Data/ArrowHit", "brokeSFX": "Sounds/Data/Explosion"}}],
            "children": [
                {"name": "ShieldMesh", "transform": {"scale": vec(0.8, 1.0, 0.1)}, "components": mesh("Cube", wood)},
                {"name": "Stud", "transform": {"position": vec(0, 0, 0.06), "scale": vec(0.25, 0.25, 0.06)},
                 "components": mesh("Sphere", metal)}]}


def blade(metal, wood, name="Sword", length=0.8):
    return {"name": name, "transform": {"position": vec(0, -0.55, 0.1 + length / 2),
                                         "rotation": {"x": 0.7071068, "y": 0, "z": 0, "w": 0.7071068}},
            "children": [
                {"name": name + "Mesh", "transform": {"scale": vec(0.08, length, 0.03)}, "components": mesh("Cube", metal)},
                {"name": "Hilt", "transform": {"position": vec(0, -length / 2, 0), "scale": vec(0.3, 0.06, 0.06)},
                 "components": mesh("Cube", wood)}]}


def summon_vfx():
    """The summoner's call: a burst of motes that the summoner plays when it starts to summon."""
    return {"name": "SummonVFX", "transform": {"position": vec(0, 1.0, 0)}, "components": [{
        "type": "ParticleSystem", "fields": {
            "main": {"duration": 1.0, "loop": False, "startLifetime": 0.8, "startSpeed": 3.0, "startSize": 0.3,
                     "startColor": color(0.55, 0.3, 0.9), "gravityModifier": -0.3, "playOnAwake": False},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 30}]},
            "shape": {"shapeType": "Sphere", "radius": 1.2}}}]}


def warrior_figure(name, settings, palette, enemy, kind, summoned=None):
    """A warrior standing with its feet at its origin, facing +z: a swordsman, a shield-bearer
    (sword and shield) or a summoner (a staff and the summon effect)."""
    wood = palette[2]
    metal = (0.75, 0.75, 0.8)
    right = [blade(metal, wood)] if kind != "summoner" else [blade((0.45, 0.25, 0.6), wood, "Staff", 1.4)]
    pelvis = skeleton(palette, right_hand_items=right)
    children = [pelvis, health_bar(enemy)]
    unit_fields = {"settings": settings, "meshRenderer": "Pelvis/Torso/TorsoMesh",
                   "rightHand": "Pelvis/Torso/ArmR/RightHand", "leftHand": "Pelvis/Torso/ArmL/LeftHand",
                   "animator": "."}
    if kind == "shield":
        children.append(shield_piece(wood, metal))
        unit_fields["shield"] = "Shield"
    warrior_type = "Warrior"
    if kind == "summoner":
        children.append(summon_vfx())
        warrior_type = "WarriorSummoner"
        unit_fields.update({"warriorPrefab": summoned, "summonCount": 3, "waitAnimationTime": 2,
                            "waitSummonTime": 1, "summonSFX": "Sounds/Data/CastleBuild",
                            "summonVFX": "SummonVFX"})
    components = [
        {"type": "Rigidbody", "fields": {"mass": 1, "isKinematic": True, "constraints": FREEZE_ROTATION}},
        {"type": "CapsuleCollider", "fields": {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}},
        {"type": "Animator", "fields": {"controller": "Units/Animators/Warrior"}},
        {"type": warrior_type, "fields": unit_fields},
        {"type": "RagdollContoller", "fields": {"originSkin": "Pelvis/Torso/TorsoMesh"}},
    ]
    if enemy:
        components.append({"type": "UnitDeathTracker", "fields": {"rewardMoney": 5}})
    return {"name": name, "layer": UNITS_LAYER, "components": components, "children": children}


def nav_mesh_proxy():
    """The melee proxy that walks the nav mesh for a warrior: its agent's steering (the code sets
    its speed and radius) and a capsule the size of a warrior's."""
    return {"name": "NavMeshWarrior", "layer": PROXY_LAYER, "components": [
        {"type": "NavMeshAgent", "fields": {"acceleration": 40, "angularSpeed": 720, "stoppingDistance": 0,
                                            "obstacleAvoidanceType": 4, "height": 1.8}},
        {"type": "CapsuleCollider", "fields": {"center": vec(0, 0.9, 0), "radius": 0.3, "height": 1.8}},
        {"type": "NavMeshWarrior"}]}


def warrior_animator():
    """Walk and idle by "MovementSpeed" on the base layer with the hurt and summon poses; the
    swing on layer 1; the raised shield on layer 2, whose weight the warrior tweens."""
    trig = lambda p: [{"parameter": p, "mode": "If"}]
    back = lambda to="Idle": [{"to": to, "hasExitTime": True, "exitTime": 1, "duration": 0.1}]
    return {
        "parameters": [{"name": "MovementSpeed", "type": "Float", "default": 0},
                       {"name": "Attack", "type": "Trigger"}, {"name": "TakeDamage", "type": "Trigger"},
                       {"name": "Summon", "type": "Trigger"},
                       # Set when a shock ends, as on the archers; a warrior does not read it.
                       {"name": "Mirror", "type": "Bool", "default": False}],
        "layers": [
            {"name": "Base Layer", "defaultState": "Idle", "states": [
                {"name": "Idle", "length": 1.0, "loop": True, "transitions": [
                    {"to": "Walk", "conditions": [{"parameter": "MovementSpeed", "mode": "Greater", "threshold": 0.1}],
                     "duration": 0.1}]},
                {"name": "Walk", "length": 0.8, "loop": True, "transitions": [
                    {"to": "Idle", "conditions": [{"parameter": "MovementSpeed", "mode": "Less", "threshold": 0.1}],
                     "duration": 0.1}]},
                {"name": "TakeDamage", "length": 0.3, "transitions": back()},
                {"name": "Summon", "length": 1.0, "transitions": back()}],
             "anyState": [{"to": "TakeDamage", "conditions": trig("TakeDamage"), "canTransitionToSelf": True},
                          {"to": "Summon", "conditions": trig("Summon")}]},
            {"name": "Attack Layer", "weight": 1, "defaultState": "Empty", "states": [
                {"name": "Empty", "length": 1.0, "loop": True},
                {"name": "Attack", "length": 0.5, "transitions": back("Empty")}]},
            {"name": "Shield Layer", "weight": 0, "defaultState": "ShieldRaised", "states": [
                {"name": "ShieldRaised", "length": 1.0, "loop": True}]}]}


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


def settings(name, sounds, power_weight=1.0, health=10.0, damage=5.0, arrow="Projectiles/Arrow"):
    s = {"health": health, "damage": damage, "ragdollBlendTime": 0.1, "colorDuration": 0.5, "maxArrows": 100,
         "deathDoorArrowsCount": 100, "hitChance": 1, "powerModifier": 1, "arrowPrefab": arrow,
         "groundLayer": GROUND_MASK, "TargetsOnCastle": 1, "damagePerLevel": 0.05, "healthPerLevel": 0.05,
         "powerWeight": power_weight, "skeletonMesh": SKELETON}
    s.update(halves(name))
    s.update(sounds)
    return s


def warrior_settings(name, sounds):
    """A warrior's numbers keep the defaults; its ground ray looks at the ground layer."""
    return {"skeletonMesh": SKELETON, **halves(name), "health": 10, "damage": 5, "ragdollBlendTime": 0.1, "colorDuration": 0.5, "powerModifier": 1,
            "groundLayer": GROUND_MASK, "TargetsOnCastle": 1, "damagePerLevel": 0.05, "healthPerLevel": 0.05,
            "powerWeight": 1, "deathSFX": sounds["deathSFX"], "getHitSFX": sounds["getHitSFX"],
            "unFreezeSFX": sounds["unFreezeSFX"]}


# The warriors: (kind name, side is enemy, figure kind, palette).
ENEMY_CLOTH = ((0.95, 0.8, 0.65), (0.8, 0.2, 0.2), (0.35, 0.25, 0.15))
PLAYER_CLOTH = ((0.95, 0.8, 0.65), (0.2, 0.4, 0.85), (0.45, 0.3, 0.15))
BOSS_CLOTH = ((0.9, 0.75, 0.6), (0.35, 0.1, 0.35), (0.2, 0.2, 0.2))
WARRIORS = [
    ("EnemySwordsman", True, "sword", ENEMY_CLOTH),
    ("EnemyShieldBearer", True, "shield", ENEMY_CLOTH),
    ("EnemySummoner", True, "summoner", ((0.9, 0.75, 0.6), (0.4, 0.15, 0.5), (0.25, 0.2, 0.2))),
    ("PlayerSwordsman", False, "sword", PLAYER_CLOTH),
    ("PlayerShieldBearer", False, "shield", PLAYER_CLOTH),
]


# Enemy archers that throw axes or bouncing balls instead of shooting arrows: the archer's figure and
# numbers with a projectile template of their own, in a darker cloth so they read apart on the wall.
THROWER_CLOTH = ((0.95, 0.8, 0.65), (0.55, 0.12, 0.12), (0.3, 0.22, 0.14))
THROWERS = [("EnemyAxeThrower", "Projectiles/Axe"), ("EnemyBallThrower", "Projectiles/Ball")]


def write_throwers(sounds):
    for name, projectile in THROWERS:
        write(name + "Settings", settings(name, sounds, arrow=projectile))
        write("Templates/" + name + "Top", half(name + "Top", THROWER_CLOTH, True))
        write("Templates/" + name + "Bottom", half(name + "Bottom", THROWER_CLOTH, False))
        write(name, {"prefab": "Units/Templates/" + name, "levelPrefabs": [], "levelIcons": [],
                     "size": {"x": 1, "y": 1}, "UnitType": "Default"})
        write("Templates/" + name, figure(name, "Units/" + name + "Settings", THROWER_CLOTH, True))


# --- Heroes: one strong figure per hero on a construction point before the player's castle. A hero
# stands taller than the archers in its own colours with a mark of its own (Merlin's pointed hat,
# Odysseus's crest, Hercules's lion hood, Artemis's quiver), holds its load in a raised hand (the
# bucket pivot) and bends at the torso (the spine bone) to aim. Each throws a heavy load of its own
# that bursts on impact and breaks the castle walls around it.
HERO_SCALE = 1.45
HERO_SOUNDS = {"shootSFX": "Sounds/Data/ArrowShot", "loadingSFX": "Sounds/Data/BowDraw",
               "aghSFX": "Sounds/Data/UnitHit", "hitSFX": "Sounds/Data/UnitHit",
               "upgradeMusicSFX": "Sounds/Data/Upgrade", "upgradeAghSFX": "Sounds/Data/CastleBuild"}
HERO_BAR = "Units/Templates/HeroHealthBar"
# (hero save name, palette (skin, cloth, trim), mark, load template, load look, load blast)
HEROES = [
    ("Merlin", ((0.95, 0.82, 0.7), (0.22, 0.25, 0.7), (0.85, 0.75, 0.2)), "hat",
     "HeroFireOrb", ("Sphere", (0.9, 0.7, 0.7), (1.0, 0.45, 0.1)), (22, 4.5, 5.0)),
    ("Odysseus", ((0.92, 0.78, 0.62), (0.7, 0.55, 0.25), (0.75, 0.75, 0.8)), "crest",
     "HeroSpear", ("Cylinder", (0.12, 1.1, 0.12), (0.7, 0.7, 0.75)), (30, 3.0, 3.5)),
    ("Hercules", ((0.9, 0.72, 0.55), (0.6, 0.2, 0.15), (0.8, 0.6, 0.3)), "hood",
     "HeroBoulder", ("Sphere", (1.3, 1.2, 1.3), (0.5, 0.48, 0.45)), (26, 5.0, 6.0)),
    ("Artemis", ((0.96, 0.84, 0.72), (0.2, 0.55, 0.3), (0.9, 0.9, 0.85)), "quiver",
     "HeroBigArrow", ("Cylinder", (0.1, 1.3, 0.1), (0.55, 0.35, 0.2)), (34, 2.5, 3.0)),
]


def hero_animator():
    """Idle until aiming; aim, throw, hurt and the upgrade cheer go back to idle."""
    def state(name, length):
        return {"name": name, "length": length,
                "transitions": [{"to": "Idle", "hasExitTime": True, "exitTime": 1, "duration": 0.1}]}
    trig = lambda p: [{"parameter": p, "mode": "If"}]
    return {
        "parameters": [{"name": n, "type": "Trigger"} for n in ("StartAim", "Shoot", "TakeDamage", "Upgrade")],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "length": 1.6, "loop": True,
             "transitions": [{"to": "Aim", "conditions": trig("StartAim"), "duration": 0.1}]},
            {"name": "Aim", "length": 0.6, "loop": True,
             "transitions": [{"to": "Shoot", "conditions": trig("Shoot"), "duration": 0.05}]},
            state("Shoot", 0.5), state("TakeDamage", 0.3), state("Upgrade", 0.8)],
            "anyState": [{"to": "TakeDamage", "conditions": trig("TakeDamage"), "canTransitionToSelf": True},
                         {"to": "Upgrade", "conditions": trig("Upgrade")}]}]}


def burst(name, rgb, count, speed, active=True, position=(0, 1.0, 0)):
    return {"name": name, "active": active, "transform": {"position": vec(*position)}, "components": [{
        "type": "ParticleSystem", "fields": {
            "main": {"duration": 0.8, "loop": False, "startLifetime": 0.7, "startSpeed": speed, "startSize": 0.35,
                     "startColor": color(*rgb), "gravityModifier": -0.2, "playOnAwake": False},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": count}]},
            "shape": {"shapeType": "Sphere", "radius": 0.8}}}]}


def hero_mark(mark, trim, cloth):
    """What tells the heroes apart at a glance, worn on the head or the back."""
    if mark == "hat":
        return [{"name": "Hat", "transform": {"position": vec(0, 0.38, 0), "scale": vec(0.42, 0.45, 0.42)},
                 "components": mesh("Cylinder", cloth)},
                {"name": "HatTip", "transform": {"position": vec(0, 0.75, 0), "scale": vec(0.16, 0.2, 0.16)},
                 "components": mesh("Sphere", trim)}]
    if mark == "crest":
        return [{"name": "Helmet", "transform": {"position": vec(0, 0.08, 0), "scale": vec(0.38, 0.3, 0.38)},
                 "components": mesh("Sphere", trim)},
                {"name": "Crest", "transform": {"position": vec(0, 0.3, 0), "scale": vec(0.06, 0.25, 0.4)},
                 "components": mesh("Cube", (0.8, 0.15, 0.15))}]
    if mark == "hood":
        return [{"name": "Hood", "transform": {"position": vec(0, 0.1, -0.06), "scale": vec(0.44, 0.4, 0.44)},
                 "components": mesh("Sphere", trim)}]
    return [{"name": "Band", "transform": {"position": vec(0, 0.12, 0), "scale": vec(0.36, 0.06, 0.36)},
             "components": mesh("Cylinder", trim)}]


def hero_figure(name, palette, mark, settings_name):
    skin, cloth, trim = palette
    pelvis = skeleton((skin, cloth, trim))
    torso = pelvis["children"][3]
    head, arm_l, arm_r = torso["children"][1], torso["children"][2], torso["children"][3]
    head["children"] += hero_mark(mark, trim, cloth)
    # The raised throwing hand holds the load over the shoulder.
    arm_r["children"].append({"name": "Bucket", "transform": {"position": vec(0.05, 0.45, 0.1)}})
    if mark == "quiver":
        torso["children"].append({"name": "Quiver", "transform": {"position": vec(0.1, 0.1, -0.22),
                                                                    "scale": vec(0.16, 0.55, 0.16)},
                                  "components": mesh("Cylinder", trim)})
    torso["children"].append({"name": "Cape", "transform": {"position": vec(0, -0.1, -0.17),
                                                            "scale": vec(0.55, 0.8, 0.04)},
                              "components": mesh("Cube", trim)})
    fields = {"settings": settings_name, "meshRenderer": "Pelvis/Torso/TorsoMesh",
              "rightHand": "Pelvis/Torso/ArmR/RightHand", "leftHand": "Pelvis/Torso/ArmL/LeftHand",
              "animator": ".", "killable": False, "heroArchetype": name,
              "bucketPivot": "Pelvis/Torso/ArmR/Bucket", "spineBone": "Pelvis/Torso",
              "upgradeEffect": "UpgradeVFX", "animationName": "Idle", "model": "Pelvis",
              "poofVfx": "PoofVFX", "healthPowerMultiplier": 1, "damageMultiplier": 0.3,
              "ragdollBlendTime": 0.05, "colorDuration": 0.5, "healthBarPrefab": HERO_BAR,
              "dyingForceMultiplayer": vec(1, 1, 1), "delayRange": {"x": 0, "y": 0.2}, "aura": "Aura",
              "showPrepareProjectile": True, "maxDifficultieLevel": 10, "unbalancedLevelsCount": 5,
              "maxArrowsMaxDifficultie": 30, "maxExpRadiusMaxDifficultie": 0.2, "radiusEffect": 0}
    fields.update(HERO_SOUNDS)
    components = [
        {"type": "Rigidbody", "fields": {"mass": 2, "isKinematic": True, "constraints": FREEZE_ROTATION}},
        {"type": "CapsuleCollider", "fields": {"center": vec(0, 0.9, 0), "radius": 0.35, "height": 1.9}},
        {"type": "Animator", "fields": {"controller": "Units/Animators/Hero"}},
        {"type": "Hero", "fields": fields},
        {"type": "RagdollContoller", "fields": {"originSkin": "Pelvis/Torso/TorsoMesh"}},
    ]
    aura = {"name": "Aura", "transform": {"position": vec(0, 0.02, 0), "scale": vec(1.4, 0.01, 1.4)},
            "components": mesh("Cylinder", trim)}
    children = [pelvis, aura, burst("UpgradeVFX", (1.0, 0.9, 0.3), 40, 4.0),
                burst("PoofVFX", (0.9, 0.9, 0.9), 30, 3.0, active=False, position=(0, 0.8, 0))]
    return {"name": "Hero" + name, "layer": UNITS_LAYER,
            "transform": {"scale": vec(HERO_SCALE, HERO_SCALE, HERO_SCALE)},
            "components": components, "children": children}


def hero_settings(load):
    return {"health": 100, "damage": 0, "ragdollBlendTime": 0.05, "colorDuration": 0.5, "maxArrows": 25,
            "deathDoorArrowsCount": 100, "hitChance": 1, "powerModifier": 1,
            "arrowPrefab": "Projectiles/" + load, "groundLayer": GROUND_MASK, "TargetsOnCastle": 1,
            "damagePerLevel": 0, "healthPerLevel": 0, "powerWeight": 1, "skeletonMesh": SKELETON,
            "deathSFX": "Sounds/Data/UnitDeath", "getHitSFX": "Sounds/Data/UnitHit",
            "unFreezeSFX": "Sounds/Data/UnitHit"}


def hero_load(load, look, blast):
    """A heavy load that rolls what it hits and bursts there: units within the blast radius take
    its damage, and castle walls within the wider break radius come apart."""
    shape, size, rgb = look
    damage, radius, break_radius = blast
    turned = {"rotation": {"x": 0.7071068, "y": 0, "z": 0, "w": 0.7071068}} if shape == "Cylinder" else {}
    return {"name": load, "layer": 9, "components": [
        {"type": "Rigidbody", "fields": {"mass": 20, "isKinematic": True, "collisionDetectionMode": 1}},
        {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "HeavyProjectile", "fields": {
            "poolable": False, "damage": damage, "settings": "Projectiles/PlayerArrowSettings",
            "sphereCastRadius": 0.5, "offKinematicOnHit": True, "count": 1,
            "rotationSpeed": 0 if shape == "Cylinder" else 360, "copyTemplate": "Projectiles/" + load}},
        {"type": "ArrowExplosion", "fields": {
            "force": 150, "damage": damage, "radius": radius, "unitsMask": 1 << UNITS_LAYER,
            "explosionPrefab": "Projectiles/Effects/BombBlast", "explosionSFX": "Sounds/Data/Explosion",
            "tapticSettings": "Settings/Taptic/Heavy", "destroy": False, "useSlowMotion": False}},
        {"type": "DestructionExplosion", "fields": {
            "radius": break_radius, "force": 1000, "damage": 1000, "mask": 1, "explodeOnAwake": False}}],
        "children": [
            {"name": "CrushVolume", "layer": 9, "components": [
                {"type": "SphereCollider", "fields": {"radius": 0.8, "isTrigger": True}},
                {"type": "HeavyProjectileTrigger", "fields": {"heavyProjectileForce": 5}}]},
            {"name": "Mesh", "children": [
                {"name": load + "Look", "transform": dict(turned, scale=vec(*size)), "components": mesh(shape, rgb)}]}]}


def write_heroes():
    write("Animators/Hero", hero_animator())
    bar = health_bar(False, height=2.3)
    bar["name"] = "HeroHealthBar"
    bar["components"][0]["fields"]["healthBarTransform"] = "Fill"
    write("Templates/HeroHealthBar", bar)
    for name, palette, mark, load, look, blast in HEROES:
        write("Hero" + name + "Settings", hero_settings(load))
        write("Hero" + name, hero_figure(name, palette, mark, "Units/Hero" + name + "Settings"))
        path = os.path.join(HERE, "..", "Projectiles", load + ".json")
        with open(path, "w") as f:
            json.dump(hero_load(load, look, blast), f, indent=2)
            f.write("\n")


# --- Armaments: other looks the player may give their archers. Each is the player archer's body and
# numbers (the same settings but for its own arrow and its own cut halves) in colours of its own,
# with a mark on the head and a piece on the back that tells it apart at a glance, and an arrow whose
# head shows the armament even after the flight paints the shaft in the player's colour.
# (name, palette (skin, cloth, trim), head mark, back piece, arrow (shaft length, shaft width, head
# shape, head size, head colour))
ARMAMENTS = [
    ("RomanSpearman", ((0.93, 0.78, 0.62), (0.72, 0.14, 0.12), (0.82, 0.66, 0.26)), "galea", "scutum",
     (0.7, 0.07, "Cube", (0.05, 0.05, 0.24), (0.78, 0.78, 0.82))),
    ("AsianArcher", ((0.96, 0.85, 0.7), (0.12, 0.32, 0.3), (0.86, 0.74, 0.42)), "kasa", "quiver",
     (0.55, 0.04, "Sphere", (0.07, 0.07, 0.18), (0.85, 0.18, 0.15))),
    ("VikingAxeman", ((0.93, 0.8, 0.66), (0.36, 0.42, 0.24), (0.58, 0.58, 0.62)), "horns", "roundShield",
     (0.45, 0.06, "Cube", (0.03, 0.22, 0.14), (0.58, 0.58, 0.62))),
]
HORN = (0.94, 0.9, 0.78)


def armament_mark(mark, trim, cloth):
    """What an armament wears on its head."""
    if mark == "galea":
        return [{"name": "Helmet", "transform": {"position": vec(0, 0.1, 0), "scale": vec(0.38, 0.24, 0.38)},
                 "components": mesh("Sphere", trim)},
                {"name": "Crest", "transform": {"position": vec(0, 0.27, 0), "scale": vec(0.5, 0.16, 0.07)},
                 "components": mesh("Cube", cloth)}]
    if mark == "kasa":
        return [{"name": "HatBrim", "transform": {"position": vec(0, 0.16, 0), "scale": vec(0.72, 0.03, 0.72)},
                 "components": mesh("Cylinder", trim)},
                {"name": "HatCrown", "transform": {"position": vec(0, 0.24, 0), "scale": vec(0.3, 0.08, 0.3)},
                 "components": mesh("Cylinder", trim)}]
    return [{"name": "Helmet", "transform": {"position": vec(0, 0.1, 0), "scale": vec(0.37, 0.24, 0.37)},
             "components": mesh("Sphere", trim)},
            {"name": "HornL", "transform": {"position": vec(-0.22, 0.18, 0), "rotation": {"x": 0, "y": 0, "z": 0.3826834, "w": 0.9238795},
                                             "scale": vec(0.06, 0.16, 0.06)}, "components": mesh("Cylinder", HORN)},
            {"name": "HornR", "transform": {"position": vec(0.22, 0.18, 0), "rotation": {"x": 0, "y": 0, "z": -0.3826834, "w": 0.9238795},
                                             "scale": vec(0.06, 0.16, 0.06)}, "components": mesh("Cylinder", HORN)}]


def armament_back(piece, trim, cloth):
    """What an armament carries on its back."""
    if piece == "scutum":
        return {"name": "Scutum", "transform": {"position": vec(0, 0.0, -0.2), "scale": vec(0.46, 0.62, 0.05)},
                "components": mesh("Cube", cloth)}
    if piece == "quiver":
        return {"name": "Quiver", "transform": {"position": vec(0.1, 0.1, -0.22), "scale": vec(0.14, 0.5, 0.14)},
                "components": mesh("Cylinder", trim)}
    return {"name": "RoundShield", "transform": {"position": vec(0, 0.0, -0.2),
                                                  "rotation": {"x": 0.7071068, "y": 0, "z": 0, "w": 0.7071068},
                                                  "scale": vec(0.58, 0.03, 0.58)},
            "components": mesh("Cylinder", trim)}


def armament_figure(name, palette, mark, back):
    """The player archer's figure in an armament's colours, with its head mark and back piece."""
    skin, cloth, trim = palette
    root = figure("PlayerArcher" + name, "Units/PlayerArcher" + name + "Settings", palette, False)
    torso = root["children"][0]["children"][3]
    torso["children"][1]["children"] += armament_mark(mark, trim, cloth)
    torso["children"].append(armament_back(back, trim, cloth))
    return root


def armament_arrow(name, look):
    """The armament's arrow: the player's arrow with its own shaft and a head of its own colour (the
    flight paints the shaft in the side's arrow material, the head keeps its look)."""
    length, width, head_shape, head_size, head_rgb = look
    turned = {"rotation": {"x": 0.7071068, "y": 0, "z": 0, "w": 0.7071068}}
    return {"name": name + "Arrow", "components": [
        {"type": "Arrow", "fields": {"poolable": True, "damage": 5, "settings": "Projectiles/PlayerArrowSettings",
                                     "meshRenderer": "Mesh"}}],
        "children": [
            {"name": "Mesh", "transform": dict(turned, scale=vec(width, length, width)),
             "components": mesh("Cylinder", (0.4, 0.28, 0.15))},
            {"name": "Head", "transform": {"position": vec(0, 0, length), "scale": vec(*head_size)},
             "components": mesh(head_shape, head_rgb)},
            # The trail wears the equipped trail skin; its default is a plain white streak.
            {"name": "Trail", "components": [
                {"type": "SkinnableProjectileTrail",
                 "fields": {"trailRoot": "Trail", "defaultTrail": "Trail/DefaultTrail"}}],
             "children": [{"name": "DefaultTrail", "components": [
                 {"type": "TrailRenderer", "fields": {"time": 0.3, "minVertexDistance": 0.2, "startWidth": 0.15,
                                                      "endWidth": 0.0, "emitting": False}},
                 {"type": "ProjectileTrail", "fields": {"trailRenderer": "Trail/DefaultTrail"}}]}]}]}


def write_armaments(sounds):
    for name, palette, mark, back, arrow in ARMAMENTS:
        kind = "PlayerArcher" + name
        write(kind + "Settings", settings(kind, sounds, arrow="Projectiles/" + name + "Arrow"))
        write("Templates/" + kind + "Top", half(kind + "Top", palette, True))
        write("Templates/" + kind + "Bottom", half(kind + "Bottom", palette, False))
        write(kind, {"prefab": "Units/Templates/" + kind, "levelPrefabs": [], "levelIcons": [],
                     "size": {"x": 1, "y": 1}, "UnitType": "Default"})
        write("Templates/" + kind, armament_figure(name, palette, mark, back))
        path = os.path.join(HERE, "..", "Projectiles", name + "Arrow.json")
        with open(path, "w") as f:
            json.dump(armament_arrow(name, arrow), f, indent=2)
            f.write("\n")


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
    write("Animators/Shocked", shock_animator())
    write("Templates/Skeleton", bones())
    write("PlayerArcherSettings", settings("PlayerArcher", sounds))
    write("EnemyArcherSettings", settings("EnemyArcher", sounds, arrow="Projectiles/EnemyArrow"))
    write("EnemyBossSettings", settings("EnemyBoss", sounds, power_weight=3.0, arrow="Projectiles/EnemyArrow"))
    archer_palettes = {"PlayerArcher": (PLAYER_CLOTH, 1.0), "EnemyArcher": (ENEMY_CLOTH, 1.0), "EnemyBoss": (BOSS_CLOTH, 1.25)}
    for name, (palette, scale) in archer_palettes.items():
        write("Templates/" + name + "Top", half(name + "Top", palette, True, scale))
        write("Templates/" + name + "Bottom", half(name + "Bottom", palette, False, scale))
    for name, kind in (("PlayerArcher", "Default"), ("EnemyArcher", "Default"), ("EnemyBoss", "Default")):
        # The player's archers show a badge for each gear tier (data/Sprites/make_upgrade_pictures.py).
        icons = ["archer_tier_%d" % t for t in range(1, 5)] if name == "PlayerArcher" else []
        write(name, {"prefab": "Units/Templates/" + name, "levelPrefabs": [], "levelIcons": icons,
                     "size": {"x": 1, "y": 1}, "UnitType": kind})
    write("Templates/PlayerArcher", figure("PlayerArcher", "Units/PlayerArcherSettings", PLAYER_CLOTH, False))
    write("Templates/EnemyArcher", figure("EnemyArcher", "Units/EnemyArcherSettings", ENEMY_CLOTH, True))
    write("Animators/Warrior", warrior_animator())
    write("Templates/NavMeshWarrior", nav_mesh_proxy())
    for name, enemy, kind, palette in WARRIORS:
        write(name + "Settings", warrior_settings(name, sounds))
        write("Templates/" + name + "Top", half(name + "Top", palette, True))
        write("Templates/" + name + "Bottom", half(name + "Bottom", palette, False))
        write(name, {"prefab": "Units/Templates/" + name, "levelPrefabs": [], "levelIcons": [],
                     "size": {"x": 1, "y": 1}, "UnitType": "Default"})
        write("Templates/" + name, warrior_figure(name, "Units/" + name + "Settings", palette, enemy, kind,
                                                  summoned="Units/Templates/EnemySwordsman"))
    write("Templates/EnemyBoss", figure("EnemyBoss", "Units/EnemyBossSettings", BOSS_CLOTH, True, boss=True))
    write_throwers(sounds)
    write_heroes()
    write_armaments(sounds)


if __name__ == "__main__":
    main()
