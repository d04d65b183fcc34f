#!/usr/bin/env python3
"""Writes the hands, the skins and the pickables from the generated models:

content/Hands/<Pistol|Uzi|Shotgun>.json   the arms holding a gun: the arms model with its attack
                                          and throw clips on the upper-body layers, the gun (weapon
                                          and throwable) where the weapon skin goes.
content/Skins/Hands/<id>.json             a hands skin per hand skin id the game names.
content/Skins/Weapons/<id>.json           a weapon skin per gun skin: the model and its muzzle flash.
content/Templates/Pickables/<Gun>.json    a gun on a stand that bobs and spins, and the ammo box.
content/Templates/Props/ShootingCrate.json  a crate standing in the line of fire that shots push about.
content/Templates/Bullet.json             the bullet the game scene's factory pools.
content/Particles/<MuzzleFlash|Sparks|Burst>.json  the flash, the bullet's impact, the thrown gun's end.
content/Settings/{HandsSettingsData,PickableSettingsData,HandSkinSettingsData,WeaponSkinSettingsData}.json

--check compares instead of writing (exit 1 when a file would change).
"""
import json
import os
import sys

from content_files import report, write_or_check
from gen_player import node_paths

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
HERE = os.path.dirname(os.path.abspath(__file__))

# Per gun: the weapon kind and its tuning (the shotgun fires a fan of five).
GUNS = {
    "Pistol": {"weapon": "StraightWeapon", "ammo": 8, "cooldown": 0.3, "bullets": 1, "delay": 0.05, "spread": 1.0},
    "Uzi": {"weapon": "StraightWeapon", "ammo": 6, "cooldown": 0.45, "bullets": 3, "delay": 0.08, "spread": 3.0},
    "Shotgun": {"weapon": "FanWeapon", "ammo": 4, "cooldown": 0.7, "bullets": 1, "delay": 0.05, "spread": 2.0,
                "fan": {"numberOfBullets": 5, "maxAngle": 6}},
}
# Hand skins named by the configurations besides those that come with the legs.
EXTRA_HAND_SKINS = ["h_gold", "h_robot", "h_zombie"]
TARGETS = ["Enemy", "Props"]


def dump(value):
    return json.dumps(value, indent=1) + "\n"


def hand_skin_id(leg_id):
    parts = leg_id.split("_")
    return "h_" + parts[1] if len(parts) > 1 else leg_id


def hands_template(root, gun, tuning):
    arms = "Models/Hands_" + gun
    paths = node_paths(root, "Hands_" + gun)
    weapon = {"type": tuning["weapon"], "weaponType": gun, "weaponClass": "Ranged", "attackRange": 14,
              "timeBetweenAttacks": tuning["cooldown"], "damage": 1, "ammo": tuning["ammo"],
              "bulletsPerShot": tuning["bullets"], "delayBetweenShots": tuning["delay"], "bulletSpeed": 30,
              "bulletSpreadAngle": tuning["spread"], "alignAxis": True}
    weapon.update(tuning.get("fan", {}))
    return {
        "name": "Hands " + gun,
        "components": [{"type": "CharacterHands", "animator": "Arms", "weapon": "Gun", "throwable": "Gun",
                        "holdPoint": "Gun", "grip": "Arms/" + paths["Gun"], "moveDistance": 0.15,
                        "hitMask": ["Default"] + TARGETS, "targetMask": TARGETS}],
        "children": [
            {"name": "Arms", "model": arms,
             "components": [{"type": "Animator", "play": {"clip": arms + "#idle", "fade": 0}},
                            {"type": "CharacterAnimator", "weaponMask": "Masks/HandsWeapon",
                             "handsMask": "Masks/HandsHands", "weapon": arms + "#weapon", "hands": arms + "#hands",
                             "throwAnim": arms + "#throwAnim", "attackSpeed": 1, "throwTime": 0.4}]},
            {"name": "Gun",
             "components": [weapon,
                            {"type": "Throwable", "damage": 2, "damageType": "Normal", "hitMask": TARGETS,
                             "throwDistance": 9, "throwSpeed": 12, "rotationSpeed": 900, "radius": 0.25,
                             "fx": "Particles/Burst"}]},
        ],
    }


def weapon_skin(skin_id, shoot_point):
    return {
        "name": skin_id,
        "model": "Models/WeaponSkin_" + skin_id,
        "components": [{"type": "WeaponSkin", "muzzle": "Muzzle"}],
        "children": [dict(particles()["MuzzleFlash"], name="Muzzle", transform={"position": shoot_point})],
    }


