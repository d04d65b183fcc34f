#!/usr/bin/env python3
"""Writes the enemy templates, their throwables and shots, and the enemy arena scene.

content/Templates/Enemies/<Kind>.json       one template per kind, from the KINDS table below:
                                            components, behaviour graph and tuning.
content/Templates/Enemies/{Rock,Missile,Bullet,Sparks}.json   what they throw and shoot.
content/Scenes/EnemyArena.json              the character and one enemy of every kind in a room.

Stdlib only and reproducible: the same table gives byte-identical files. --check compares instead
of writing (exit 1 when a file would change).
"""
import json
import os
import sys

from content_files import report, write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
ENEMY_LAYER = 9
# Set off by the character only.
CHARACTER_ONLY_LAYER = 14
T = "Templates/Enemies/"


def clip(model, name, fade=0.15, **extra):
    out = {"clip": "Models/%s#%s" % (model, name), "fade": fade}
    out.update(extra)
    return out


def rule(kind, **params):
    out = {"kind": kind}
    out.update(params)
    return out


def to(target, r):
    return {"rule": r, "to": target}


def state(sid, kind, transitions, **params):
    out = {"id": sid, "kind": kind}
    out.update(params)
    out["transitions"] = transitions
    return out


def graph(initial, states):
    return {"type": "StateMachine", "initial": initial, "states": states}


def throwable(name, model, damage, speed, scale=1.0, damage_type="Normal"):
    return {"name": name, "children": [{"name": "Model", "model": "Models/" + model,
                                        "transform": {"scale": [scale, scale, scale]}}],
            "components": [{"type": "Throwable", "damage": damage, "damageType": damage_type,
                            "hitMask": ["Player"], "stopMask": ["Default", "Player"], "throwDistance": 20,
                            "throwSpeed": speed, "rotationSpeed": 540, "radius": 0.25, "model": "Model"}]}


# Every damage kind: the ragdoll takes whatever the effects before it do not.
ALL_DAMAGE = ["Normal", "Collision", "Kick", "Bullet", "Frost", "Slice", "Annihilator", "Lightning"]


def death_parts(name):
    """The death effects of a walker, first match wins: one per special kind, then the ragdoll."""
    effects = {"name": "Death", "components": [
        {"type": "SliceProcessor", "damageType": ["Slice"], "template": "Templates/SlicedPiece", "pushForce": 2},
        {"type": "LightningProcessor", "damageType": ["Lightning"]},
        {"type": "AnnihilatorProcessor", "damageType": ["Annihilator"]},
        {"type": "FreezeProcessor", "damageType": ["Frost"], "fractureTemplate": "Templates/FrostShard",
         "pushCoef": 0.6},
        {"type": "RagdollProcessor", "damageType": ALL_DAMAGE, "ragdoll": name + "/Model"}]}
    return {"type": "EntityDeath", "processors": [name + "/Death"]}, effects


def walker_parts(model, health, speed, looks=True):
    components = [
        {"type": "Rigidbody", "isKinematic": True},
        {"type": "Entity", "health": health},
        {"type": "PathFollower", "speed": speed, "rotationSpeed": 420},
        {"type": "Enemy", "detectionRange": 14, "obscureMask": ["Default"]},
        {"type": "EnemyAnimator", "collider": "Body"},
    ]
    model_node = {"name": "Model", "model": "Models/" + model, "components": [
        {"type": "Animator"}, {"type": "RagdollRig", "model": "Models/" + model}, {"type": "Ragdoll"}]}
    if looks:
        model_node["components"].append({"type": "ModelRandomizer", "looks": "Looks"})
    children = [
        {"name": "Body", "layer": ENEMY_LAYER,
         "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}]},
        model_node,
    ]
    return components, children


def kick_parts(model, attack_range, damage, push):
    return [
        {"name": "Kick", "components": [
            {"type": "KickAnimatorComponent", "idle": clip(model, "idle"), "walk": clip(model, "walk"),
             "kick": clip(model, "kick", 0.1, start="Restart")},
            {"type": "KickComponent", "attackRange": attack_range, "leg": "Leg"}],
         "children": [{"name": "Leg", "layer": ENEMY_LAYER, "transform": {"position": [0, 0.6, 0.7]},
                       "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.45},
                                      {"type": "EnemyLeg", "damage": damage, "damageType": "Kick",
                                       "pushForce": push}]}]},
    ]


