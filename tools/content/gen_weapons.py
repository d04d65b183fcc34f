#!/usr/bin/env python3
"""Writes a weapon template for every weapon type, and the settings that arming picks from:

content/Templates/Enemies/Weapons/<Type>.json   the weapon, its model and how a body carries it:
    guns      the ranged weapon (bullets from the muzzle, with its flash), the poses the gun takes
              in each of the holder's clips and the grips its hands hold (a ranged animator);
    swung     the melee weapon with a trigger blade around the model that deals its blows while
              the swing clip's "AttackStart".."AttackEnd" runs (a melee animator);
    mounted   the helicopter's gun and missile pod, carried by no body (an empty animator).
content/Settings/WeaponSettingsData.json         every template, in weapon-type order.

Stdlib only and reproducible. --check compares instead of writing (exit 1 when a file would change).
"""
import json
import os
import struct
import sys

from content_files import report, write_or_check
from gen_hands import particles
from gen_player import node_paths

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
HERE = os.path.dirname(os.path.abspath(__file__))
ENEMY_LAYER = 9
FOLDER = "Templates/Enemies/Weapons/"
GUN_BODY = "Models/Enemy_Gunman"
SWING_BODY = "Models/Enemy_Melee"

# Guns: the ranged weapon's fields (weapon type and class are added).
GUNS = {
    "Pistol": {"type": "StraightWeapon", "attackRange": 9, "timeBetweenAttacks": 1.6, "damage": 1,
               "bulletsPerShot": 2, "delayBetweenShots": 0.2, "bulletSpeed": 14, "alignAxis": True},
    "Uzi": {"type": "StraightWeapon", "attackRange": 8, "timeBetweenAttacks": 1.8, "damage": 1,
            "bulletsPerShot": 4, "delayBetweenShots": 0.1, "bulletSpeed": 14, "alignAxis": True},
    "Shotgun": {"type": "FanWeapon", "attackRange": 6, "timeBetweenAttacks": 2.0, "damage": 1,
                "bulletsPerShot": 1, "delayBetweenShots": 0.1, "bulletSpeed": 12, "alignAxis": True,
                "numberOfBullets": 3, "maxAngle": 12},
}
# Swung weapons: reach, cooldown, and the blade's blow (damage, push).
SWUNG = {
    "Axe": (1.8, 1.4, 1, 7), "Bat": (1.8, 1.2, 1, 8), "Club": (1.7, 1.3, 1, 8), "Hammer": (1.7, 1.6, 1, 10),
    "Katana": (2.0, 1.0, 1, 5), "GuitarElectric": (1.9, 1.5, 1, 9), "GuitarAcoustic": (1.9, 1.5, 1, 9),
    "Wrench": (1.6, 1.1, 1, 6), "Pickaxe": (1.8, 1.5, 1, 8), "Pitchfork": (2.2, 1.4, 1, 6),
    "Broom": (2.1, 1.2, 1, 6),
}
# Mounted weapons: the ranged weapon's fields.
MOUNTED = {
    "HelicopterGun": {"type": "StraightWeapon", "attackRange": 30, "timeBetweenAttacks": 0.5, "damage": 1,
                      "bulletsPerShot": 6, "delayBetweenShots": 0.15, "bulletSpeed": 16, "bulletSpreadAngle": 4,
                      "alignAxis": False},
    "HelicopterMissile": {"type": "StraightWeapon", "attackRange": 30, "timeBetweenAttacks": 3.0, "damage": 2,
                          "bulletsPerShot": 2, "delayBetweenShots": 0.4, "bulletSpeed": 9, "bulletSpreadAngle": 2,
                          "alignAxis": False},
}
# Area weapons: the strikes land round the target (Special, so random arming never picks one;
# the brute asks for its hammer by type).
AREA = {
    "BruteHammer": ("Weapon_Hammer", {"type": "AreaWeapon", "weaponType": "Hammer", "weaponClass": "Special",
                                      "attackRange": 14, "timeBetweenAttacks": 4, "numberOfHits": 3,
                                      "delayBetweenHits": 0.8, "randomOffset": 1.2,
                                      "areaHit": "Templates/Enemies/Strike"}),
}
# Where a carried gun sits in each clip, relative to the hold: lowered at rest, raised to aim,
# kicked back a little by the shot (the shot's pose follows its clip).
GUN_POSES = {
    "idle": ("rangedIdle", [0, -0.25, -0.05], [35, 0, 0], False),
    "walk": ("rangedWalk", [0, -0.2, -0.05], [25, 0, 0], False),
    "prepareToAttack": ("rangedPrepareToAttack", [0, 0, 0], [0, 0, 0], False),
    "attack": ("rangedAttack", [0, 0.03, -0.06], [-8, 0, 0], True),
}
# Weapon types in their enumeration order (the settings list follows it).
ORDER = ["Pistol", "Uzi", "Shotgun", "Axe", "Bat", "Club", "Hammer", "Katana", "GuitarElectric",
         "GuitarAcoustic", "Wrench", "Pickaxe", "Pitchfork", "Broom", "HelicopterGun", "HelicopterMissile"]


def dump(value):
    return json.dumps(value, indent=1) + "\n"


