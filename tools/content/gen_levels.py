#!/usr/bin/env python3
"""Writes the level areas into content/Levels/Generated, one per area id that the packaged level
configurations (content/Configs/level_*.json) name, from the difficulty table levels_table.json
beside this script. An area is a chain of rooms in walking order between a start lift and an end
lift: each room a floor, two side walls and a low front wall with a doorway (the back, where the game
camera stands, stays open), a few props, a trigger box that bounds the room, its enemies placed
as nested templates whose numbers come from the table, and on later levels a breakable door in
the doorway (a body, so the navigation bake leaves it out) or stairs up to a higher floor. The
root is the level view and bakes the area's navigation mesh; the end trigger sits on a layer that
only the character meets, and so does the one on the end lift's threshold that takes the
character's gun away.

The level view lists every enemy, the room ordering every room; each room lists its enemies and
its door, which the walk on rails breaks once the room's enemies are hit. Hand tuning goes into
the table's "levels" entries, never into the output. --check compares instead of writing (exit 1
when a file would change).
"""
import glob
import json
import math
import os
import sys

from content_files import report, write_or_check

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "content")
TABLE = os.path.join(HERE, "levels_table.json")

WIDTH = 8.0
ROOM_LENGTH = 10.0
BOSS_ROOM_LENGTH = 14.0
WALL_HEIGHT = 2.6
DOORWAY = 2.4  # the gap in a front wall
FRONT_HEIGHT = 1.4
STAIRS_RISE = 1.5
LIFT = 3.0  # the cabin's inside, square
# Waist-high door leaves: the home camera, in front of the start lift, sees the character over them.
LEAF = 1.1
# A breakable door is a thick slab: the character stops a kick's length short of its middle, and
# the kick must still reach its face.
DOOR_DEPTH = 1.0
PROPS_LAYER = 10  # content/Settings/PhysicsLayers.json
TRIGGER_LAYER = 12
CHARACTER_ONLY_LAYER = 14  # meets the player's layer only
ENEMY_LANE = 0.6  # off the room's middle line
SIGHT_HEIGHT = 1.2  # where the camera looks at an enemy
FOCUS_HEIGHT = 1.0  # where it looks at a room's way out
GUN_INSET = 1.0  # from the room's way in
PLATFORM_DEPTH = 8.6  # a stairs room's enemies, from its way in
PLATFORM_SPACING = 1.0
# A gunship rises 3 units above where it is placed once it sees the character: placed this far
# below the floor, it then hovers at the character's chest, where a kick or a held gun reaches.
GUNSHIP_SINK = 1.4
# Above a stair's step points (0), so that a climb holds the camera's focus, and above the
# distance at which an enemy is seen, so that a seen enemy takes it; a little lower in each room
# further on, so that the room the character walks into takes it from the one it leaves.
ROOM_PRIORITY = 20
ROOM_PRIORITY_STEP = 0.1
BOSS_KINDS = ("brute", "gunship")


def r3(values):
    return [round(v, 3) for v in values]


def box(name, position, scale, color, collider=True, rotation=None):
    components = [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": r3(color)}]
    if collider:
        components.append({"type": "BoxCollider", "size": [1, 1, 1]})
    transform = {"position": r3(position), "scale": r3(scale)}
    if rotation:
        transform["rotation"] = r3(rotation)
    return {"name": name, "transform": transform, "components": components}


# The lifts are glass, so that the cameras see the character inside (the home camera from the
# front, the end camera from the side).
GLASS = {"shader": "Lit", "blend": "Transparent", "color": [0.7, 0.85, 0.95, 0.3]}


def glass(node):
    node["components"][1] = {"type": "MeshRenderer", "materials": [GLASS]}
    return node


def trigger(name, position, size, layer=TRIGGER_LAYER, extra=()):
    return {
        "name": name,
        "layer": layer,
        "transform": {"position": r3(position)},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)}, {"type": "TriggerSource"}]
        + list(extra),
    }


def marker(name, position):
    return {"name": name, "transform": {"position": r3(position)}}