def throw_parts(model, what, align=True):
    return [
        {"name": "Throw", "components": [
            {"type": "ThrowAnimatorComponent", "idle": clip(model, "idle"), "walk": clip(model, "walk"),
             "throwAnimation": clip(model, "throw", 0.1, start="Restart")},
            {"type": "Thrower", "throwable": T + what, "holdPoint": "Hand", "offset": 0, "alignAxis": align},
            {"type": "ThrowComponent"}],
         "children": [{"name": "Hand", "transform": {"position": [0.3, 1.6, 0.3]}}]},
    ]


def weapon_parts(model, creator):
    return [
        {"name": "Arms", "transform": {"position": [0.25, 1.2, 0.45]}, "components": [
            dict({"type": "WeaponCreator",
                  "parents": [{"weaponClass": "Melee", "transform": "Hold"},
                              {"weaponClass": "Ranged", "transform": "Hold"}]}, **creator),
            {"type": "WeaponAnimatorComponent", "idle": clip(model, "rangedIdle"),
             "walk": clip(model, "walk"), "aim": clip(model, "rangedWalk"),
             "prepare": clip(model, "rangedPrepareToAttack"), "attack": clip(model, "rangedAttack")},
            {"type": "WeaponComponent"}],
         "children": [{"name": "Hold"}]},
    ]


def area_parts(model):
    """The brute's hammer: strikes fall round the character while it stands and slams."""
    return [
        {"name": "Strikes", "transform": {"position": [0.3, 1.3, 0.4]}, "components": [
            {"type": "WeaponCreator", "weaponType": "Hammer",
             "parents": [{"weaponClass": "Special", "transform": "Hold"}]},
            {"type": "WeaponAnimatorComponent", "idle": clip(model, "idle"), "walk": clip(model, "walk"),
             "aim": clip(model, "walk"), "prepare": clip(model, "meleePrepareToAttack"),
             "attack": clip(model, "meleeAttack")},
            {"type": "WeaponComponent"}],
         "children": [{"name": "Hold"}]},
    ]


def strike():
    """One strike of the hammer: a red mark on the ground where the hit will fall."""
    return {"name": "Strike", "components": [
        {"type": "AreaHit", "damage": 1, "pushForce": 4, "damageType": "Normal", "radius": 1.0,
         "hitMask": ["Player"]}],
        "children": [{"name": "Mark", "transform": {"position": [0, 0.03, 0], "scale": [2, 0.06, 2]},
                      "components": [{"type": "MeshFilter", "mesh": "Sphere"},
                                     {"type": "MeshRenderer", "color": [0.9, 0.22, 0.15]}]}]}


CHASE = [to("Move", rule("MoveRule"))]


def kicker_graph():
    return graph("Idle", [
        state("Idle", "IdleState", [to("Kick", rule("TargetNearRule"))] + CHASE),
        state("Move", "MoveState", [to("Idle", rule("StopRule")), to("Idle", rule("NotVisibleRule"))],
              timeBetweenPositionUpdates=0.4),
        state("Kick", "KickState", [to("Idle", rule("AnimationEndRule"))]),
    ])


def weapon_graph(delay):
    return graph("Idle", [
        state("Idle", "IdleState", [to("Attack", rule("WeaponAttackRule"))] + CHASE),
        state("Move", "MoveState", [to("Attack", rule("WeaponAttackRule")), to("Idle", rule("StopRule")),
                                    to("Idle", rule("NotVisibleRule"))], timeBetweenPositionUpdates=0.4),
        # A swing has no end of its own here: the wait takes the enemy out of it.
        state("Attack", "WeaponAttackState", [to("Idle", rule("WeaponAttackEndedRule")),
                                              to("Idle", rule("WaitRule", waitTime=1.5))],
              delayBeforeAttack=delay),
    ])


def thrower_graph():
    return graph("Idle", [
        state("Idle", "IdleState", [to("Kick", rule("TargetNearRule")),
                                    to("Throw", rule("WaitRule", waitTime=1.2))]),
        state("Throw", "ThrowState", [to("Idle", rule("MultipleThrowEndRule", numberOfThrows=1))]),
        state("Kick", "KickState", [to("Idle", rule("AnimationEndRule"))]),
    ])


