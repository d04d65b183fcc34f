#!/usr/bin/env python3
"""Writes the look of the death effects into content (stdlib only, reproducible):

Materials/Dissolve   the lightning and annihilation effect: a glowing cyan skin eaten by noise
Materials/Frost      a see-through ice layer that creeps over a body by "_Dissolve_Step", faded by
                     "_Alpha", with a cold rim (skinned and static bodies alike)
Materials/Inside     the inside of a cut or shattered body: raw red, both faces
Particles/Electric   blue sparks crackling round a body struck by lightning
Particles/Dust       a slow purple-grey cloud where an annihilated body was
Particles/Frost      white flakes bursting from a body as it freezes
Settings/ProcessorSettingsData   the shared settings that name the above
Templates/SlicedPiece   one half of a sliced body: the half's mesh, the body's materials and the
                     inside, a hull, a body and a Pushable (the slicer fills in the mesh)
Templates/FrostShard a shard of a frozen body: the fracture kit fills in its mesh and materials;
                     PieceView leaves it ice and inside
Scenes/DeathGallery  a row of enemies, each killed on a timetable by another effect, and two
                     frozen statues for the ice shader; in front, a sliced and a shattered enemy;
                     opened with --scene DeathGallery
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content")


def write(path, data):
    full = os.path.join(OUT, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", newline="\n") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


FROST = {
    "shader": "Frost",
    "color": [0.65, 0.85, 1.0, 0.7],
    "emission": [0.06, 0.12, 0.18],
    "queue": 3000,
    "properties": {"_RimColor": [0.75, 0.92, 1.0, 0.9]},
}

MATERIALS = {
    "Materials/Dissolve": {
        "shader": "Dissolve",
        "color": [0.55, 0.85, 1.0, 1.0],
        "emission": [0.2, 0.4, 0.8],
        # Drawn after the body it covers while it fades in over it.
        "queue": 2450,
        "properties": {"_Dissolve_Step": 0.08, "_DissolveColor": [0.45, 0.85, 1.0, 1.0]},
    },
    "Materials/Frost": FROST,
    "Materials/Inside": {"shader": "Lit", "color": [0.72, 0.12, 0.12, 1.0], "cull": "Off"},
}


def particles(name, **fields):
    return {"name": name, "components": [dict({"type": "ParticleSystem", "stopAction": "Destroy"}, **fields)]}


PARTICLES = {
    "Particles/Electric": particles(
        "Electric", duration=0.8, startLifetime=0.45, startSpeed=4.0, startSize=0.14, endSize=0.4,
        startColor=[0.55, 0.85, 1.0, 1.0], endColor=[0.3, 0.5, 1.0, 0.0], emissionRate=60,
        bursts=[{"time": 0, "count": 40}], shapeAngle=180, shapeRadius=0.35, maxParticles=200),
    "Particles/Dust": particles(
        "Dust", duration=1.0, startLifetime=1.4, startSpeed=0.7, startSize=0.4, endSize=2.2,
        startColor=[0.5, 0.4, 0.65, 0.7], endColor=[0.3, 0.28, 0.35, 0.0], emissionRate=25,
        bursts=[{"time": 0, "count": 30}], shapeAngle=180, shapeRadius=0.45, gravityModifier=-0.04,
        maxParticles=200),
    "Particles/Frost": particles(
        "Frost", duration=0.6, startLifetime=1.0, startSpeed=2.2, startSize=0.1, endSize=0.5,
        startColor=[0.88, 0.96, 1.0, 1.0], endColor=[0.7, 0.85, 1.0, 0.0], emissionRate=30,
        bursts=[{"time": 0, "count": 40}], shapeAngle=180, shapeRadius=0.4, gravityModifier=0.3,
        maxParticles=200),
}

SETTINGS = {
    "freezeMaterial": "Materials/Frost",
    "freezeParticle": "Particles/Frost",
    "dissolveMaterial": "Materials/Dissolve",
    "dissolveParticle": "Particles/Dust",
    "electricParticle": "Particles/Electric",
}


def piece(name, *extra):
    return {
        "name": name,
        "components": [
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "materials": ["Materials/Inside"]},
            {"type": "Rigidbody", "mass": 1},
            {"type": "MeshCollider", "convex": True},
        ] + list(extra),
    }


TEMPLATES = {
    "Templates/SlicedPiece": piece("Sliced Piece", {"type": "Pushable"}),
    "Templates/FrostShard": piece("Frost Shard", {"type": "PieceView"}),
}


def enemy(name, x, processor, damage_type, model="Models/Enemy_Kicker", z=0, **fields):
    return {
        "name": name,
        "model": model,
        "transform": {"position": [x, 0, z]},
        "components": [
            {"type": "Rigidbody", "isKinematic": True, "mass": 2},
            {"type": "Entity", "health": 1},
            {"type": "RagdollRig", "model": model},
            {"type": "Ragdoll"},
            dict({"type": processor, "damageType": [damage_type]}, **fields),
            {"type": "EntityDeath", "processors": [name]},
        ],
    }


def statue(name, x, step):
    """A static body under the ice, frozen `step` of the way."""
    ice = dict(FROST, properties=dict(FROST["properties"], _Dissolve_Step=step, _Alpha=1.0))
    return {
        "name": name,
        "transform": {"position": [x, 0.8, 0], "scale": [0.5, 0.8, 0.5]},
        "components": [
            {"type": "MeshFilter", "mesh": "Capsule"},
            {"type": "MeshRenderer", "materials": [{"shader": "Lit", "color": [0.8, 0.45, 0.3, 1.0]}, ice]},
        ],
    }


def gallery():
    kills = [
        # Cut level through the chest: the halves lie on the floor by 2 s.
        {"entity": "Sliced Enemy", "time": 0.6, "damageType": "Slice", "pushForce": 2,
         "direction": [1, 0, 0], "hitPoint": [0, 1.05, 0]},
        # Frozen for 1.2 s, then shattered: shards in the air at 2 s.
        {"entity": "Shattered Enemy", "time": 0.3, "damageType": "Frost", "pushForce": 3,
         "direction": [0, 0.3, -1]},
        # Thrown backwards: it falls behind the row, in view.
        {"entity": "Ragdoll Enemy", "time": 0.4, "damageType": "Kick", "pushForce": 7,
         "direction": [-0.25, 0.35, -1], "hitPoint": [0.1, 1.1, 0.2]},
        # Part-way through its dissolve at frame 120 (2 s).
        {"entity": "Lightning Enemy", "time": 1.45, "damageType": "Lightning", "pushForce": 3,
         "direction": [0, 0, -1]},
        # Still fading in under its dust at 2 s.
        {"entity": "Annihilated Enemy", "time": 1.8, "damageType": "Annihilator", "pushForce": 3,
         "direction": [0, 0, -1]},
    ]
    return {
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera",
             "transform": {"position": [0.3, 1.6, 8.5], "rotation": [4, 180, 0]},
             "components": [{"type": "Camera", "fieldOfView": 62, "near": 0.1, "far": 100,
                             "background": [0.16, 0.18, 0.24, 1]}]},
            {"name": "Sun", "transform": {"rotation": [40, 150, 0]},
             "components": [{"type": "Light", "color": [1, 0.97, 0.92], "intensity": 0.9, "shadows": True,
                             "ambient": [0.35, 0.37, 0.42]}]},
            {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [30, 1, 30]},
             "components": [{"type": "MeshFilter", "mesh": "Box"},
                            {"type": "MeshRenderer", "color": [0.42, 0.45, 0.5]},
                            {"type": "BoxCollider"}]},
            enemy("Sliced Enemy", -1.25, "SliceProcessor", "Slice", z=2.2, template="Templates/SlicedPiece", pushForce=2),
            enemy("Ragdoll Enemy", -1.9, "RagdollProcessor", "Kick"),
            enemy("Lightning Enemy", -0.6, "LightningProcessor", "Lightning"),
            enemy("Annihilated Enemy", 0.7, "AnnihilatorProcessor", "Annihilator"),
            statue("Frosting Statue", 1.8, 0.55),
            statue("Frozen Statue", 2.6, 1.0),
            enemy("Shattered Enemy", 1.25, "FreezeProcessor", "Frost", z=2.2, fractureTemplate="Templates/FrostShard",
                  pushCoef=0.6),
            {"name": "Kills", "components": [{"type": "ScriptedKills", "kills": kills}]},
        ]
    }


def main():
    for path, data in MATERIALS.items():
        write(path, data)
    for path, data in PARTICLES.items():
        write(path, data)
    write("Settings/ProcessorSettingsData", SETTINGS)
    for path, data in TEMPLATES.items():
        write(path, data)
    write("Scenes/DeathGallery", gallery())


if __name__ == "__main__":
    main()