def particles():
    def system(name, lifetime, speed, size, end_size, color, end_color, count, stop="Destroy"):
        return {"name": name, "components": [{
            "type": "ParticleSystem", "stopAction": stop, "duration": lifetime, "looping": False,
            "playOnAwake": True, "startLifetime": lifetime, "startSpeed": speed, "startSize": size,
            "endSize": end_size, "startColor": color, "endColor": end_color, "emissionRate": 0,
            "bursts": [{"time": 0, "count": count}], "shapeAngle": 25, "maxParticles": count}]}
    flash = system("MuzzleFlash", 0.08, 2.0, 0.35, 0.1, [1, 0.85, 0.3, 1], [1, 0.4, 0.1, 0], 6, "None")
    flash["components"][0]["playOnAwake"] = False
    return {
        "MuzzleFlash": flash,
        "Sparks": system("Sparks", 0.3, 4.0, 0.08, 0.02, [1, 0.9, 0.5, 1], [1, 0.5, 0.1, 0], 14, "None"),
        "Burst": system("Burst", 0.5, 3.0, 0.3, 0.9, [0.9, 0.9, 0.85, 0.9], [0.5, 0.5, 0.5, 0], 20),
    }


def pickable(name, components, model_child):
    return {
        "name": name, "layer": 12,
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.8, "center": [0, 0.8, 0]},
                       {"type": "TriggerSource"}] + components,
        "children": [{"name": "Stand", "model": "Models/PickupStand"},
                     {"name": "Item", "transform": {"position": [0, 0.7, 0]},
                      "components": [{"type": "Hover", "height": 0.12, "period": 1.6, "spinSpeed": 120}],
                      "children": model_child}],
    }


def generate(root):
    files = {}
    for gun, tuning in GUNS.items():
        files["Hands/%s.json" % gun] = hands_template(root, gun, tuning)
    definition = json.load(open(os.path.join(HERE, "models.json")))
    hand_ids = [hand_skin_id(i["id"]) for i in definition["legs"]["items"]] + EXTRA_HAND_SKINS
    hand_items = []
    for skin_id in hand_ids:
        model = "HandSkin_" + skin_id
        has_model = os.path.exists(os.path.join(root, "Models", model + ".glb"))
        files["Skins/Hands/%s.json" % skin_id] = {"name": skin_id, "components": [{"type": "HandsSkin"}]}
        hand_items.append({"id": skin_id, "prefab": "Skins/Hands/" + skin_id,
                           "shopModel": "Models/" + model if has_model else ""})
    weapon_items = []
    sockets = {w["name"]: w.get("sockets", {}) for w in definition["weapons"]}
    for gun in definition["weaponSkins"]["guns"]:
        for look in definition["weaponSkins"]["skins"]:
            skin_id = "w_%s_%s" % (gun.lower(), look)
            files["Skins/Weapons/%s.json" % skin_id] = weapon_skin(skin_id, sockets[gun]["ShootPoint"])
            weapon_items.append({"id": skin_id, "prefab": "Skins/Weapons/" + skin_id,
                                 "shopModel": "Models/WeaponSkin_" + skin_id, "type": gun})
    files["Templates/Bullet.json"] = {
        "name": "Bullet", "model": "Models/Projectile_Bullet",
        "components": [{"type": "Bullet", "hitMask": ["Default"] + TARGETS, "fxMask": ["Default", "Props"],
                        "maxLifeTime": 1.5}]}
    for name, system in particles().items():
        files["Particles/%s.json" % name] = system
    variations = []
    for gun in GUNS:
        path = "Templates/Pickables/" + gun
        files[path + ".json"] = pickable(gun, [{"type": "CharacterHandsPickable", "handsType": gun, "root": "Item"}], [])
        variations.append({"type": gun, "pickable": path})
    ammo_box = [{"name": "Box", "transform": {"scale": [0.35, 0.25, 0.25]},
                 "components": [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": [0.3, 0.5, 0.2]}]}]
    files["Templates/Pickables/Ammo.json"] = pickable("Ammo", [{"type": "AmmoPickable", "amount": 4}], ammo_box)
    # A crate as tall as the line of fire, still until a hit pushes it about.
    files["Templates/Props/ShootingCrate.json"] = {
        "name": "ShootingCrate", "layer": 10,
        "components": [{"type": "Rigidbody", "isKinematic": True, "mass": 2},
                       {"type": "BoxCollider", "size": [1, 1.8, 1], "center": [0, 0.9, 0]},
                       {"type": "Pushable"}],
        "children": [{"name": "Model", "model": "Models/Crate", "transform": {"scale": [1, 1.8, 1]}}]}
    files["Settings/HandsSettingsData.json"] = {
        "variations": [{"type": gun, "hands": "Hands/" + gun} for gun in GUNS]}
    files["Settings/PickableSettingsData.json"] = {"ammoPickable": "Templates/Pickables/Ammo",
                                                   "variations": variations}
    files["Settings/HandSkinSettingsData.json"] = {"handSkinItems": hand_items}
    files["Settings/WeaponSkinSettingsData.json"] = {"weaponSkinItems": weapon_items}
    return files


def main():
    check = "--check" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else ROOT
    stale = []
    for path, value in sorted(generate(root).items()):
        write_or_check(os.path.join(root, path), dump(value), check, stale)
    return report(stale) if check else 0


if __name__ == "__main__":
    sys.exit(main())