def ninja_graph(model):
    return graph("Idle", [
        state("Idle", "IdleState", [to("Jump", rule("DamagedRule")), to("Kick", rule("TargetNearRule")),
                                    to("Throw", rule("WaitRule", waitTime=0.8))]),
        state("Throw", "ThrowState", [to("Hide", rule("MultipleThrowEndRule", numberOfThrows=1))]),
        state("Hide", "RandomMoveState", [to("Jump", rule("DamagedRule")), to("Idle", rule("PointReachedRule")),
                                          to("Idle", rule("WaitRule", waitTime=3))], speedMultiplier=1.6),
        state("Jump", "JumpState", [to("Idle", rule("WaitRule", waitTime=0.9))],
              jump=clip(model, "jump", 0.1, start="Restart"), jumpHeight=1.6, numberOfPoints=4),
        state("Kick", "KickState", [to("Idle", rule("AnimationEndRule"))]),
    ])


def brute_graph(model):
    # Kept off too long, it stops chasing and slams: the strikes go on until the wait ends them.
    return graph("Idle", [
        state("Idle", "IdleState", [to("Damaged", rule("DamagedRule")), to("Kick", rule("TargetNearRule"))] + CHASE),
        state("Move", "MoveState", [to("Damaged", rule("DamagedRule")), to("Idle", rule("StopRule")),
                                    to("Strike", rule("WaitRule", waitTime=2.5)),
                                    to("Idle", rule("NotVisibleRule"))], timeBetweenPositionUpdates=0.5),
        state("Strike", "WeaponAttackState", [to("Damaged", rule("DamagedRule")),
                                              to("Idle", rule("WaitRule", waitTime=3.0))],
              weaponComponent="Brute/Strikes", delayBeforeAttack=0.5),
        state("Damaged", "DamagedState", [to("Idle", rule("WaitRule", waitTime=0.7))],
              damage=clip(model, "damage", 0.1, start="Restart")),
        state("Kick", "KickState", [to("Idle", rule("AnimationEndRule"))]),
    ])


def gunship_graph():
    # It fires from high up, then dips down to the character's head height to launch a missile,
    # bending forward, which brings it into reach of a plain kick; then it climbs again.
    return graph("Hover", [
        state("Hover", "State", [to("Rise", rule("TriggerEnteredRule", source="Gunship/Arena"))]),
        state("Rise", "HelicopterMoveUpState", [to("Fire", rule("PointReachedRule"))], movePoint="Anchor"),
        state("Fire", "HelicopterFireState", [to("Wander", rule("WaitRule", waitTime=2.5))],
              gun1="Gun1", gun2="Gun2", animator="Rig"),
        state("Wander", "HelicopterRandomMoveState",
              [to("Missile", rule("PointReachedRule")), to("Missile", rule("WaitRule", waitTime=3))],
              movePoint="Dip", moveRadius=3, minAngle=200, maxAngle=340),
        state("Missile", "HelicopterMissileState",
              [to("Climb", rule("WaitWithProbabilityRule", probability=0.5, waitRule=rule("WaitRule", waitTime=1.2))),
               to("Climb", rule("WaitRule", waitTime=2.5))],
              throwComponent="Missiles", animator="Rig"),
        state("Climb", "HelicopterMoveUpState", [to("Fire", rule("PointReachedRule"))], movePoint="Anchor"),
    ])


def humanoid(name, model, health, speed, parts, machine, looks=True):
    components, children = walker_parts(model, health, speed, looks)
    death, effects = death_parts(name)
    components.append(death)
    children += parts + [effects]
    children.append({"name": "Brain", "components": [machine]})
    return {"name": name, "layer": ENEMY_LAYER, "components": components, "children": children}


