#!/usr/bin/env python3
"""Writes the characters, weapons and props as binary glTF 2.0 into content/Models, the bone
masks into content/Masks and the gallery scene content/Scenes/ModelGallery.json (every model in
its poses), from the one content definition tools/content/models.json.

Stdlib only and byte-for-byte reproducible: the same definition gives the same files, so CI can
regenerate and compare. Usage: gen_models.py [--definition FILE] [--out CONTENT_DIR]
                                             [--check CONTENT_DIR]
--check regenerates into a fresh temporary folder and fails, naming the files, when they differ
from CONTENT_DIR's.

Chunky low-poly style: every body part is a box (or an eight-sided prism) rigidly weighted to one
bone, one material per palette colour (a submesh each). Rest rotations are identity, so a key pose
lists only the bones it turns, and a bone no key pose names gets no channel at all.
"""
import argparse
import json
import math
import os
import struct
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FLOAT, UBYTE, UINT = 5126, 5121, 5125


# --- maths (quaternions as (x, y, z, w), matrices as column-major lists of 16) ---

def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def axis_angle(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def euler(degrees):
    """Yaw (y), then pitch (x), then roll (z), as the engine reads Euler angles."""
    x, y, z = degrees
    return quat_mul(quat_mul(axis_angle((0, 1, 0), y), axis_angle((1, 0, 0), x)), axis_angle((0, 0, 1), z))


def align(previous, q):
    """Sign-aligns q with the previous key so that slerp takes the short way."""
    if previous is not None and sum(p * c for p, c in zip(previous, q)) < 0:
        return tuple(-c for c in q)
    return q


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def scaled(v, s):
    return [c * s for c in v]


# --- geometry: (positions, normals, indices) in the part's space ---

def box(size, center):
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    cx, cy, cz = center
    faces = [((1, 0, 0), (0, 0, -1), (0, 1, 0)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
             ((0, 1, 0), (1, 0, 0), (0, 0, -1)), ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
             ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (-1, 0, 0), (0, 1, 0))]
    positions, normals, indices = [], [], []
    for n, u, v in faces:
        base = len(positions)
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[i] * (hx, hy, hz)[i] + su * u[i] * (hx, hy, hz)[i] + sv * v[i] * (hx, hy, hz)[i] for i in range(3)]
            positions.append([p[0] + cx, p[1] + cy, p[2] + cz])
            normals.append(list(n))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, indices


def cylinder(radius, height, center, sides=8):
    cx, cy, cz = center
    positions, normals, indices = [], [], []
    ring = [(math.cos(2 * math.pi * (i + 0.5) / sides), math.sin(2 * math.pi * (i + 0.5) / sides)) for i in range(sides)]
    for i in range(sides):
        (x0, z0), (x1, z1) = ring[i], ring[(i + 1) % sides]
        mid = math.atan2(z0 + z1, x0 + x1)
        n = [math.cos(mid), 0, math.sin(mid)]
        base = len(positions)
        for x, z, y in ((x0, z0, -1), (x1, z1, -1), (x1, z1, 1), (x0, z0, 1)):
            positions.append([cx + x * radius, cy + y * height / 2, cz + z * radius])
            normals.append(n)
        indices += [base, base + 2, base + 1, base, base + 3, base + 2]
    for y, n in ((1, [0, 1, 0]), (-1, [0, -1, 0])):
        base = len(positions)
        for x, z in ring:
            positions.append([cx + x * radius, cy + y * height / 2, cz + z * radius])
            normals.append(n)
        for i in range(1, sides - 1):
            indices += [base, base + i + 1, base + i] if y > 0 else [base, base + i, base + i + 1]
    return positions, normals, indices


def shape(part, scale=1.0):
    center = scaled(part["center"], scale)
    if "box" in part:
        return box(scaled(part["box"], scale), center)
    radius, height = part["cylinder"]
    return cylinder(radius * scale, height * scale, center)


# --- the GLB writer ---

