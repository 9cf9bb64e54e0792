#!/usr/bin/env python3
"""Writes content/scenes/battle.json: the hilly battlefield, its obstacles and
props, the spawners with their waypoint packs, the controller and the screens;
content/templates/battle/touch_controls.json, the on-screen controls; and
bench/battle_10v10.json, the same field with ten AI tanks a side that fight
on without a mission end, for the speed run.
Run after changing the layout: python3 content/templates/battle/make_battle_scene.py"""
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
    rocks = [obj("Rock_%02d" % i, ground(x, z, h / 2 - 0.5), (0, yaw, 0), scale=[sx, h, sz],
                 components=[{"type": "BoxCollider"}, {"type": "MeshFilter", "mesh": {"mesh": "Unit_Box"}},
                             {"type": "MeshRenderer", "material": {"material": "Rock"}}])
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


# A battle of some four minutes: each side has lost a tank about every twenty seconds by then.
KILL_GOAL = 15


def scoring_zone():
    # Behind the enemy base: a friendly tank that gets here scores a third of the goal, worth
    # the raid past the enemy's guns but no shortcut past the fight.
    return obj("Scoring_Zone", ground(-100, 112, 2), components=[
        {"type": "BoxCollider", "size": [14, 6, 10], "isTrigger": True},
        {"type": "MeshRenderer"},
        {"type": "Event_Collider_CS", "relationship": 0, "bonusKillCount": KILL_GOAL // 3}])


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
    # The player's tank outguns its AI friends, so the side with a player at the controls wins
    # and the one without loses to the heavier enemy side.
    ("Player_Spawner", (0, -100), 0, "Tank_A", True, 0, {"durability": 400, "attackForce": 150, "reloadTime": 2.5}),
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


def crowd_spawners(per_side):
    """Ten AI slots a side in two lines, the designs and packs taken in turn."""
    designs = [("AI_Tank_A", {}), ("AI_Tank_Light", {"durability": 220, "maxSpeed": 9, "attackForce": 80}),
               ("AI_Tank_Heavy", {"durability": 420, "maxSpeed": 5.5, "attackForce": 130, "reloadTime": 5})]
    friend_packs = [n for n in PACKS if n.startswith("Waypoints_Friend")]
    enemy_packs = [n for n in PACKS if n.startswith("Waypoints_Enemy")]
    slots = []
    for team, z, yaw, packs, label in [(0, -100, 0, friend_packs, "Friend"), (1, 100, 180, enemy_packs, "Enemy")]:
        for i in range(per_side):
            x = -72 + i * 144 / (per_side - 1)
            template, values = designs[i % len(designs)]
            values = dict(values, waypointPack=packs[i % len(packs)])
            slots.append(("%s_Spawner_%d" % (label, i + 1), (x, z - 6 * (i % 2) if team == 0 else z + 6 * (i % 2)),
                          yaw, template, False, team, values))
    return slots


def spawners(slots=None):
    children = []
    for name, (x, z), yaw, template, player, team, values in (slots or SPAWNERS):
        c = {"type": "Spawner_CS", "tankPrefab": {"template": template}, "isPlayer": player,
             "relationship": team, "durability": 300, "interval": 10}
        for k, v in values.items():
            c[k] = ref("/Waypoint_Packs/" + v) if k == "waypointPack" else v
        children.append(obj(name, ground(x, z, 1.2), (0, yaw, 0), components=[c]))
    return obj("Spawners", children=children)


def text(name, position, size, value="", font=24, alignment=4, anchor=(0.5, 0.5), raycast=True):
    label = {"type": "Text", "text": value, "fontSize": font, "alignment": alignment}
    if not raycast:
        label["raycastTarget"] = False
    return obj(name, position, components=[rect(size, anchor), label])


def rect(size, anchor=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "sizeDelta": list(size)}


def image(name, position, size, fill=False, color=(1, 1, 1, 1), sprite=None, anchor=(0.5, 0.5), anchor_max=None,
          raycast=True, bar=False):
    picture = {"type": "Image", "color": list(color)}
    if not raycast:
        picture["raycastTarget"] = False
    if sprite:
        picture["sprite"] = sprite
    if fill:
        # A dial: filled all round, clockwise from the top.
        picture.update({"imageType": 3, "fillMethod": 4, "fillOrigin": 2, "fillAmount": 0})
    if bar:
        # Drawn filled from the left by its share, so an empty bar shows nothing.
        picture.update({"imageType": 3, "fillMethod": 0, "fillAmount": 0})
    return obj(name, position, components=[rect(size, anchor, anchor_max), picture])


# Screens are laid out for the 1280 x 720 reference and keep their height (the battle caps it at
# 720 pixels anyway); the width runs from 960 (4:3) to 1680 (21:9), so whatever sits near an edge
# is anchored to it and keeps its distance from it.
def at(anchor, offset):
    """Screen position on the reference screen of a point offset from an anchor of the screen."""
    return (anchor[0] * 1280 + offset[0], anchor[1] * 720 + offset[1], 0)


FULL = dict(anchor=(0, 0), anchor_max=(1, 1))  # stretched over the whole screen
BOTTOM_LEFT, BOTTOM_RIGHT, TOP_LEFT, TOP, TOP_RIGHT = (0, 0), (1, 0), (0, 1), (0.5, 1), (1, 1)
FIRE_AT = (-120, 110)  # from the bottom-right corner
DIAL = 176  # the reload dial rings FIRE (150 across) just outside it, so the button's fill never dims it


# Interface elements are laid out above in screen pixels from the bottom-left; in
# the file each is placed relative to its parent, and a screen canvas sits at the
# centre of the 1280 x 720 reference screen.
SCREEN_CENTRE = (640, 360, 0)


def localize(node, parent_at):
    at = node["position"]
    node["position"] = [round(a - b, 3) for a, b in zip(at, parent_at)]
    for child in node["children"]:
        localize(child, at)
    return node


def canvas(name, children, order=0, extra=()):
    return obj(name, components=[{"type": "Canvas", "sortingOrder": order},
                                 {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720],
                                  "matchWidthOrHeight": 1},
                                 rect((1280, 720))] + list(extra),
               children=[localize(child, SCREEN_CENTRE) for child in children])


RESPAWNING_AT, RESPAWNING_SIZE = (185, -190), (320, 70)  # from the top-left corner, over the drive pad


def canvases():
    images = canvas("Canvas_Images", [
        image("Marker", (640, 360, 0), (40, 40)),
        image("Reticle", (640, 360, 0), (64, 64)),
        image("Loading", at(BOTTOM_RIGHT, FIRE_AT), (DIAL, DIAL), color=(1, 1, 1, 0.35), sprite="Loading_Ring",
              anchor=BOTTOM_RIGHT),
        image("Timer", at(BOTTOM_RIGHT, FIRE_AT), (DIAL, DIAL), fill=True, color=(1, 0.85, 0.3, 1),
              sprite="Timer_Ring", anchor=BOTTOM_RIGHT),
        image("Warning", (640, 360, 0), (0, 0), color=(1, 0, 0, 0.2), **FULL),
        # Above the large message ("Lost 1 pt" shows as the countdown starts), under the top row
        # of controls and left of the tank list even at 4:3, which may be open while it counts.
        obj("Respawning", at(TOP_LEFT, RESPAWNING_AT), components=[
            rect(RESPAWNING_SIZE, TOP_LEFT), {"type": "Image", "color": [1, 1, 1, 1], "sprite": "Respawning_Panel"}],
            children=[text("Respawning_Seconds", at(TOP_LEFT, RESPAWNING_AT), (RESPAWNING_SIZE[0] - 20, 60),
                           font=32, raycast=False)]),
    ])
    # The message slides in from the left, rests in the middle, and leaves to the right; it keeps to
    # the lane between the tank list's tables, so resting it covers no row of the list.
    motion = {"mode": "smooth", "keys": [[0, 0], [0.25, 0.5], [0.75, 0.5], [1, 1]]}
    texts = canvas("Canvas_Texts", [
        obj("Large_Text", (640, MESSAGE_Y, 0), components=[
            rect((900, MESSAGE_HEIGHT)), {"type": "Text", "text": "", "fontSize": 64, "alignment": 4},
            {"type": "Shadow"}, {"type": "Outline"},
            {"type": "Message_Motion_CS", "motionCurve": motion}]),
        obj("Kill_Counter", (640, 680, 0), components=[
            rect((520, 60), TOP),
            {"type": "KillCounter_CS", "barFriend": ref("/Canvas_Texts/Kill_Counter/Bar_Friend", "Image"), "barEnemy": ref("/Canvas_Texts/Kill_Counter/Bar_Enemy", "Image"),
             "textGoal": ref("/Canvas_Texts/Kill_Counter/Text_Goal", "Text"), "textFriend": ref("/Canvas_Texts/Kill_Counter/Text_Friend", "Text"),
             "textEnemy": ref("/Canvas_Texts/Kill_Counter/Text_Enemy", "Text")}],
            children=[image("Bar_Friend", (480, 680, 0), (200, 18), bar=True, color=(0.2, 0.4, 1, 1)),
                      image("Bar_Enemy", (800, 680, 0), (200, 18), bar=True, color=(1, 0.25, 0.2, 1)),
                      text("Text_Goal", (640, 680, 0), (80, 40), font=28),
                      text("Text_Friend", (360, 680, 0), (60, 40)),
                      text("Text_Enemy", (920, 680, 0), (60, 40))]),
    ], order=2)  # over the tank list: "Mission Clear" rests in the middle while the list shows
    # The pause screen keeps to the middle, clear of the drive pad and the fire controls of a 4:3 screen.
    sliders = []
    for name, label, y, message in [("Master_Slider", "Master", 470, "masterVolume"), ("SE_Slider", "Effects", 390, "seVolume"),
                                    ("BGM_Slider", "Music", 310, "bgmVolume")]:
        sliders.append(text(name.replace("Slider", "Label"), (640, y + 32, 0), (240, 30), label, font=22, raycast=False))
        sliders.append(obj(name, (640, y, 0), components=[
            rect((240, 30)),
            {"type": "Slider", "minValue": -40, "maxValue": 0, "value": 0,
             "onValueChanged": [{"target": ref("/Pause_Canvas"), "message": message}]}]))


    pause = canvas("Pause_Canvas", [
        # Dims the battle; the touch controls beneath still take their fingers (PAUSE resumes too).
        image("Pause_Backdrop", (640, 360, 0), (0, 0), color=(0, 0, 0, 0.6), raycast=False, **FULL),
        text("Pause_Text", (640, 580, 0), (600, 80), "Paused", font=56, raycast=False),
        button("Resume_Button", (640, 230, 0), "Resume", {"target": ref("/Game_Controller"), "message": "Pause"}),
        button("Menu_Button", (640, 160, 0), "Menu", {"target": ref("/Pause_Canvas/Menu_Button"), "message": "Button_Push"},
               [{"type": "Scene_Open_CS", "sceneName": "menu", "fadeTime": 1}]),
    ] + sliders, order=5, extra=[
        {"type": "Option_Manager_CS", "masterVolumeSlider": ref("/Pause_Canvas/Master_Slider", "Slider"),
         "seVolumeSlider": ref("/Pause_Canvas/SE_Slider", "Slider"), "bgmVolumeSlider": ref("/Pause_Canvas/BGM_Slider", "Slider")}])
    return [images, texts, pause, tank_list(), result_screen(), fade()]


def button(name, position, label, on_click, extra=(), anchor=(0.5, 0.5)):
    return obj(name, position, components=[
        rect((240, 56), anchor), {"type": "Image", "color": [0.2, 0.2, 0.2, 0.9]},
        {"type": "Button", "onClick": [on_click]}] + list(extra),
        children=[text(name.replace("Button", "Label"), position, (220, 50), label, font=28, raycast=False)])


def result_screen():
    # At the mission's end only the Results button shows, in the gap between the drive pad and AIM of
    # a 4:3 screen, below the tank list; the result itself keeps to the pause screen's middle column.
    panel = obj("Result_Panel", (640, 360, 0), components=[rect((0, 0), FULL["anchor"], FULL["anchor_max"])], children=[
        image("Result_Backdrop", (640, 360, 0), (0, 0), color=(0, 0, 0, 0.9), raycast=False, **FULL),
        obj("Result_Text", (640, 570, 0), components=[
            rect((700, 90)), {"type": "Text", "text": "", "fontSize": 60, "alignment": 4, "raycastTarget": False},
            {"type": "Outline"}]),
        text("Kills_Text", (640, 470, 0), (420, 44), font=32, raycast=False),
        text("Hits_Text", (640, 420, 0), (420, 44), font=32, raycast=False),
        text("Damage_Text", (640, 370, 0), (420, 44), font=32, raycast=False),
        button("Retry_Button", (640, 230, 0), "Retry", {"target": ref("/Game_Controller"), "message": "Restart_Scene"}),
        button("Menu_Button", (640, 160, 0), "Menu", {"target": ref("/Result_Canvas/Result_Panel/Menu_Button"),
                                                      "message": "Button_Push"},
               [{"type": "Scene_Open_CS", "sceneName": "menu", "fadeTime": 1}, {"type": "ButtonShortcut", "key": "M"}]),
    ])
    skip = button("Results_Button", at((0.5, 0), (0, 60)), "Results", {"target": ref("/Result_Canvas"), "message": "Show_Result"},
                  [{"type": "ButtonShortcut", "key": "N"}], anchor=(0.5, 0))
    component = {"type": "Result_Screen_CS", "thisCanvas": ref("/Result_Canvas", "Canvas"),
                 "resultsButton": ref("/Result_Canvas/Results_Button"), "resultPanel": ref("/Result_Canvas/Result_Panel")}
    for field, name in [("resultText", "Result_Text"), ("killsText", "Kills_Text"), ("hitsText", "Hits_Text"),
                        ("damageText", "Damage_Text")]:
        component[field] = ref("/Result_Canvas/Result_Panel/" + name, "Text")
    # Over the tank list and the pause screen: Retry and Menu take their fingers first.
    return canvas("Result_Canvas", [skip, panel], order=6, extra=[component])


# The list keeps to the gap between the drive pad and the fire controls, which is only 410 wide
# on a 4:3 screen: centred in that gap on every shape, it never lies over a touch control.
# From the top: the friends' header and room for four friends, the lane of the large message
# (at the mission's end "Mission Clear" rests there while the list shows), the enemies' header
# and room for six enemies above FIRE and AIM (y 195).
LIST_X = 640 + 80  # midway between the pad's right edge (355) and FIRE's left edge (width - 195)
LIST_WIDTH = 390
ROW = 26  # row pitch: the cells' height, by which the copied rows move down
LIST_TOP = 558  # the friends' header
FRIEND_ROOM = 4
MESSAGE_HEIGHT = 64  # one line of the message's 64-pixel letters
MESSAGE_Y = LIST_TOP - ROW / 2 - FRIEND_ROOM * ROW - MESSAGE_HEIGHT / 2
ENEMY_HEADER = MESSAGE_Y - MESSAGE_HEIGHT / 2 - ROW / 2
# column, width; the names read from the left edge, the figures centred in their columns
COLUMNS = [("Name", 135), ("Cost", 40), ("AP", 40), ("HP", 80), ("Kills", 45), ("Killed", 50)]


LIST_BACKING = LIST_WIDTH + 12  # the backing reaches a little past the outer columns' text


def backing():
    return {"type": "Image", "color": [0.04, 0.06, 0.1, 0.5], "raycastTarget": False}


def column_cells():
    left = LIST_X - LIST_WIDTH / 2
    for col, width in COLUMNS:
        yield col, left + width / 2, width, 3 if col == "Name" else 4
        left += width


# The list takes no fingers: a tap on an enemy or a camera drag that lands on a row reaches the
# open screen of the touch controls. The rows' content rectangle,
# which grows downwards by a row for every row copied, carries the dim backing that keeps the
# figures readable over a bright field.
def table(side, y):
    content = obj("Content", (LIST_X, y + ROW / 2, 0), components=[
        dict(rect((LIST_BACKING, ROW)), pivot=[0.5, 1]), backing()],
                  children=[text(side + "_" + col, (x, y, 0), (width, ROW), col, font=16, alignment=alignment,
                                 raycast=False)
                            for col, x, width, alignment in column_cells()])
    return obj(side + "_Viewport", (LIST_X, y, 0), components=[rect((LIST_WIDTH + 10, 6 * ROW))], children=[content])


# Column names over a table's rows, the side's name over its tank names; not a template, so never copied.
def table_header(side, title, y):
    names = [title] + [col for col, _ in COLUMNS[1:]]
    return obj(side + "_Header", (LIST_X, y, 0), components=[rect((LIST_BACKING, ROW)), backing()],
               children=[text(side + "_Header_" + col, (x, y, 0), (width, ROW), name, font=14, alignment=alignment,
                              raycast=False)
                         for (col, x, width, alignment), name in zip(column_cells(), names)])


def tank_list():
    cells = {}
    for side, key in [("Friend", "friend"), ("Enemy", "enemy")]:
        for col, _ in COLUMNS:
            cells[key + col + "Text"] = ref("/Tank_List/%s_Viewport/Content/%s_%s" % (side, side, col), "Text")
    component = {"type": "Tank_List_CS", "thisCanvas": ref("/Tank_List", "Canvas"),
                 "viewports": [ref("/Tank_List/Friend_Viewport", "RectTransform"), ref("/Tank_List/Enemy_Viewport", "RectTransform")]}
    component.update(cells)
    return canvas("Tank_List", [table_header("Friend", "Friends", LIST_TOP), table("Friend", LIST_TOP - ROW),
                                table_header("Enemy", "Enemies", ENEMY_HEADER), table("Enemy", ENEMY_HEADER - ROW)],
                  order=1, extra=[component])


def fade():
    return canvas("Canvas_Fade", [image("Fade_Image", (640, 360, 0), (0, 0), color=(0, 0, 0, 1), **FULL)], order=20,
                  extra=[{"type": "Fade_Control_CS", "fadeImage": ref("/Canvas_Fade/Fade_Image", "Image")}])


# name, virtual button, anchor, centre offset from the anchor, size, picture, label, label size
PAD = 105  # drive pad pitch: 100-unit squares with a gap, round an empty middle
PAD_AT = (200, 190)
CONTROLS = [
    ("Up", "Up", BOTTOM_LEFT, (PAD_AT[0], PAD_AT[1] + PAD), (100, 100), "pad_panel", "\u25b2", 40),
    ("Down", "Down", BOTTOM_LEFT, (PAD_AT[0], PAD_AT[1] - PAD), (100, 100), "pad_panel", "\u25bc", 40),
    ("Left", "Left", BOTTOM_LEFT, (PAD_AT[0] - PAD, PAD_AT[1]), (100, 100), "pad_panel", "\u25c0", 40),
    ("Right", "Right", BOTTOM_LEFT, (PAD_AT[0] + PAD, PAD_AT[1]), (100, 100), "pad_panel", "\u25b6", 40),
    ("Fire_Press", "Fire_Press", BOTTOM_RIGHT, FIRE_AT, (150, 150), "fire_circle", "FIRE", 36),
    ("Aim_Press", "Aim_Press", BOTTOM_RIGHT, (-290, 95), (120, 120), "aim_ring", "AIM", 28),
    # Dragged, not tapped: the arrows say which way (up and down zooms, sideways turns the camera).
    ("Zoom_Press", "Zoom_Press", BOTTOM_RIGHT, (-120, 250), (90, 90), "zoom_ring", "\u25b2\nZOOM\n\u25bc", 17),
    ("Camera_Press", "Camera_Press", BOTTOM_RIGHT, (-120, 360), (90, 90), "cam_ring", "\u25c0 CAM \u25b6", 17),
    # Below the kill counter, which holds the middle of the top edge.
    ("Destruct", "Destruct", TOP_LEFT, (85, -110), (80, 60), "panel", "DESTRUCT", 13),
    ("List", "List", TOP_LEFT, (185, -110), (80, 60), "panel", "LIST", 18),
    ("Pause", "Pause", TOP_LEFT, (285, -110), (80, 60), "panel", "PAUSE", 17),
    ("Reset", "Reset", TOP_LEFT, (385, -110), (80, 60), "panel", "RESET", 17),
    ("Lock_Left", "Lock_Left", TOP_RIGHT, (-300, -110), (90, 70), "panel", "LOCK \u25c0", 18),
    ("Lock_Off", "Lock_Off", TOP_RIGHT, (-195, -110), (90, 70), "panel", "OFF", 20),
    ("Lock_Right", "Lock_Right", TOP_RIGHT, (-90, -110), (90, 70), "panel", "LOCK \u25b6", 18),
]
PAD_BUTTONS = {"Up", "Down", "Left", "Right"}


def control(name, button, anchor, offset, size, sprite, label, font):
    colour = [1, 0.3, 0.3, 0.45] if button == "Fire_Press" else [1, 1, 1, 0.35]
    # The drive pad follows its finger from square to square; every other control stays with its finger.
    mode = 1 if button in PAD_BUTTONS else 0
    position = at(anchor, offset)
    return obj(name, position, components=[
        rect(size, anchor), {"type": "Image", "color": colour, "sprite": sprite},
        {"type": "VirtualButton", "buttonName": button, "mode": mode}],
        children=[text("Label", position, size, label, font=font, raycast=False)])


def touch_controls():
    # The open screen lies behind every control: a tap there locks on, a drag turns the camera.
    open_screen = obj("Target_Area_Press", (640, 360, 0), components=[
        rect((0, 0), (0, 0), (1, 1)), {"type": "Image", "color": [1, 1, 1, 0]},
        {"type": "VirtualButton", "buttonName": "Target_Area_Press", "mode": 2, "dragButtonName": "Camera_Press"}])
    # Above the counters and the tank list (which takes no fingers), below the pause screen, whose
    # buttons take their touches.
    root = canvas("Touch_Controls", [open_screen] + [control(*c) for c in CONTROLS], order=3)
    return {"name": "Touch_Controls", "object": root}


def controller(kill_goal, touch=True):
    game = {"type": "Game_Controller_CS", "requiredKillCount": kill_goal,
            "largeText": ref("/Canvas_Texts/Large_Text", "Text"),
            "pauseCanvas": ref("/Pause_Canvas", "Canvas"),
            "killCounterScript": ref("/Canvas_Texts/Kill_Counter", "KillCounter_CS"),
            "tankListScript": ref("/Tank_List", "Tank_List_CS"),
            "resultScreenScript": ref("/Result_Canvas", "Result_Screen_CS")}
    if touch:
        game["touchControlsPrefab"] = {"template": "Touch_Controls"}
    return obj("Game_Controller", components=[
        game,
        {"type": "AudioSource", "outputGroup": "BGM"},
        {"type": "Sound_Switches_CS"},
        {"type": "Audio_Manager_CS", "mainBGMAudioClip": {"clip": "Battle_BGM"},
         "victoryAudioClip": {"clip": "Victory_BGM"}, "defeatAudioClip": {"clip": "Defeat_BGM"}},
        {"type": "Nav_Bake_CS"},
        {"type": "Mobile_Difficulty_Manager_CS"},
    ])


def click_sound():
    return obj("Click_Sound", components=[
        {"type": "AudioSource", "outputGroup": "SE", "playOnAwake": False},
        {"type": "Click_Sound_CS", "clickSound": {"clip": "UI_Click"}},
    ])


def light():
    return obj("Sun", (0, 50, 0), (50, -30, 0), components=[{"type": "Light"}])


def scene():
    return {"scene": "battle",
            "templates": {"Touch_Controls": "../templates/battle/touch_controls.json"},
            "objects": [controller(KILL_GOAL), click_sound(), light(), terrain(), obstacles(), props(), scoring_zone(),
                        waypoint_packs(), spawners()] + canvases()}


def crowd_scene():
    # No scoring zone and a goal nobody reaches: the battle goes on for the whole run.
    return {"scene": "battle_10v10",
            "objects": [controller(kill_goal=100000, touch=False), light(), terrain(), obstacles(), props(),
                        waypoint_packs(), spawners(crowd_spawners(10))] + canvases()}


def write(path, doc, indent=None):
    with open(path, "w") as f:
        json.dump(doc, f, indent=indent, separators=None if indent else (",", ":"), ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    repo = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
    write(os.path.join(repo, "content", "scenes", "battle.json"), scene())
    write(os.path.join(repo, "content", "templates", "battle", "touch_controls.json"), touch_controls(), indent=1)
    write(os.path.join(repo, "bench", "battle_10v10.json"), crowd_scene())
