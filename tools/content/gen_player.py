#!/usr/bin/env python3
"""Writes the player's character and its kick legs from the generated models:

content/Characters/Player.json      the player template: rigid body and capsule, Entity, movement,
                                    the character with its leg and hands parents (the model's
                                    sockets), tap input, the idle/walk driver, foot IK.
content/Legs/<id>.json              a leg per leg item, of the item's kind (kick, slice, lightning,
                                    gun, annihilator): the leg model, its animator, and a foot
                                    trigger that rides on the foot bone or the shots' start.
content/Bullets/PlayerBullet.json   the gun leg's bullet, pooled by the game scene's bullet factory.
content/Throwables/AnnihilatorOrb.json  the annihilator leg's projectile.
content/Settings/LegSettingsData.json  the leg items (id, template, shop model).
content/Settings/PhysicsLayers.json    the layer names and the pairs that never touch.

Sockets and bones are looked up in the models, so a changed skeleton changes the templates.
--check compares instead of writing (exit 1 when a file would change).
"""
import json
import os
import struct
import sys

from content_files import report, write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
HERE = os.path.dirname(os.path.abspath(__file__))

# CharacterOnly: the level's end and the stairs' triggers, which only the character may set off.
LAYERS = {"8": "Player", "9": "Enemy", "10": "Props", "11": "PlayerWeapon", "12": "Triggers", "13": "EnemyDead",
          "14": "CharacterOnly"}
# A kick never touches the one who kicks; level triggers only care about bodies.
IGNORE = [["PlayerWeapon", "Player"], ["PlayerWeapon", "Triggers"], ["Triggers", "Triggers"]]
# A dead enemy's parts rest on the level's static geometry (layer 0) and touch nothing else.
IGNORE += [["EnemyDead", name] for name in ("Player", "Enemy", "Props", "PlayerWeapon", "Triggers", "EnemyDead")]
# Triggers only the character may set off: thrown things, bullets and drops (layer 0) pass.
IGNORE += [["CharacterOnly", name] for name in ("Default", "Enemy", "Props", "PlayerWeapon", "Triggers", "EnemyDead", "CharacterOnly")]
PLAYER_LAYER = 8
WEAPON_LAYER = 11


def node_paths(root, model):
    """Object paths below the model's object for every node name of a binary glTF."""
    with open(os.path.join(root, "Models", model + ".glb"), "rb") as f:
        data = f.read()
    length = struct.unpack("<I", data[12:16])[0]
    gltf = json.loads(data[20:20 + length])
    nodes = gltf["nodes"]
    scene_roots = gltf["scenes"][gltf.get("scene", 0)]["nodes"]
    paths = {}

    def walk(index, prefix):
        name = nodes[index].get("name", "")
        path = prefix + [name]
        paths[name] = "/".join(path)
        for child in nodes[index].get("children", []):
            walk(child, path)

    # A single scene root becomes the object itself (its children sit directly below it).
    if len(scene_roots) == 1:
        for child in nodes[scene_roots[0]].get("children", []):
            walk(child, [])
    else:
        for index in scene_roots:
            walk(index, [])
    return paths


def player(root):
    bones = node_paths(root, "Player")
    return {
        "name": "Player",
        "layer": PLAYER_LAYER,
        "components": [
            {"type": "Rigidbody", "mass": 70, "freezeRotation": True, "angularDrag": 0},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "friction": 0},
            {"type": "Entity", "health": 3},
            {"type": "CharacterMovement", "model": "Model", "maxSpeed": 4, "rotationSpeed": 360,
             "maxAcceleration": 15},
            {"type": "Character", "legParent": "Model/" + bones["LegSocket"],
             "handsParent": "Model/" + bones["HandsSocket"], "updateTimeForMovement": 0.2},
            {"type": "PlayerInput"},
            {"type": "LocomotionDriver", "idle": {"clip": "Models/Player#idle", "fade": 0.2},
             "walk": {"clip": "Models/Player#walk", "fade": 0.2}, "walkSpeed": 0.3},
        ],
        "children": [
            {"name": "Model", "model": "Models/Player",
             "components": [{"type": "Animator"}, {"type": "HumanoidIK"},
                            {"type": "FootIKAnimancer", "mask": ["Default"]}]},
        ],
    }


def leg_model(leg_id):
    # The models drop the "leg_" prefix of the shop ids: leg_sneaker is Models/Leg_sneaker.
    return "Leg_" + (leg_id[len("leg_"):] if leg_id.startswith("leg_") else leg_id)


def foot_trigger(damage_type, push_force=30):
    return {"name": "Foot Trigger", "layer": WEAPON_LAYER,
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [0.3, 0.3, 0.4]},
                {"type": "HitTrigger", "pushForce": push_force, "damage": 1, "damageType": damage_type,
                 "group": "Player"},
            ]}