def gunship():
    gun = lambda n, x: {"name": n, "transform": {"position": [x, -0.3, 0.8]}, "components": [
        {"type": "WeaponCreator", "weaponType": "HelicopterGun",
         "parents": [{"weaponClass": "Special", "transform": "Hold"}]},
        {"type": "WeaponAnimatorComponent"}, {"type": "WeaponComponent"}], "children": [{"name": "Hold"}]}
    return {"name": "Gunship", "layer": ENEMY_LAYER, "components": [
        {"type": "Rigidbody", "isKinematic": True},
        {"type": "Entity", "health": 3},
        {"type": "HelicopterMovement", "speed": 3, "rotationSpeed": 120},
        {"type": "Enemy", "detectionRange": 30, "obscureMask": ["Default"]},
        {"type": "EnemyAnimator", "collider": "Body"},
        # Whatever kills it, it crashes.
        {"type": "EntityDeath", "processors": ["Gunship/Rig"]},
    ], "children": [
        {"name": "Body", "layer": ENEMY_LAYER,
         "components": [{"type": "BoxCollider", "size": [1.6, 1.2, 3.2]}]},
        {"name": "Rig", "components": [
            {"type": "HelicopterAnimatorComponent", "model": "Model", "gun1": "Gunship/Gun1", "gun2": "Gunship/Gun2",
             "death": {"clip": "Models/Helicopter#death", "fade": 0.1}, "angle": 15, "rotationTime": 0.5,
             "gunRotationTime": 0.2},
            {"type": "HelicopterProcessor", "damageType": ALL_DAMAGE, "animator": "Gunship/Rig"}],
         "children": [{"name": "Model", "model": "Models/Helicopter", "components": [
             {"type": "Animator", "play": {"clip": "Models/Helicopter#fly", "fade": 0}}]}]},
        gun("Gun1", -0.7), gun("Gun2", 0.7),
        {"name": "Missiles", "components": [
            {"type": "EmptyAnimatorComponent"},
            {"type": "Thrower", "throwable": T + "Missile", "holdPoint": "Hand", "offset": 0, "alignAxis": False},
            {"type": "ThrowComponent"}], "children": [{"name": "Hand", "transform": {"position": [0, -0.6, 1.2]}}]},
        # Its arena, about a boss room round it: it rises once the character first comes in, from any side.
        # Tall enough to reach the floor whether it waits in the air above it or sunk below it.
        {"name": "Arena", "layer": CHARACTER_ONLY_LAYER,
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [22, 12, 22]},
                        {"type": "TriggerSource"}]},
        # Where it rises to, and where it dips to, each read where it stands when the behaviour first
        # needs it: the rise from its start, the dip once risen (back to 0.2 below its start).
        {"name": "Anchor", "transform": {"position": [0, 3, 0]}},
        {"name": "Dip", "transform": {"position": [0, -3.2, 0]}},
        {"name": "Brain", "components": [gunship_graph()]},
    ]}


def boss(template, state, title):
    """The HUD's health bar follows a boss from the first entry of that state."""
    template["components"].append({"type": "BossProgressBar", "state": state, "bossName": title})
    return template


# The kinds, in the arena's order: template name -> template.
def kinds():
    return {
        "Kicker": humanoid("Kicker", "Enemy_Kicker", 1, 2.6, kick_parts("Enemy_Kicker", 1.4, 1, 6), kicker_graph()),
        "Melee": humanoid("Melee", "Enemy_Melee", 1, 2.4,
                          kick_parts("Enemy_Melee", 1.2, 1, 4) +
                          weapon_parts("Enemy_Melee", {"randomWeapon": True, "onlyMelee": True}),
                          weapon_graph(0.35)),
        "Gunman": humanoid("Gunman", "Enemy_Gunman", 1, 2.0,
                           kick_parts("Enemy_Gunman", 1.2, 1, 4) +
                           weapon_parts("Enemy_Gunman", {"weaponType": ["Pistol", "Uzi", "Shotgun"],
                                                         "shouldDrop": True}),
                           weapon_graph(0.6)),
        "Thrower": humanoid("Thrower", "Enemy_Thrower", 1, 2.2,
                            kick_parts("Enemy_Thrower", 1.4, 1, 5) + throw_parts("Enemy_Thrower", "Rock"),
                            thrower_graph()),
        "Ninja": humanoid("Ninja", "Enemy_Ninja", 2, 3.0,
                          kick_parts("Enemy_Ninja", 1.4, 1, 5) + throw_parts("Enemy_Ninja", "Rock") +
                          [{"name": "Hide", "components": [
                              {"type": "HideAnimator", "idle": clip("Enemy_Ninja", "hide"),
                               "walk": clip("Enemy_Ninja", "run")},
                              {"type": "ChangeAnimatorComponent", "state": "Hide", "animator": "Ninja/Hide"}]},
                           {"name": "Back", "components": [
                               {"type": "ChangeAnimatorComponent", "state": "Idle", "animator": "Ninja/Kick"}]}],
                          ninja_graph("Enemy_Ninja")),
        "Brute": boss(humanoid("Brute", "Enemy_Brute", 3, 1.8,
                               area_parts("Enemy_Brute") + kick_parts("Enemy_Brute", 1.8, 2, 10),
                               brute_graph("Enemy_Brute")), "Move", "Big Brute"),
        "Gunship": boss(gunship(), "Rise", "Gunship"),
    }