class Noise:
    """A small fixed sequence per area, so that placements differ between areas yet never between runs."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) % 2**32

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return self.state / 2**31


def enemy(kind, name, position, health, fields):
    """A placement of the kind's enemy template; its numbers come from the table: the health, and
    the fields the level tunes, keyed by component type ("Enemy") or by the path of a child of
    the template and the type ("Kick/KickComponent")."""
    overrides = [{"component": "Entity", "fields": {"health": health}}]
    for key, values in sorted(fields.items()):
        path, _, component = key.rpartition("/")
        overrides.append(dict({"component": component, "fields": values}, **({"path": path} if path else {})))
    return {
        "template": TABLE_DATA["templates"][kind],
        "name": name,
        "transform": {"position": r3(position), "rotation": [0, 180, 0]},
        "overrides": overrides,
        # The enemy's point of interest: while it sees the character the camera, and with it the
        # character, turns to the nearest such enemy.
        "children": [{"name": "Sight", "transform": {"position": [0, SIGHT_HEIGHT, 0]},
                      "components": [{"type": "DistanceToPlayerPoi", "distanceCoef": 1}]}],
    }


def lift(name, z, floor, ride, facing_doors_z, theme):
    """A lift centred at z whose doors close its side towards facing_doors_z (+1 or -1)."""
    half = LIFT / 2
    door_z = facing_doors_z * half
    wall, trim = theme["wall"], theme["trim"]
    quarter = LIFT / 4
    back = 1.0 if facing_doors_z > 0 else 2.8
    children = [
        box("Cabin Floor", [0, -0.1, 0], [LIFT, 0.2, LIFT], trim),
        box("Cabin Frame", [0, 2.85, door_z], [LIFT + 0.2, 0.3, 0.3], trim),
        # No roof, and the back of a lift the camera looks in from behind stays low: the game
        # camera stands behind and above the character.
        glass(box("Cabin Back", [0, back / 2, -door_z], [LIFT, back, 0.2], wall)),
        glass(box("Cabin Left", [-half, 1.4, 0], [0.2, 2.8, LIFT], wall)),
        glass(box("Cabin Right", [half, 1.4, 0], [0.2, 2.8, LIFT], wall)),
        marker("Target", [0, 0, 0]),
        marker("Left Open", [-half - quarter + 0.1, LEAF / 2, door_z]),
        marker("Right Open", [half + quarter - 0.1, LEAF / 2, door_z]),
        marker("Left Close", [-quarter, LEAF / 2, door_z]),
        marker("Right Close", [quarter, LEAF / 2, door_z]),
    ]
    for side in ("Left", "Right"):
        # A leaf the ranged legs may hit: its collider lets the character through.
        children.append(
            {
                "name": side + " Door",
                "layer": PROPS_LAYER,
                "transform": {"position": r3([(-quarter if side == "Left" else quarter), LEAF / 2, door_z])},
                "components": [
                    {"type": "MeshFilter", "mesh": "Box"},
                    {"type": "MeshRenderer", "materials": [GLASS]},
                    {"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]},
                    {"type": "Entity", "health": 1},
                ],
                "children": [],
            }
        )
        children[-1]["transform"]["scale"] = [round(LIFT / 2, 3), LEAF, 0.1]
    children.append(
        {
            "name": "Panel",
            "transform": {"position": r3([0, 2.55, door_z + facing_doors_z * 0.12]),
                          "rotation": [0, 0 if facing_doors_z > 0 else 180, 0]},
            "components": [{"type": "ElevatorPanel", "label": "Label"}],
            "children": [
                box("Plate", [0, 0, -0.03], [0.9, 0.45, 0.04], [0.08, 0.08, 0.1], collider=False),
                {"name": "Label", "components": [{"type": "WorldText", "text": "", "height": 0.38,
                                                  "color": [1.0, 0.55, 0.15, 1.0]}]},
            ],
        }
    )
    fields = {
        "type": "Elevator",
        "doorOpenTime": 0.5,
        "panel": "Panel",
        "left": "Left Door",
        "right": "Right Door",
        "leftDoor": "Left Door",
        "rightDoor": "Right Door",
        "targetPoint": "Target",
        "movePoint": "Ride To",
        "leftClose": "Left Close",
        "rightClose": "Right Close",
        "leftOpen": "Left Open",
        "rightOpen": "Right Open",
    }
    children.append(marker("Ride To", [0, ride, 0]))
    return {"name": name, "transform": {"position": r3([0, floor, z])}, "components": [fields], "children": children}


def step_point(name, position):
    """A point the camera focus steps to while the character climbs."""
    return dict(marker(name, position), components=[{"type": "SimplePoi"}])


def stairs(floor, z0, theme):
    """A ramp up STAIRS_RISE in the middle of a room: the foot trigger, the start trigger, the step points."""
    run = 3.0
    start, top = z0 + 3.0, z0 + 3.0 + run
    slope = math.degrees(math.atan2(STAIRS_RISE, run))
    length = math.hypot(run, STAIRS_RISE)
    children = [
        box("Ramp", [0, floor + STAIRS_RISE / 2 - 0.1, (start + top) / 2], [3.0, 0.2, length], theme["trim"],
            rotation=[-slope, 0, 0]),
        trigger("Foot", [0, floor + 1, start - 2.4], [WIDTH - 1, 2, 0.6], CHARACTER_ONLY_LAYER),
        # Deep enough to hold the spot where the walk to it stops, a kick's length short of its middle.
        trigger("Start", [0, floor + 1, start], [WIDTH - 1, 2, 3.2], CHARACTER_ONLY_LAYER),
        {"name": "Points", "children": [
            step_point("Step 1", [0, floor + STAIRS_RISE * 0.35, start + run * 0.35]),
            step_point("Step 2", [0, floor + STAIRS_RISE * 0.7, start + run * 0.7]),
            step_point("Step 3", [0, floor + STAIRS_RISE, top + 1.0]),
        ]},
        # A body, so that the navigation bake, made while it is still switched off, leaves it out.
        dict(box("Top Barrier", [0, floor + 0.5, start - 0.2], [3.0, 1.0, 0.2], theme["wall"]),
             components=[{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": r3(theme["wall"])},
                         {"type": "Rigidbody", "isKinematic": True}, {"type": "BoxCollider", "size": [1, 1, 1]}]),
    ]
    for step in range(5):
        rise = STAIRS_RISE * (step + 1) / 5
        children.append(box("Step %d Tread" % (step + 1), [0, floor + rise / 2, start + run * (step + 0.5) / 5],
                            [3.2, rise, run / 5], theme["floor"], collider=False))
    return {
        "name": "Stairs",
        "components": [{"type": "Stairs", "enterSource": "Foot", "source": "Start", "pointParent": "Points",
                        "endCollider": "Top Barrier", "speedMultiplier": 0.6}],
        "children": children,
    }


def breakable_door(floor, z, theme):
    return {
        "name": "Door",
        "layer": PROPS_LAYER,
        "transform": {"position": r3([0, floor + 1.2, z]), "scale": r3([DOORWAY, 2.4, DOOR_DEPTH])},
        "components": [
            {"type": "MeshFilter", "mesh": "Box"},
            {"type": "MeshRenderer", "color": r3([c * 0.8 for c in theme["trim"]])},
            {"type": "Rigidbody", "isKinematic": True, "mass": 20},
            {"type": "BoxCollider", "size": [1, 1, 1]},
            {"type": "Entity", "health": 1},
            {"type": "Destroyable"},
        ],
    }


def room(index, kinds, z0, floor, length, theme, noise, tuning, door, with_stairs, boss, pickable):
    health, fields = tuning
    half = WIDTH / 2
    middle = z0 + length / 2
    wall, trim = theme["wall"], theme["trim"]
    top = floor + (STAIRS_RISE if with_stairs else 0)
    children = []
    if with_stairs:
        children.append(box("Floor", [0, floor - 0.1, z0 + 1.5], [WIDTH, 0.2, 3.0 + 0.01], theme["floor"]))
        children.append(box("Platform", [0, floor + STAIRS_RISE / 2 - 0.1, z0 + 6.0 + (length - 6.0) / 2],
                            [WIDTH, STAIRS_RISE, length - 6.0], theme["floor"]))
        children.append(box("Low Floor Left", [-2.75, floor - 0.1, z0 + 4.5], [2.5, 0.2, 3.0], theme["floor"]))
        children.append(box("Low Floor Right", [2.75, floor - 0.1, z0 + 4.5], [2.5, 0.2, 3.0], theme["floor"]))
        children.append(stairs(floor, z0, theme))
    else:
        children.append(box("Floor", [0, floor - 0.1, middle], [WIDTH, 0.2, length], theme["floor"]))
    wall_base = min(floor, top)
    wall_height = WALL_HEIGHT + (top - floor)
    children.append(box("Wall Left", [-half, wall_base + wall_height / 2, middle], [0.3, wall_height, length], wall))
    children.append(box("Wall Right", [half, wall_base + wall_height / 2, middle], [0.3, wall_height, length], wall))
    side = (WIDTH - DOORWAY) / 2
    front = z0 + length
    # Low enough for the game camera, behind and above the character, to see over it into the room.
    for name, x in (("Front Left", -(DOORWAY + side) / 2), ("Front Right", (DOORWAY + side) / 2)):
        children.append(box(name, [x, top + FRONT_HEIGHT / 2, front], [side, FRONT_HEIGHT, 0.3], wall))
        children.append(box(name + " Cap", [x, top + FRONT_HEIGHT + 0.05, front], [side, 0.1, 0.34], trim,
                            collider=False))
    for p in range(2):
        x = (half - 0.9) * (1 if (index + p) % 2 else -1)
        z = z0 + length * (0.25 + 0.5 * noise.next()) if not with_stairs else z0 + 7.0 + p
        y = top if z > z0 + 6.0 or not with_stairs else floor
        children.append({"name": "Prop %d" % (p + 1), "layer": PROPS_LAYER, "model": theme["prop"],
                         "transform": {"position": r3([x, y, z]), "rotation": [0, round(90 * noise.next(), 1), 0]},
                         "components": [{"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0.5, 0]}]})
    # The room's point of interest, registered while the character stands in it: only the
    # character may touch it, or an enemy standing inside would claim the room at once. It is
    # also the box the room's enemies keep to.
    # The first room's box reaches back into the start lift: the character stands in it from the
    # start, so the window of active rooms applies at once and the rooms further on wait
    # switched off (their throwers would otherwise throw from afar).
    back = LIFT if index == 0 else 0.0
    children.append(trigger("Poi", [0, top + 1.5, middle - back / 2],
                            [WIDTH - 0.6, 3 + (top - floor), length - 0.4 + back],
                            CHARACTER_ONLY_LAYER,
                            [{"type": "TriggerPoi", "priority": round(ROOM_PRIORITY - ROOM_PRIORITY_STEP * index, 3),
                              "target": "Focus"}]))
    # What the camera looks at while the character is in the room: its way out, ahead of the
    # character wherever it stands in the room (its middle would fall behind the camera).
    children[-1]["children"] = [marker("Focus", [0, FOCUS_HEIGHT - 1.5, front - (middle - back / 2)])]
    count = len(kinds)
    names = []
    for n, kind in enumerate(kinds):
        # Clear of the props along the walls, which the navigation bake cuts out with a margin: an
        # enemy whose kicking spot is off the walkable floor can never be reached.
        lane = -ENEMY_LANE if n % 2 == 0 else ENEMY_LANE
        depth = z0 + length * (0.45 + 0.4 * (n + 1) / (count + 1))
        if with_stairs:
            # In a row across the platform, facing the top of the stairs: none stands behind
            # another, where the character, which faces the way the camera looks, would pass it.
            lane, depth = (n - (count - 1) / 2) * PLATFORM_SPACING, z0 + PLATFORM_DEPTH
        y = top if with_stairs else floor
        if kind == "gunship":
            lane, y = 0.0, y - GUNSHIP_SINK
        # The validator holds a boss, named so, to the health the rails follow to its death.
        name = "%s%s %d" % ("Boss " if boss and kind in BOSS_KINDS else "", kind.capitalize(), n + 1)
        names.append(name)
        children.append(enemy(kind, name, [lane + (noise.next() - 0.5) * 0.6, y, depth], health[kind],
                              fields.get(kind, {})))
    # A gun (or, once the area has handed one out, ammunition, which brings back a gun thrown away)
    # at the way in of a room with enemies that keep their distance: the character walks over it
    # and shoots them, as a kick reaches only who comes close.
    if pickable:
        children.append({"template": TABLE_DATA[pickable], "name": pickable.capitalize(),
                         "transform": {"position": r3([0, floor, z0 + GUN_INSET])}})
    fields = {"type": "Room", "poi": "Poi", "enemies": names}
    if door:
        children.append(breakable_door(top, front, theme))
        fields["door"] = "Door"
    return {"name": "Room %d" % index, "components": [fields], "children": children}, top


def merged_fields(base, level):
    """The component fields per kind of the table, with a level's own entries over them."""
    out = {kind: {component: dict(values) for component, values in components.items()}
           for kind, components in base.items()}
    for kind, components in level.items():
        for component, values in components.items():
            out.setdefault(kind, {}).setdefault(component, {}).update(values)
    return out