def model_bounds(root, model):
    """The smallest box holding every mesh position of a binary glTF (node transforms are identity
    in the generated weapons)."""
    with open(os.path.join(root, "Models", model + ".glb"), "rb") as f:
        data = f.read()
    length = struct.unpack("<I", data[12:16])[0]
    gltf = json.loads(data[20:20 + length])
    low, high = [1e9] * 3, [-1e9] * 3
    for mesh in gltf.get("meshes", []):
        for primitive in mesh["primitives"]:
            accessor = gltf["accessors"][primitive["attributes"]["POSITION"]]
            low = [min(a, b) for a, b in zip(low, accessor["min"])]
            high = [max(a, b) for a, b in zip(high, accessor["max"])]
    return low, high


def sockets():
    definition = json.load(open(os.path.join(HERE, "models.json")))
    return {w["name"]: w.get("sockets", {}) for w in definition["weapons"]}


def muzzle(at):
    return dict(particles()["MuzzleFlash"], name="Muzzle", transform={"position": at})


def ranged_fields(name, fields, weapon_class):
    out = {"type": fields["type"], "weaponType": name, "weaponClass": weapon_class}
    out.update({k: v for k, v in fields.items() if k != "type"})
    out.update({"shootPoint": "Model/Muzzle", "muzzle": "Model/Muzzle"})
    return out


def gun(root, name):
    paths = node_paths(root, "Weapon_" + name)
    shoot = sockets()[name]["ShootPoint"]
    animations = {"type": "WeaponAnimations", "model": "Model", "leftHand": "Model/" + paths["Grip.L"],
                  "rightHand": "Model/" + paths["Grip.R"]}
    poses = []
    for key, (clip, position, rotation, sync) in GUN_POSES.items():
        pose = "Poses/" + key
        animations[key] = {"clip": "%s#%s" % (GUN_BODY, clip), "sync": sync, "transition": 0.15, "point": pose}
        poses.append({"name": key, "transform": {"position": position, "rotation": rotation}})
    return {
        "name": name, "layer": ENEMY_LAYER,
        "components": [ranged_fields(name, GUNS[name], "Ranged"), animations,
                       {"type": "RangedWeaponAnimator"}],
        # The flash rides on the model so it follows the gun into every pose.
        "children": [{"name": "Model", "model": "Models/Weapon_" + name, "children": [muzzle(shoot)]},
                     {"name": "Poses", "children": poses}],
    }


def swung(root, name):
    reach, cooldown, damage, push = SWUNG[name]
    low, high = model_bounds(root, "Weapon_" + name)
    centre = [round((a + b) / 2, 4) for a, b in zip(low, high)]
    # A little wider than the model, so a thin handle still meets the body it swings through.
    size = [round(max(b - a, 0.1) + 0.1, 4) for a, b in zip(low, high)]
    return {
        "name": name, "layer": ENEMY_LAYER,
        "components": [
            {"type": "MeleeWeapon", "weaponType": name, "weaponClass": "Melee", "attackRange": reach,
             "timeBetweenAttacks": cooldown, "collider": "Model/Blade"},
            {"type": "MeleeWeaponAnimator", "idle": SWING_BODY + "#meleeIdle",
             "walk": SWING_BODY + "#meleeWalk", "prepareToAttack": SWING_BODY + "#meleePrepareToAttack",
             "attack": {"clip": SWING_BODY + "#meleeAttack", "fade": 0.1}}],
        "children": [{"name": "Model", "model": "Models/Weapon_" + name, "children": [
            {"name": "Blade", "layer": ENEMY_LAYER, "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": centre, "size": size},
                {"type": "HitTrigger", "damage": damage, "pushForce": push, "damageType": "Normal"}]}]}],
    }


def mounted(name):
    shoot = sockets()[name]["ShootPoint"]
    return {
        "name": name, "layer": ENEMY_LAYER,
        "components": [ranged_fields(name, MOUNTED[name], "Special"), {"type": "EmptyWeaponAnimator"}],
        "children": [{"name": "Model", "model": "Models/Weapon_" + name, "children": [muzzle(shoot)]}],
    }


def area(name):
    model, fields = AREA[name]
    return {"name": name, "layer": ENEMY_LAYER, "children": [{"name": "Model", "model": "Models/" + model}],
            "components": [dict(fields, shootPoint="Model")]}


def documents(root):
    docs = {}
    for name in ORDER:
        if name in GUNS:
            doc = gun(root, name)
        elif name in SWUNG:
            doc = swung(root, name)
        else:
            doc = mounted(name)
        docs[FOLDER + name + ".json"] = doc
    missing = set(GUNS) | set(SWUNG) | set(MOUNTED)
    assert missing == set(ORDER), "every table entry has its place in the order, and only those"
    for name in AREA:
        docs[FOLDER + name + ".json"] = area(name)
    docs["Settings/WeaponSettingsData.json"] = {"weapons": [FOLDER + name for name in ORDER + list(AREA)]}
    return docs


def main():
    check = "--check" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else ROOT
    stale = []
    for path, value in sorted(documents(root).items()):
        write_or_check(os.path.join(root, path), dump(value), check, stale)
    return report(stale) if check else 0


if __name__ == "__main__":
    sys.exit(main())