def foot_leg(leg_type, model, bones, extra=None):
    """The fields every leg striking with its foot trigger shares."""
    fields = {"type": leg_type, "kick": {"clip": "Models/%s#kick" % model, "speed": 1},
              "root": "Model/" + bones["Thigh"], "collider": "Foot Trigger", "colliderBone": "KickPoint",
              "kickMask": ["Enemy", "Props"]}
    fields.update(extra or {})
    return fields


def shooting_leg(leg_type, model, bones, extra):
    fields = {"type": leg_type, "shootPoint": "Model/" + bones["ShootPoint"]}
    fields.update(extra)
    return fields


def leg(root, item):
    leg_id, kind = item["id"], item["kind"]
    model = leg_model(leg_id)
    bones = node_paths(root, model)
    children = [{"name": "Model", "model": "Models/" + model, "components": [{"type": "Animator"}]}]
    if kind == "kick":
        component = foot_leg("KickCharacterLeg", model, bones, {"kickRandomization": 8})
        children.append(foot_trigger("Kick"))
    elif kind == "slice":
        component = foot_leg("SliceCharacterLeg", model, bones)
        children.append(foot_trigger(item.get("damageType", "Slice")))
    elif kind == "lightning":
        component = foot_leg("LightningCharacterLeg", model, bones,
                             {"lightning": "Lightning", "attackRange": 8, "timeBetweenAttacks": 0.15, "maxLinks": 8})
        children.append(foot_trigger("Kick"))
        children.append({"name": "Lightning", "transform": {"position": [0, 0.4, 0.4]}, "components": [
            {"type": "RibbonRenderer", "startWidth": 0.14, "endWidth": 0.06,
             "startColor": [0.7, 0.9, 1.0, 1.0], "endColor": [0.4, 0.6, 1.0, 0.8]},
            {"type": "LightningBolt", "segments": 12, "jitter": 0.08, "branches": 2, "flashTime": 0.2,
             "rejitters": 3},
            {"type": "Lightning", "damage": 2, "pushForce": 100},
        ]})
    elif kind == "gun":
        component = shooting_leg("GunCharacterLeg", model, bones, {
            "startShoot": {"clip": "Models/%s#startShoot" % model, "speed": 2},
            "shoot": {"clip": "Models/%s#shoot" % model, "speed": 4},
            "damage": 1, "bulletSpeed": 30, "timeBetweenShots": 0.03, "shootRange": 12,
            "randomAmount": 10, "randomRange": 10, "randomDistance": 10})
    elif kind == "annihilator":
        component = shooting_leg("AnnihilatorCharacterLeg", model, bones, {
            "shoot": {"clip": "Models/%s#shoot" % model, "speed": 1},
            "delayBeforeShot": 0.05, "delayAfterShot": 0.1, "shootRange": 15, "rayRadius": 0.5,
            "hitMask": ["Enemy"], "throwable": "Throwables/AnnihilatorOrb"})
    else:
        raise ValueError("leg %s: unknown kind %s" % (leg_id, kind))
    return {"name": "Leg " + leg_id, "layer": WEAPON_LAYER, "components": [component], "children": children}


def player_bullet():
    return {"name": "PlayerBullet", "layer": WEAPON_LAYER,
            "components": [{"type": "Bullet", "maxLifeTime": 2, "hitMask": ["Default", "Enemy", "Props"],
                            "fxMask": []}],
            "children": [{"name": "Model", "model": "Models/Projectile_Bullet"}]}


def annihilator_orb():
    return {"name": "AnnihilatorOrb", "layer": WEAPON_LAYER,
            "components": [{"type": "Throwable", "damage": 5, "damageType": "Annihilator", "hitMask": ["Enemy", "Props"],
                            "stopMask": ["Default"], "throwDistance": 20, "throwSpeed": 15,
                            "rotationSpeed": 360, "radius": 0.35, "model": "Model"}],
            "children": [{"name": "Model", "model": "Models/Projectile_AnnihilatorOrb"}]}


def leg_items():
    with open(os.path.join(HERE, "models.json"), encoding="utf-8") as f:
        return json.load(f)["legs"]["items"]


def documents(root):
    docs = {os.path.join("Characters", "Player.json"): player(root)}
    items = []
    for item in leg_items():
        leg_id = item["id"]
        docs[os.path.join("Legs", leg_id + ".json")] = leg(root, item)
        items.append({"id": leg_id, "prefab": "Legs/" + leg_id, "shopModel": "Models/" + leg_model(leg_id)})
    docs[os.path.join("Bullets", "PlayerBullet.json")] = player_bullet()
    docs[os.path.join("Throwables", "AnnihilatorOrb.json")] = annihilator_orb()
    docs[os.path.join("Settings", "LegSettingsData.json")] = {"legItems": items}
    docs[os.path.join("Settings", "PhysicsLayers.json")] = {"names": LAYERS, "ignore": IGNORE}
    return docs


def main():
    check = "--check" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else ROOT
    stale = []
    for rel, doc in documents(root).items():
        write_or_check(os.path.join(root, rel), json.dumps(doc, indent=2) + "\n", check, stale)
    return report(stale)

if __name__ == "__main__":
    sys.exit(main())