def arena():
    spots = {"Kicker": [-4, 0, 6], "Melee": [-2, 0, 7], "Gunman": [0, 0, 9], "Thrower": [2, 0, 8],
             "Ninja": [4, 0, 6], "Brute": [-5, 0, 9], "Gunship": [2, 2, 10.5]}
    enemies = [{"name": k, "template": T + k, "transform": {"position": p, "rotation": [0, 180, 0]}}
               for k, p in spots.items()]
    wall = lambda n, p, s: {"name": n, "transform": {"position": p, "scale": s}, "components": [
        {"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": [0.8, 0.78, 0.72]},
        {"type": "BoxCollider"}]}
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 10, -10], "rotation": [30, 0, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.1, "far": 100,
                         "background": [0.55, 0.68, 0.82, 1]}]},
        {"name": "Sun", "transform": {"rotation": [50, -35, 0]},
         "components": [{"type": "Light", "color": [1, 0.96, 0.9], "intensity": 0.8, "shadows": True,
                         "ambient": [0.42, 0.44, 0.5]}]},
        {"name": "Arena", "components": [
            {"type": "Room", "poi": "Arena/Poi"},
            {"type": "RumpusLevel", "character": "Arena/Player"},
            {"type": "EnemyArena", "character": "Arena/Player", "bullets": "Arena/Bullets"}],
         "children": [
             {"name": "Floor", "transform": {"position": [0, -0.5, 4], "scale": [16, 1, 20]}, "components": [
                 {"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": [0.38, 0.6, 0.42]},
                 {"type": "BoxCollider"}]},
             wall("Back Wall", [0, 1.5, 14], [16, 3, 0.3]),
             {"name": "Poi", "transform": {"position": [0, 1, 6]},
              "components": [{"type": "BoxCollider", "isTrigger": True, "size": [12, 2, 10]}]},
             {"name": "Bullets", "components": [
                 {"type": "BulletFactory", "bullet": T + "Bullet", "damageFx": T + "Sparks", "maxBullets": 24}],
              "children": [{"name": "Bullets"}, {"name": "Fxs"}]},
             # Steps in once the enemies are running, so that the gunship's arena sees it arrive.
             {"name": "Player", "template": "Characters/Player", "active": False,
              "transform": {"position": [0, 0, 0]}},
         ] + enemies},
    ]}


def documents():
    docs = {os.path.join("Templates", "Enemies", k + ".json"): v for k, v in kinds().items()}
    docs[os.path.join("Templates", "Enemies", "Strike.json")] = strike()
    docs[os.path.join("Templates", "Enemies", "Rock.json")] = throwable("Rock", "Crate", 1, 9, 0.35)
    docs[os.path.join("Templates", "Enemies", "Missile.json")] = throwable("Missile", "Projectile_Missile", 1, 8)
    docs[os.path.join("Templates", "Enemies", "Bullet.json")] = {
        "name": "Bullet", "children": [{"name": "Model", "model": "Models/Projectile_Bullet"}],
        "components": [{"type": "Bullet", "hitMask": ["Default", "Player"], "fxMask": ["Default"],
                        "maxLifeTime": 2}]}
    docs[os.path.join("Templates", "Enemies", "Sparks.json")] = {"name": "Sparks", "components": [
        {"type": "ParticleSystem", "looping": False, "duration": 0.3, "emissionRate": 40, "startSpeed": 2,
         "startLifetime": 0.3, "startSize": 0.08, "startColor": [1, 0.85, 0.4, 1], "endColor": [1, 0.4, 0.1, 0]}]}
    docs[os.path.join("Scenes", "EnemyArena.json")] = arena()
    return docs


def main():
    check = "--check" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else ROOT
    stale = []
    for rel, doc in documents().items():
        write_or_check(os.path.join(root, rel), json.dumps(doc, indent=2) + "\n", check, stale)
    return report(stale)


if __name__ == "__main__":
    sys.exit(main())