class Gltf:
    def __init__(self):
        self.doc = {"asset": {"version": "2.0", "generator": "rumpus gen_models.py"}, "scene": 0,
                    "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [], "accessors": [],
                    "bufferViews": [], "buffers": [{"byteLength": 0}]}
        self.blob = bytearray()
        self.material_index = {}

    def accessor(self, fmt, rows, component, kind, minmax=False, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        data = b"".join(struct.pack("<" + fmt, *row) if isinstance(row, (list, tuple)) else struct.pack("<" + fmt, row)
                        for row in rows)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.blob += data
        self.doc["bufferViews"].append(view)
        acc = {"bufferView": len(self.doc["bufferViews"]) - 1, "componentType": component, "count": len(rows), "type": kind}
        if minmax:
            cols = [list(r) if isinstance(r, (list, tuple)) else [r] for r in rows]
            acc["min"] = [f32(min(c[i] for c in cols)) for i in range(len(cols[0]))]
            acc["max"] = [f32(max(c[i] for c in cols)) for i in range(len(cols[0]))]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    def material(self, name, rgb):
        key = (name, tuple(rgb))
        if key not in self.material_index:
            self.doc["materials"].append({"name": name, "pbrMetallicRoughness": {
                "baseColorFactor": [rgb[0], rgb[1], rgb[2], 1.0], "metallicFactor": 0.0, "roughnessFactor": 1.0}})
            self.material_index[key] = len(self.doc["materials"]) - 1
        return self.material_index[key]

    def node(self, node, parent=None):
        self.doc["nodes"].append(node)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def mesh(self, name, groups, palette, joints=None):
        """groups: {colour name: (positions, normals, indices, joint per vertex or None)}, in first-use order."""
        primitives = []
        for colour, (positions, normals, indices, bones) in groups.items():
            attributes = {"POSITION": self.accessor("3f", positions, FLOAT, "VEC3", minmax=True, target=34962),
                          "NORMAL": self.accessor("3f", normals, FLOAT, "VEC3", target=34962)}
            if bones is not None:
                attributes["JOINTS_0"] = self.accessor("4B", [(b, 0, 0, 0) for b in bones], UBYTE, "VEC4", target=34962)
                attributes["WEIGHTS_0"] = self.accessor("4f", [(1.0, 0.0, 0.0, 0.0)] * len(bones), FLOAT, "VEC4", target=34962)
            primitives.append({"attributes": attributes, "indices": self.accessor("I", indices, UINT, "SCALAR", target=34963),
                               "material": self.material(colour, palette[colour]), "mode": 4})
        self.doc["meshes"].append({"name": name, "primitives": primitives})
        return len(self.doc["meshes"]) - 1

    def write(self, path):
        while len(self.blob) % 4:
            self.blob.append(0)
        self.doc["buffers"][0]["byteLength"] = len(self.blob)
        for key in ("skins", "animations"):
            if key in self.doc and not self.doc[key]:
                del self.doc[key]
        text = json.dumps(self.doc, separators=(",", ":"), sort_keys=True).encode()
        text += b" " * ((4 - len(text) % 4) % 4)
        body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.blob), b"BIN\0") + bytes(self.blob)
        with open(path, "wb") as f:
            f.write(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def f32(value):
    """Rounds through a 32-bit float so that min/max match the stored values exactly."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def add_part(groups, positions, normals, indices, colour, bone=None):
    p, n, i, b = groups.setdefault(colour, ([], [], [], None if bone is None else []))
    base = len(p)
    p += positions
    n += normals
    i += [base + k for k in indices]
    if bone is not None:
        b += [bone] * len(positions)


# --- skinned characters ---

class Skeleton:
    def __init__(self, definition, scale=1.0):
        self.joints = definition["joints"]
        self.sockets = definition.get("sockets", [])
        self.parts = definition["parts"]
        self.scale = scale
        self.world = {}
        for j in self.joints:
            at = scaled(j["at"], scale)
            self.world[j["name"]] = add(self.world[j["parent"]], at) if j["parent"] else at

    def build(self, gltf, root):
        """Adds the joint and socket nodes under root; returns name -> node index."""
        index = {}
        for j in self.joints:
            node = {"name": j["name"], "translation": [f32(c) for c in scaled(j["at"], self.scale)]}
            if "ragdoll" in j:
                node["extras"] = {"ragdoll": j["ragdoll"]}
            index[j["name"]] = gltf.node(node, index[j["parent"]] if j["parent"] else root)
        for s in self.sockets:
            index[s["name"]] = gltf.node({"name": s["name"], "translation": [f32(c) for c in scaled(s["at"], self.scale)]},
                                         index[s["parent"]])
        return index

    def skin(self, gltf, index, name):
        # Written in name order, not parents-first, as files from other tools may be.
        order = sorted(j["name"] for j in self.joints)
        inverse = []
        for joint in order:
            x, y, z = self.world[joint]
            inverse.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
        gltf.doc.setdefault("skins", []).append({"name": name, "joints": [index[j] for j in order],
                                                 "skeleton": index[self.joints[0]["name"]],
                                                 "inverseBindMatrices": gltf.accessor("16f", inverse, FLOAT, "MAT4")})
        return len(gltf.doc["skins"]) - 1, {j: k for k, j in enumerate(order)}

    def skinned_mesh(self, gltf, name, palette, parts, slot_of):
        groups = {}
        for part in parts:
            positions, normals, indices = shape(part, self.scale)
            origin = self.world[part["bone"]]
            add_part(groups, [add(p, origin) for p in positions], normals, indices, part["color"], slot_of[part["bone"]])
        return gltf.mesh(name, groups, palette)


def pose_rotations(poses, name, layer=None):
    pose = dict(poses[name])
    if layer:
        pose.update(poses[layer])
    return pose


def add_clip(gltf, name, clip, poses, index, rest, root_joint):
    """A clip of key poses: a rotation channel per bone that any key pose turns, optional root
    translation offsets, events and curves in the animation's extras."""
    interpolation = clip.get("interpolation", "LINEAR")
    times = [k[0] for k in clip["keys"]]
    keyed = [pose_rotations(poses, k[1], clip.get("layer")) for k in clip["keys"]]
    bones = sorted({b for pose in keyed for b in pose})
    animation = {"name": name, "channels": [], "samplers": []}
    time_accessor = gltf.accessor("f", times, FLOAT, "SCALAR", minmax=True)

    def sampler(values, fmt, kind, input_accessor):
        if interpolation == "CUBICSPLINE":
            zero = tuple(0.0 for _ in values[0])
            values = [v for value in values for v in (zero, value, zero)]
        animation["samplers"].append({"input": input_accessor, "interpolation": interpolation,
                                      "output": gltf.accessor(fmt, values, FLOAT, kind)})
        return len(animation["samplers"]) - 1

    for bone in bones:
        quats, previous = [], None
        for pose in keyed:
            previous = align(previous, euler(pose.get(bone, [0, 0, 0])))
            quats.append(previous)
        animation["channels"].append({"sampler": sampler(quats, "4f", "VEC4", time_accessor),
                                      "target": {"node": index[bone], "path": "rotation"}})
    if "root" in clip:
        root_times = gltf.accessor("f", [k[0] for k in clip["root"]], FLOAT, "SCALAR", minmax=True)
        values = [tuple(add(rest[root_joint], k[1])) for k in clip["root"]]
        animation["channels"].append({"sampler": sampler(values, "3f", "VEC3", root_times),
                                      "target": {"node": index[root_joint], "path": "translation"}})
    animation["extras"] = clip_extras(clip)
    gltf.doc.setdefault("animations", []).append(animation)


def clip_extras(clip):
    extras = {"loop": bool(clip.get("loop", False))}
    if "events" in clip:
        extras["events"] = [{"name": n, "time": t} for n, t in clip["events"]]
    if "curves" in clip:
        extras["curves"] = {n: {"times": [k[0] for k in keys], "values": [k[1] for k in keys]}
                            for n, keys in sorted(clip["curves"].items())}
    return extras


def character(definition, out, file_name, skeleton_name, looks, clip_names, extra_parts=(), scale=1.0):
    """One skinned model: root -> [skeleton, Looks -> one mesh node per look]."""
    skeleton = Skeleton(definition["skeletons"][skeleton_name], scale)
    gltf = Gltf()
    root = gltf.node({"name": file_name})
    index = skeleton.build(gltf, root)
    skin, slot_of = skeleton.skin(gltf, index, file_name)
    holder = gltf.node({"name": "Looks"}, root) if len(looks) > 1 else root
    parts = skeleton.parts + list(extra_parts)
    for i, look in enumerate(looks):
        mesh = skeleton.skinned_mesh(gltf, look["name"], definition["palettes"][look["palette"]], parts, slot_of)
        node = {"name": look["name"], "mesh": mesh, "skin": skin}
        if i > 0:
            node["extras"] = {"active": False}
        gltf.node(node, holder)
    rest = {j["name"]: scaled(j["at"], scale) for j in skeleton.joints}
    clips = definition["clips"][skeleton_name]
    poses = definition["poses"][skeleton_name]
    for name in clip_names:
        add_clip(gltf, name, clips[name], poses, index, rest, skeleton.joints[0]["name"])
    gltf.write(os.path.join(out, "Models", file_name + ".glb"))


# --- rigid models (weapons, props, the helicopter) ---

def static_tree(gltf, nodes, parent, palette):
    for desc in nodes:
        node = {"name": desc["name"]}
        if desc.get("at"):
            node["translation"] = [f32(c) for c in desc["at"]]
        if desc.get("parts"):
            groups = {}
            for part in desc["parts"]:
                add_part(groups, *shape(part), part["color"])
            node["mesh"] = gltf.mesh(desc["name"], groups, palette)
        index = gltf.node(node, parent)
        static_tree(gltf, desc.get("children", []), index, palette)


def rigid(out, file_name, palette, tree, sockets=None, clips=None):
    gltf = Gltf()
    root = gltf.node({"name": file_name})
    static_tree(gltf, tree, root, palette)
    for name, at in sorted((sockets or {}).items()):
        gltf.node({"name": name, "translation": [f32(c) for c in at]}, root)
    names = {n["name"]: i for i, n in enumerate(gltf.doc["nodes"])}
    for clip_name, clip in (clips or {}).items():
        animation = {"name": clip_name, "channels": [], "samplers": []}
        for node_name, tracks in sorted(clip["tracks"].items()):
            for path, keys in sorted(tracks.items()):
                times = gltf.accessor("f", [k[0] for k in keys], FLOAT, "SCALAR", minmax=True)
                if path == "rotation":
                    values, previous = [], None
                    for k in keys:
                        previous = align(previous, euler(k[1]))
                        values.append(previous)
                    output = gltf.accessor("4f", values, FLOAT, "VEC4")
                else:
                    output = gltf.accessor("3f", [tuple(k[1]) for k in keys], FLOAT, "VEC3")
                animation["samplers"].append({"input": times, "interpolation": "LINEAR", "output": output})
                animation["channels"].append({"sampler": len(animation["samplers"]) - 1,
                                              "target": {"node": names[node_name], "path": path}})
        animation["extras"] = clip_extras(clip)
        gltf.doc.setdefault("animations", []).append(animation)
    gltf.write(os.path.join(out, "Models", file_name + ".glb"))


def hand_skin_id(leg_id):
    segments = leg_id.split("_")
    return "h_" + segments[1] if len(segments) > 1 else leg_id


def gallery(definition):
    """Scenes/ModelGallery: every model on shelves facing the camera, characters in rows of poses."""
    rows = []
    player = definition["characters"][0]
    rows.append([("Player", "Models/Player", "Models/Player#" + c, t, None) for c, t in
                 (("idle", 0), ("walk", 0.25), ("run", 0.25), ("climb", 0.3), ("hit", 0.35), ("die", 1.0))])
    poses = (("idle", 0), ("walk", 0.25), ("kick", 0.45), ("throw", 0.4), ("meleeAttack", 0.4),
             ("rangedAttack", 0.1), ("hide", 0), ("die", 1.0))
    for kind in definition["enemyKinds"]["kinds"]:
        name = "Enemy_" + kind["name"]
        rows.append([(name, "Models/" + name, "Models/%s#%s" % (name, c), t, "Looks/Look%d" % (i % 4))
                     for i, (c, t) in enumerate(poses)])
    row = []
    for gun in definition["hands"]["guns"]:
        for clip, t in (("weapon", 0.2), ("throwAnim", 0.5)):
            row.append(("Hands_" + gun["name"], "Models/Hands_" + gun["name"], "Models/Hands_%s#%s" % (gun["name"], clip), t, None))
    rows.append(row)
    rows.append([("Leg_" + item["id"].removeprefix("leg_"), "Models/Leg_" + item["id"].removeprefix("leg_"),
                  "Models/Leg_%s#kick" % item["id"].removeprefix("leg_"), 0.33, None) for item in definition["legs"]["items"]])
    rows.append([("Weapon_" + w["name"], "Models/Weapon_" + w["name"], None, 0, None) for w in definition["weapons"]])
    row = [("WeaponSkin_w_%s_%s" % (g.lower(), s), "Models/WeaponSkin_w_%s_%s" % (g.lower(), s), None, 0, None)
           for g in definition["weaponSkins"]["guns"] for s in definition["weaponSkins"]["skins"]]
    row += [("Projectile_" + p["name"], "Models/Projectile_" + p["name"], None, 0, None) for p in definition["projectiles"]]
    rows.append(row)
    rows.append([("HandSkin_" + hand_skin_id(i["id"]), "Models/HandSkin_" + hand_skin_id(i["id"]), None, 0, None)
                 for i in definition["legs"]["items"]])
    rows.append([(p["name"], "Models/" + p["name"], None, 0, None) for p in definition["props"]])
    rows.append([("Helicopter", "Models/Helicopter", "Models/Helicopter#death", 0.15, None)])

    # Per row: shelf height, spacing, yaw (things that point along +Z are turned to show their side)
    # and scale.
    layout = ([(2.3, 1.3, 0, 1)] * 7 + [(1.2, 1.6, 90, 1.4), (1.4, 1.5, 90, 1.3), (1.1, 0.8, 90, 1.2), (0.8, 0.85, 90, 1.4),
                                       (0.7, 1.6, 90, 1.4), (3.4, 2.3, 0, 1), (2.6, 1, 0, 0.6)])
    objects, y = [], 1.2
    width = 11.0
    for (height, spacing, yaw, scale), entries in reversed(list(zip(layout, rows))):
        x0 = -spacing * (len(entries) - 1) / 2
        for i, (label, model, clip, t, show) in enumerate(entries):
            obj = {"name": "%s %d" % (label, i), "model": model,
                   "transform": {"position": [round(x0 + i * spacing, 3), round(y, 3), 0], "rotation": [0, yaw, 0],
                                 "scale": [scale, scale, scale]}}
            preview = {"type": "PosePreview"}
            if clip:
                preview.update(clip=clip, time=t)
            if show:
                preview["show"] = show
            if clip or show:
                obj["components"] = [preview]
            objects.append(obj)
        y += height
    top = y
    camera_distance = 0.5 * top / math.tan(math.radians(30)) + 1.5
    scene = {"objects": [
        {"name": "Main Camera", "tag": "MainCamera",
         "transform": {"position": [0, round(top / 2, 3), round(camera_distance, 3)], "rotation": [0, 180, 0]},
         "components": [{"type": "Camera", "fieldOfView": 60, "near": 0.5, "far": 200, "background": [0.55, 0.68, 0.82, 1]}]},
        {"name": "Sun", "transform": {"rotation": [35, 160, 0]},
         "components": [{"type": "Light", "color": [1, 0.97, 0.92], "intensity": 0.85, "shadows": False, "ambient": [0.45, 0.46, 0.5]}]},
        {"name": "Backdrop", "transform": {"position": [0, round(top / 2, 3), -3], "scale": [width * 2, top + 4, 0.2]},
         "components": [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": [0.86, 0.84, 0.8]}]},
    ] + objects}
    return scene


def generate(definition, out):
    os.makedirs(os.path.join(out, "Models"), exist_ok=True)
    os.makedirs(os.path.join(out, "Masks"), exist_ok=True)
    palettes = definition["palettes"]

    for c in definition["characters"]:
        character(definition, out, c["name"], c["skeleton"], c["looks"], c["clips"])

    enemies = definition["enemyKinds"]
    for kind in enemies["kinds"]:
        looks = [{"name": "Look%d" % i, "palette": p} for i, p in enumerate(kind["palettes"])]
        character(definition, out, "Enemy_" + kind["name"], "humanoid", looks, enemies["clips"],
                  kind.get("extraParts", []), kind.get("scale", 1.0))

    hands = definition["hands"]
    for gun in hands["guns"]:
        parts = [dict(p, bone="Gun") for p in gun["parts"]]
        character(definition, out, "Hands_" + gun["name"], "arms", [{"name": "Arms", "palette": hands["palette"]}],
                  hands["clips"], parts)

    legs = definition["legs"]
    for item in legs["items"]:
        palette_name = item["id"] if item["id"].startswith("leg_") else "leg_" + item["id"]
        character(definition, out, "Leg_" + item["id"].removeprefix("leg_"), "leg", [{"name": "Leg", "palette": palette_name}],
                  legs["clips"], item["extraParts"])

    skins = definition["handSkins"]
    for item in legs["items"]:
        palette_name = item["id"] if item["id"].startswith("leg_") else "leg_" + item["id"]
        palette = palettes[palette_name]
        glove = {"shoe": palette["shoe"], "accent": palette["accent"]}
        tree = []
        for side in ("left", "right"):
            s = skins[side]
            cuff = dict(box=skins["cuff"]["box"], center=add(s["center"], [0, 0, skins["cuff"]["dz"]]), color="accent")
            tree.append({"name": "Glove." + side[0].upper(), "parts": [dict(box=s["box"], center=s["center"], color="shoe"), cuff]})
        rigid(out, "HandSkin_" + hand_skin_id(item["id"]), glove, tree)

    for weapon in definition["weapons"]:
        palette = palettes[weapon["palette"]]
        tree = weapon.get("tree") or [{"name": "Model", "parts": weapon["parts"]}]
        if weapon["name"] == "HelicopterGun":
            # The model's root merges into the weapon's object, whose child 1 of child 0 spins.
            tree = [{"name": "Mount", "parts": [], "children": weapon["tree"]}]
        rigid(out, "Weapon_" + weapon["name"], palette, tree, weapon.get("sockets"))

    by_name = {w["name"]: w for w in definition["weapons"]}
    for gun in definition["weaponSkins"]["guns"]:
        for skin in definition["weaponSkins"]["skins"]:
            weapon = by_name[gun]
            rigid(out, "WeaponSkin_w_%s_%s" % (gun.lower(), skin), palettes["w_" + skin],
                  [{"name": "Model", "parts": weapon["parts"]}], weapon.get("sockets"))

    for projectile in definition["projectiles"]:
        rigid(out, "Projectile_" + projectile["name"], palettes[projectile["palette"]],
              [{"name": "Model", "parts": projectile["parts"]}])

    for prop in definition["props"]:
        rigid(out, prop["name"], palettes[prop["palette"]], prop["tree"], prop.get("sockets"))

    heli = definition["helicopter"]
    rigid(out, "Helicopter", palettes[heli["palette"]], heli["tree"], None, heli["clips"])

    os.makedirs(os.path.join(out, "Scenes"), exist_ok=True)
    with open(os.path.join(out, "Scenes", "ModelGallery.json"), "w", newline="\n") as f:
        f.write(json.dumps(gallery(definition), indent=1) + "\n")

    for name, mask in sorted(definition["masks"].items()):
        joints = {j["name"] for j in definition["skeletons"][mask["skeleton"]]["joints"]}
        missing = [b for b in mask["bones"] if b not in joints]
        if missing:
            raise SystemExit("mask %s names unknown bones %s" % (name, missing))
        with open(os.path.join(out, "Masks", name + ".json"), "w", newline="\n") as f:
            f.write(json.dumps({"bones": mask["bones"]}, indent=2) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--definition", default=os.path.join(HERE, "models.json"))
    parser.add_argument("--out", default=os.path.join(HERE, "..", "..", "content"))
    parser.add_argument("--check", help="compare the generated files with this content folder's")
    args = parser.parse_args()
    with open(args.definition) as f:
        definition = json.load(f)
    if not args.check:
        generate(definition, args.out)
        return
    with tempfile.TemporaryDirectory() as made_dir:
        generate(definition, made_dir)
        different = []
        for folder in ("Models", "Masks", "Scenes"):
            made = set(os.listdir(os.path.join(made_dir, folder)))
            packaged_dir = os.path.join(args.check, folder)
            packaged = set(os.listdir(packaged_dir)) if os.path.isdir(packaged_dir) else set()
            if folder == "Scenes":
                packaged &= made  # hand-written scenes live there too
            different += [folder + "/" + n for n in sorted(made ^ packaged)]
            for name in sorted(made & packaged):
                with open(os.path.join(made_dir, folder, name), "rb") as a, open(os.path.join(packaged_dir, name), "rb") as b:
                    if a.read() != b.read():
                        different.append(folder + "/" + name)
    if different:
        raise SystemExit("generated content differs from the packaged files: " + ", ".join(different) +
                         " (run tools/content/gen_models.py and commit the result)")
    print("generated content matches the packaged files")


if __name__ == "__main__":
    main()
