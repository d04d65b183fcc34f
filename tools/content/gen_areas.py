#!/usr/bin/env python3
"""Writes a placeholder area into content/Levels/Generated for every area id that the packaged
level configurations (content/Configs/level_*.json) name, so that every level can be built: a
floor, two side walls and a back wall, a start point and an end point along the walk. The root
is the level view (RumpusLevel) and bakes the area's navigation mesh (NavBaker); the player's
character stands at the start, the level-end trigger waits at the end, and a trigger a little
before it is where the camera takes up the character's model.

The authored areas replace these; an area file that is already there and is not a placeholder
is left alone. --check compares instead of writing (exit 1 when a file would change).
"""
import glob
import json
import os
import sys

from content_files import report, write_or_check

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
MARK = "placeholder"
LENGTH = 24.0  # the walk from start to end, along +z
WIDTH = 8.0


def box(name, position, scale, color, collider=True):
    components = [{"type": "MeshFilter", "mesh": "Box"}, {"type": "MeshRenderer", "color": color}]
    if collider:
        components.append({"type": "BoxCollider", "size": [1, 1, 1]})
    return {"name": name, "transform": {"position": position, "scale": scale}, "components": components}


def marker(name, z):
    return {"name": name, "transform": {"position": [0, 0, z]}}


TRIGGER_LAYER = 12  # "Triggers" in content/Settings/PhysicsLayers.json


def trigger(name, z, size, extra=()):
    return {
        "name": name,
        "layer": TRIGGER_LAYER,
        "transform": {"position": [0, size[1] / 2, z]},
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": size}, {"type": "TriggerSource"}]
        + list(extra),
    }


def area(area_id, index):
    # A slightly different floor colour per area, so that a switch of areas shows.
    tint = (index * 37 % 100) / 400.0
    floor_color = [round(0.36 + tint, 3), 0.52, round(0.44 - tint / 2, 3)]
    wall_color = [0.82, 0.78, 0.7]
    half = WIDTH / 2
    return {
        "name": area_id,
        "tag": MARK,
        "components": [
            {"type": "PrefabArea", "areaId": area_id},
            {"type": "RumpusLevel", "character": "Player", "startPoint": "Start", "levelEndTrigger": "Level End"},
            {"type": "NavBaker", "key": area_id},
        ],
        "children": [
            box("Floor", [0, -0.1, LENGTH / 2], [WIDTH, 0.2, LENGTH + 4], floor_color),
            box("Wall Left", [-half, 1.5, LENGTH / 2], [0.3, 3, LENGTH + 4], wall_color),
            box("Wall Right", [half, 1.5, LENGTH / 2], [0.3, 3, LENGTH + 4], wall_color),
            box("Wall Back", [0, 1.5, LENGTH + 2], [WIDTH, 3, 0.3], wall_color),
            marker("Start", 0),
            marker("End", LENGTH),
            {"name": "Player", "template": "Characters/Player", "transform": {"position": [0, 0, 0]}},
            # Deep enough that the character, stopping within a unit of its approach point before
            # the end, is inside it.
            trigger("Level End", LENGTH, [WIDTH - 1, 3, 4]),
            trigger("Model Follow Trigger", LENGTH - 4, [WIDTH - 1, 3, 1], [{"type": "SwitchCameraToPlayerModel"}]),
        ],
    }


def area_ids(root):
    ids = []
    for path in sorted(glob.glob(os.path.join(root, "Configs", "level_*.json"))):
        with open(path, encoding="utf-8") as f:
            for config in json.load(f):
                if config["AreaId"] not in ids:
                    ids.append(config["AreaId"])
    return ids


def main():
    check = "--check" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = args[0] if args else ROOT
    out = os.path.join(root, "Levels", "Generated")
    os.makedirs(out, exist_ok=True)
    stale = []
    for index, area_id in enumerate(area_ids(root)):
        path = os.path.join(out, area_id + ".json")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                if json.load(f).get("tag") != MARK:
                    continue  # authored
        write_or_check(path, json.dumps(area(area_id, index), indent=2) + "\n", check, stale)
    return report(stale)

if __name__ == "__main__":
    sys.exit(main())
