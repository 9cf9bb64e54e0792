#!/usr/bin/env python3
"""Writes content/scenes/battle.json: the hilly battlefield, its obstacles and
props, the spawners with their waypoint packs, the controller and the screens.
Run from the repository root after changing the layout: python3 content/templates/battle/make_battle_scene.py"""
import json
import math
import os

SIZE = 256.0          # the field is SIZE x SIZE units, centred on the origin
RES = 65              # height samples per side
ORIGIN = -SIZE / 2

# Places that stay level: the bases and the spawn points.
FLATS = [(0, -100, 26), (0, 100, 26)]


def height(x, z):
    h = (2.2 * math.sin(x * 0.045 + 0.7) * math.cos(z * 0.038 - 0.4)
         + 1.4 * math.sin(x * 0.021 - z * 0.017 + 1.9)
         + 0.8 * math.cos(x * 0.09 + z * 0.07))
    h += 3.0
    for fx, fz, r in FLATS:
        d = math.hypot(x - fx, z - fz)
        if d < r:
            w = 1 - d / r
            h = h * (1 - w) + 3.0 * w
    return round(h, 3)


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), components=(), children=(), **extra):
    o = {"name": name, "position": [round(v, 3) for v in position], "rotation": list(rotation),
         "components": list(components), "children": list(children)}
    o.update(extra)
    return o


def ground(x, z, lift=0.0):
    return (x, height(x, z) + lift, z)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def terrain():
    step = SIZE / (RES - 1)
    heights = [height(ORIGIN + ix * step, ORIGIN + iz * step) for iz in range(RES) for ix in range(RES)]
    return obj("Terrain", (ORIGIN, 0, ORIGIN), components=[
        {"type": "TerrainCollider", "resolutionX": RES, "resolutionZ": RES, "size": [SIZE, 0, SIZE],
         "heights": heights}])


ROCKS = [(-40, -30, 6, 4, 5, 20), (35, -20, 5, 3, 7, -15), (-10, 10, 8, 3.5, 4, 40), (55, 25, 4, 3, 4, 0),
         (-60, 35, 6, 4, 6, 10), (15, 45, 10, 3, 2, 75), (-25, 60, 3, 3, 9, -30), (70, -55, 6, 5, 6, 0),
         (-75, -60, 7, 4, 5, 25), (0, -50, 12, 2.5, 1.5, 0), (0, 50, 12, 2.5, 1.5, 0)]


def obstacles():
    rocks = [obj("Rock_%02d" % i, ground(x, z, h / 2 - 0.5), (0, yaw, 0),
                 components=[{"type": "BoxCollider", "size": [sx, h, sz]}])
             for i, (x, z, sx, h, sz, yaw) in enumerate(ROCKS)]
    # A wall round the field so no tank drives off the edge.
    half = SIZE / 2 - 2
    walls = [obj("Wall_" + n, (x, 4, z), components=[{"type": "BoxCollider", "size": [sx, 12, sz]}])
             for n, x, z, sx, sz in [("North", 0, half, SIZE, 2), ("South", 0, -half, SIZE, 2),
                                     ("East", half, 0, 2, SIZE), ("West", -half, 0, 2, SIZE)]]
    return obj("Obstacles", children=rocks + walls)


CRATES = [(-20, -10), (25, 5), (-45, 10), (45, -40), (10, -25), (-15, 30)]


