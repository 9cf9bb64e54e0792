#!/usr/bin/env python3
"""Writes content/scenes/versus.json, the networked two-team battle on the battle's
field: the host's player slot, three client player slots and AI slots on both
teams below the start-position marker, the networked controller, tank list and
crates, and the battle's screens; content/templates/versus/touch_controls.json,
the battle's touch controls without Pause and Reset (the networked battle has
neither); content/scenes/versus_duel.json, the same parts with six slots
and a goal of one point, which the multi-process tests play; and
bench/versus_10v10.json, the single-player benchmark's twenty AI slots as
networked ones with a goal nobody reaches, for bench/versus_bench.sh.
Run after changing the layout: python3 content/templates/versus/make_versus_scene.py"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "battle"))
import make_battle_scene as b  # noqa: E402  (the battle's field, screens and controls)

HOST_COLOR = [0.2, 0.4, 1, 1]
CLIENT_COLOR = [1, 0.25, 0.2, 1]


class SceneIds:
    """Networked scene objects need ids unique in the scene; handed out in file order."""

    def __init__(self):
        self.next = 1

    def identity(self):
        c = {"type": "NetworkIdentity", "sceneId": self.next}
        self.next += 1
        return c


def network(spawn_templates):
    return b.obj("Network", components=[
        {"type": "NetworkManager", "playerPrefab": {"template": "Versus_Player"},
         "spawnPrefabs": [{"template": t} for t in spawn_templates], "maxPlayers": 4}])


TANKS = ["Tank_A", "Tank_Light", "Tank_Heavy"]
SPAWNABLE = (["Versus_" + t for t in TANKS] + ["Versus_AI_" + t for t in TANKS]
             + ["Versus_Shell", "Versus_Impact", "Versus_Respawn"])
# The slot values that go with each design, as in the single-player battle.
DESIGN_VALUES = {"Tank_A": {},
                 "Tank_Light": {"durability": 220, "maxSpeed": 9, "attackForce": 80},
                 "Tank_Heavy": {"durability": 420, "maxSpeed": 5.5, "attackForce": 130, "reloadTime": 5}}


def controller(ids, kill_goal):
    game = {"type": "Versus_Game_Controller_CS", "requiredKillCount": kill_goal,
            "largeText": b.ref("/Canvas_Texts/Large_Text", "Text"),
            "killCounterScript": b.ref("/Canvas_Texts/Kill_Counter", "KillCounter_CS"),
            "tankListScript": b.ref("/Tank_List", "Versus_Tank_List_CS"),
            "friendColor": HOST_COLOR, "enemyColor": CLIENT_COLOR,
            "touchControlsPrefab": {"template": "Versus_Touch_Controls"}}
    return b.obj("Game_Controller", components=[
        ids.identity(), game,
        {"type": "AudioSource", "outputGroup": "BGM"},
        {"type": "Sound_Switches_CS"},
        {"type": "Audio_Manager_CS", "mainBGMAudioClip": {"clip": "Battle_BGM"},
         "victoryAudioClip": {"clip": "Victory_BGM"}, "defeatAudioClip": {"clip": "Defeat_BGM"}},
        {"type": "Nav_Bake_CS"},
    ])


def props(ids, crates):
    return b.obj("Props", children=[b.obj("Crate_%02d" % i, b.ground(x, z, 1.0), components=[
        ids.identity(),
        {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": True},
        {"type": "Versus_Break_Object_CS", "brokenPrefab": {"template": "Broken_Crate"}}])
        for i, (x, z) in enumerate(crates)])


def start_position(ids, slots, interval=10):
    """The spawners below the start-position marker; a connection claims the first free player slot."""
    children = []
    for name, (x, z), yaw, design, player, team, extra in slots:
        c = {"type": "Versus_Spawner_CS", "tankPrefab": {"template": ("Versus_" if player else "Versus_AI_") + design},
             "respawnEffect": {"template": "Versus_Respawn"},
             "isPlayer": player, "relationship": team, "durability": 300, "interval": interval}
        for k, v in dict(DESIGN_VALUES[design], **extra).items():
            c[k] = b.ref("/Waypoint_Packs/" + v) if k == "waypointPack" else v
        children.append(b.obj(name, b.ground(x, z, 1.2), (0, yaw, 0), components=[ids.identity(), c]))
    return b.obj("Start_Position", components=[{"type": "NetworkStartPosition"}], children=children)


# name, position, yaw, design, player slot, team, values
SLOTS = [
    ("Host_Player", (0, -100), 0, "Tank_A", True, 0, {}),
    ("Client_Player_1", (0, 100), 180, "Tank_A", True, 1, {}),
    ("Client_Player_2", (-20, 102), 180, "Tank_Light", True, 1, {}),
    ("Client_Player_3", (20, 102), 180, "Tank_Heavy", True, 1, {}),
    ("Host_AI_1", (-30, -96), 0, "Tank_Light", False, 0, {"waypointPack": "Waypoints_Friend_1"}),
    ("Host_AI_2", (30, -96), 0, "Tank_A", False, 0, {"waypointPack": "Waypoints_Friend_2"}),
    ("Client_AI_1", (-40, 98), 180, "Tank_Heavy", False, 1, {"waypointPack": "Waypoints_Enemy_1"}),
    ("Client_AI_2", (40, 98), 180, "Tank_A", False, 1, {"waypointPack": "Waypoints_Enemy_3"}),
]


def tank_list(ids):
    """The battle's tank list, networked: it reads the spawners' synchronised scores."""
    canvas = b.tank_list()
    for i, c in enumerate(canvas["components"]):
        if c["type"] == "Tank_List_CS":
            c["type"] = "Versus_Tank_List_CS"
            canvas["components"].insert(i, ids.identity())
            break
    return canvas


def screens(ids):
    # The battle's marker, reticle, countdown, message and kill-counter canvases and its fade, with
    # the networked list; its pause and result screens belong to the single-player battle alone.
    battle = {c["name"]: c for c in b.canvases()}
    return [battle["Canvas_Images"], battle["Canvas_Texts"], tank_list(ids), battle["Canvas_Fade"]]


# Pictures a machine's own tank shows when it needs them; a machine without a tank of its own (a
# late joiner, a dedicated host) shows none of them.
OWN_TANK_PICTURES = ("Marker", "Reticle", "Loading", "Timer", "Warning")


def player_screens(ids):
    canvases = screens(ids)
    for picture in canvases[0]["children"]:
        if picture["name"] in OWN_TANK_PICTURES:
            for c in picture["components"]:
                if c["type"] == "Image":
                    c["enabled"] = False
    return canvases


def spectator_camera():
    # Over the host's base, looking across the whole field to the client base.
    # Tagged as the main camera so markers and damage texts follow this view while it shows.
    return b.obj("Spectator_Camera", (0, 90, -190), (25, 0, 0), tag="MainCamera",
                 components=[{"type": "Camera", "farClipPlane": 600}, {"type": "Spectator_Camera_CS"}])


def touch_controls():
    doc = b.touch_controls()
    doc["name"] = "Versus_Touch_Controls"
    root = doc["object"]
    root["children"] = [c for c in root["children"] if c["name"] not in ("Pause", "Reset")]
    return doc


TEMPLATES = {"Versus_Player": "../templates/versus/player.json",
             "Versus_Touch_Controls": "../templates/versus/touch_controls.json"}


def scene():
    ids = SceneIds()
    return {"scene": "versus", "templates": TEMPLATES,
            "objects": [network(SPAWNABLE), controller(ids, 3), b.click_sound(), b.light(), b.terrain(), b.obstacles(),
                        props(ids, b.CRATES), b.waypoint_packs(), start_position(ids, SLOTS), spectator_camera()]
            + player_screens(ids)}


# The duel: the same parts on the battle's field with six slots and a goal of one point.
# The first client's tank reloads in 0.3 s and has the second client's, with 100 points of
# durability, in its line of fire on the level ground of the client base; the AI tanks drive
# but hold their fire. So a test that holds the first client's trigger sees its firing
# effects on every machine at any moment, and a tank destroyed by damage ends the battle.
DUEL_SLOTS = [
    ("Host_Player", (0, -100), 0, "Tank_A", True, 0, {}),
    ("Client_Player_1", (0, 112), 180, "Tank_A", True, 1, {"reloadTime": 0.3}),
    ("Client_Player_2", (0, 100), 180, "Tank_A", True, 1, {"durability": 100}),
    ("Client_Player_3", (-20, 100), 180, "Tank_A", True, 1, {}),
    ("Host_AI_1", (-60, -90), 0, "Tank_A", False, 0, {"waypointPack": "Waypoints_Friend_1", "noAttack": True}),
    ("Client_AI_1", (60, 90), 180, "Tank_A", False, 1, {"waypointPack": "Waypoints_Enemy_3", "noAttack": True}),
]


def duel_scene():
    ids = SceneIds()
    return {"scene": "versus_duel", "templates": TEMPLATES,
            "objects": [network(SPAWNABLE), controller(ids, 1), b.light(), b.terrain(), b.obstacles()]
            + [props(ids, [(6, 0)]), b.waypoint_packs(), start_position(ids, DUEL_SLOTS, interval=4), spectator_camera()]
            + player_screens(ids)}


def crowd_scene():
    # The slots of bench/battle_10v10.json, networked: twenty tanks, of which the first three of
    # the client team are the player slots of the three clients a dedicated host serves (their
    # tanks stand still). No touch controls, as in the single-player one.
    ids = SceneIds()
    slots, clients = [], 0
    for name, at, yaw, template, _player, team, values in b.crowd_spawners(10):
        player = team == 1 and clients < 3
        clients += player
        slots.append((name, at, yaw, template.replace("AI_", ""), player, team, values))
    game = controller(ids, 100000)
    del game["components"][1]["touchControlsPrefab"]
    return {"scene": "versus_10v10", "templates": {"Versus_Player": "../content/templates/versus/player.json"},
            "objects": [network(SPAWNABLE), game, b.obj("Bench_Trail", components=[{"type": "NetBenchTrail", "objectName": "MainBody"}]),
                        b.light(), b.terrain(), b.obstacles(), props(ids, b.CRATES),
                        b.waypoint_packs(), start_position(ids, slots)] + screens(ids)}


if __name__ == "__main__":
    repo = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
    b.write(os.path.join(repo, "content", "scenes", "versus.json"), scene())
    b.write(os.path.join(repo, "content", "templates", "versus", "touch_controls.json"), touch_controls(), indent=1)
    b.write(os.path.join(repo, "content", "scenes", "versus_duel.json"), duel_scene())
    b.write(os.path.join(repo, "bench", "versus_10v10.json"), crowd_scene())