def area(area_id, rooms, options, theme, seed):
    noise = Noise(seed)
    health = dict(TABLE_DATA["health"])
    health.update(options.get("health", {}))
    fields = merged_fields(TABLE_DATA.get("fields", {}), options.get("fields", {}))
    boss = options.get("boss", False)
    children = []
    enemies = []
    z = LIFT / 2  # the first room starts at the start lift's doors
    floor = 0.0
    start_floor = floor
    armed = False
    for index, kinds in enumerate(rooms):
        length = BOSS_ROOM_LENGTH if boss and index == len(rooms) - 1 else ROOM_LENGTH
        door = index in options.get("doors", ())
        with_stairs = index in options.get("stairs", ())
        pickable = None
        if any(kind in TABLE_DATA["gunFor"] for kind in kinds):
            pickable = "ammo" if armed else "gun"
            armed = True
        node, floor = room(index, kinds, z, floor, length, theme, noise, (health, fields), door, with_stairs,
                           boss, pickable)
        children.append(node)
        enemies += ["Room %d/%s" % (index, name) for name in node["components"][0]["enemies"]]
        z += length
    end_lift_z = z + 1.0 + LIFT / 2
    # Behind the start lift, where the game camera stands and the home camera looks: floor and
    # walls rather than the void.
    behind = 8.0
    children += [
        box("Back Floor", [0, start_floor - 0.1, -LIFT / 2 - behind / 2], [WIDTH, 0.2, behind], theme["floor"]),
        box("Back Wall Left", [-WIDTH / 2, start_floor + 1.3, -LIFT / 2 - behind / 2], [0.3, 2.6, behind], theme["wall"]),
        box("Back Wall Right", [WIDTH / 2, start_floor + 1.3, -LIFT / 2 - behind / 2], [0.3, 2.6, behind], theme["wall"]),
        box("Back Wall", [0, start_floor + 1.3, -LIFT / 2 - behind], [WIDTH, 2.6, 0.3], theme["wall"]),
    ]
    children += [
        box("Threshold", [0, floor - 0.1, z + 0.5], [WIDTH, 0.2, 1.0], theme["floor"]),
        lift("Start Lift", 0.0, start_floor, start_floor, +1, theme),
        lift("End Lift", end_lift_z, floor, floor + 6.0, -1, theme),
        {"name": "Player", "template": "Characters/Player", "transform": {"position": [0, start_floor, 0]}},
        trigger("Model Follow Trigger", [0, floor + 1.5, z - 2.0], [WIDTH - 1, 3, 1], TRIGGER_LAYER,
                [{"type": "SwitchCameraToPlayerModel"}]),
        # On the threshold: no gun rides the end lift into the next level.
        trigger("Gun Removal", [0, floor + 1.5, z + 0.5], [WIDTH - 1, 3, 1.0], CHARACTER_ONLY_LAYER,
                [{"type": "WeaponDestroyTrigger"}]),
        # Deep inside the end lift, so the character has walked in when it stops short of its middle.
        trigger("Level End", [0, floor + 1.5, end_lift_z], [LIFT - 0.6, 3, LIFT - 0.6], CHARACTER_ONLY_LAYER),
        {"name": "End Animation", "components": [{"type": "LevelEndAnimation", "rotationTime": 1.25}]},
    ]
    return {
        "name": area_id,
        "components": [
            {"type": "PrefabArea", "areaId": area_id},
            {"type": "RumpusLevel", "character": "Player", "levelEndTrigger": "Level End",
             "startElevator": "Start Lift", "endElevator": "End Lift", "levelEndAnimation": "End Animation",
             "enemies": enemies},
            # Walls hide what stands in the next room from the ranged legs.
            {"type": "RoomOrdering", "rooms": ["Room %d" % i for i in range(len(rooms))],
             "visibleRoomsAhead": TABLE_DATA["visibleRoomsAhead"], "obscureMask": ["Default"]},
            {"type": "NavBaker", "key": area_id},
        ],
        "children": children,
    }