def props():
    crates = [obj("Crate_%02d" % i, ground(x, z, 1.0), components=[
        {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": True},
        {"type": "Break_Object_CS", "brokenPrefab": {"template": "Broken_Crate"}, "lagTime": 0.5}])
        for i, (x, z) in enumerate(CRATES)]
    return obj("Props", children=crates)


def scoring_zone():
    # Behind the enemy base: a friendly tank that gets here wins the points.
    return obj("Scoring_Zone", ground(-100, 112, 2), components=[
        {"type": "BoxCollider", "size": [14, 6, 10], "isTrigger": True},
        {"type": "MeshRenderer"},
        {"type": "Event_Collider_CS", "relationship": 0, "bonusKillCount": 10}])


PACKS = {
    "Waypoints_Friend_1": [(-50, -40), (-30, 20), (-60, 60), (-20, 80)],
    "Waypoints_Friend_2": [(50, -40), (30, 20), (60, 65), (20, 80)],
    "Waypoints_Enemy_1": [(-55, 40), (-35, -20), (-65, -65), (-20, -80)],
    "Waypoints_Enemy_2": [(0, 30), (20, -10), (-15, -40), (0, -85)],
    "Waypoints_Enemy_3": [(55, 40), (35, -20), (65, -65), (20, -80)],
}


def waypoint_packs():
    return obj("Waypoint_Packs", children=[
        obj(name, children=[obj("Point_%d" % i, ground(x, z, 1)) for i, (x, z) in enumerate(points)])
        for name, points in PACKS.items()])


SPAWNERS = [
    # name, position, yaw, template, player, team, values
    ("Player_Spawner", (0, -100), 0, "Tank_A", True, 0, {}),
    ("Friend_Spawner_1", (-30, -96), 0, "AI_Tank_Light", False, 0,
     {"waypointPack": "Waypoints_Friend_1", "durability": 220, "maxSpeed": 9, "attackForce": 80}),
    ("Friend_Spawner_2", (30, -96), 0, "AI_Tank_A", False, 0, {"waypointPack": "Waypoints_Friend_2"}),
    ("Enemy_Spawner_1", (-40, 98), 180, "AI_Tank_Heavy", False, 1,
     {"waypointPack": "Waypoints_Enemy_1", "durability": 420, "maxSpeed": 5.5, "attackForce": 130,
      "reloadTime": 5}),
    ("Enemy_Spawner_2", (0, 102), 180, "AI_Tank_A", False, 1, {"waypointPack": "Waypoints_Enemy_2"}),
    ("Enemy_Spawner_3", (40, 98), 180, "AI_Tank_Light", False, 1,
     {"waypointPack": "Waypoints_Enemy_3", "durability": 220, "maxSpeed": 9, "attackForce": 80}),
]


def spawners():
    children = []
    for name, (x, z), yaw, template, player, team, values in SPAWNERS:
        c = {"type": "Spawner_CS", "tankPrefab": {"template": template}, "isPlayer": player,
             "relationship": team, "durability": 300, "interval": 10}
        for k, v in values.items():
            c[k] = ref("/Waypoint_Packs/" + v) if k == "waypointPack" else v
        children.append(obj(name, ground(x, z, 1.2), (0, yaw, 0), components=[c]))
    return obj("Spawners", children=children)


def rect(size, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size)}


def image(name, position, size, fill=False, color=(1, 1, 1, 1)):
    picture = {"type": "Image", "color": list(color)}
    if fill:
        picture.update({"fillMethod": 4, "fillAmount": 0})
    return obj(name, position, components=[rect(size), picture])


def canvas(name, children, order=0, extra=()):
    return obj(name, components=[{"type": "Canvas", "sortingOrder": order},
                                 {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720]},
                                 rect((1280, 720))] + list(extra), children=children)


def canvases():
    images = canvas("Canvas_Images", [
        image("Marker", (640, 360, 0), (40, 40)),
        image("Reticle", (640, 360, 0), (64, 64)),
        image("Loading", (1180, 90, 0), (90, 90)),
        image("Timer", (1180, 90, 0), (90, 90), fill=True),
        image("Warning", (640, 360, 0), (1280, 720), color=(1, 0, 0, 0.2)),
        image("Respawning", (640, 420, 0), (360, 80)),
    ])
    texts = canvas("Canvas_Texts", [
        obj("Large_Text", (640, 420, 0), components=[
            rect((900, 120)), {"type": "Text", "text": "", "fontSize": 64, "alignment": 4},
            {"type": "Shadow"}, {"type": "Outline"}]),
    ], order=1)
    pause = canvas("Pause_Canvas", [
        obj("Pause_Text", (640, 420, 0), components=[rect((600, 100)), {"type": "Text", "text": "Paused",
                                                                         "fontSize": 56, "alignment": 4}]),
    ], order=5)
    return [images, texts, pause]


def controller():
    return obj("Game_Controller", components=[
        {"type": "Game_Controller_CS", "requiredKillCount": 3,
         "largeText": ref("/Canvas_Texts/Large_Text", "Text"),
         "pauseCanvas": ref("/Pause_Canvas", "Canvas")},
        {"type": "Nav_Bake_CS"},
        {"type": "Mobile_Difficulty_Manager_CS"},
    ])


def light():
    return obj("Sun", (0, 50, 0), (50, -30, 0), components=[{"type": "Light"}])


def scene():
    return {"scene": "battle",
            "objects": [controller(), light(), terrain(), obstacles(), props(), scoring_zone(),
                        waypoint_packs(), spawners()] + canvases()}


if __name__ == "__main__":
    root = os.path.dirname(os.path.abspath(__file__))
    out = os.path.normpath(os.path.join(root, "..", "..", "scenes", "battle.json"))
    with open(out, "w") as f:
        json.dump(scene(), f, separators=(",", ":"))
        f.write("\n")
    print("wrote", out)