def main_level(n, table):
    """Level n of the main run (1-based): rooms, kinds and props grow with n."""
    spec = table["main"]
    span = spec["count"] - 1
    rooms_count = spec["roomsFirst"] + round((spec["roomsLast"] - spec["roomsFirst"]) * (n - 1) / span)
    per_room = spec["enemiesPerRoomFirst"] + (spec["enemiesPerRoomLast"] - spec["enemiesPerRoomFirst"]) * (n - 1) / span
    kinds = [k for k, first in sorted(spec["unlock"].items(), key=lambda kv: kv[1]) if n >= first]
    newest = kinds[-1]
    rooms = []
    for r in range(rooms_count):
        count = max(1, min(3, int(per_room + (r % 2) * 0.5)))
        # Throwers start throwing as soon as the level is shown: none waits in the first room,
        # where the character still stands in the closed start lift.
        allowed = [k for k in kinds if r > 0 or k not in spec.get("notInFirstRoom", ())]
        rooms.append([allowed[(n + r + i) % len(allowed)] for i in range(count)])
    # The kind a level brings in is met at least once.
    if all(newest not in room for room in rooms):
        rooms[-1][-1] = newest
    options = {}
    if n >= spec["doorsFrom"] and spec.get("doorsPlaced", True):
        options["doors"] = [r for r in range(rooms_count - 1) if (r + n) % 2 == 0][:2 + n // 8]
    if n >= spec["stairsFrom"]:
        options["stairs"] = [1 + (n % max(1, rooms_count - 2))]
    return rooms, options


def area_ids(root):
    ids = []
    for path in sorted(glob.glob(os.path.join(root, "Configs", "level_*.json"))):
        with open(path, encoding="utf-8") as f:
            for config in json.load(f):
                if config["AreaId"] not in ids:
                    ids.append(config["AreaId"])
    return ids


def plan(area_id, table):
    if area_id in table["tutorials"]:
        return table["tutorials"][area_id], {}
    if area_id in table["bosses"]:
        return table["bosses"][area_id], {"boss": True}
    if area_id.startswith("area_main_"):
        return main_level(int(area_id.rsplit("_", 1)[1]), table)
    raise SystemExit("no table entry for " + area_id)


TABLE_DATA = {}


def main():
    check = "--check" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else ROOT
    with open(TABLE, encoding="utf-8") as f:
        TABLE_DATA.update(json.load(f))
    stale = []
    themes = TABLE_DATA["themes"]
    for index, area_id in enumerate(area_ids(root)):
        rooms, options = plan(area_id, TABLE_DATA)
        options = dict(options, **TABLE_DATA["levels"].get(area_id, {}))
        document = area(area_id, rooms, options, themes[index % len(themes)], index + 1)
        path = os.path.join(root, "Levels", "Generated", area_id + ".json")
        write_or_check(path, json.dumps(document, indent=1) + "\n", check, stale)
    return report(stale)


if __name__ == "__main__":
    sys.exit(main())
