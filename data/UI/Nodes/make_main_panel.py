#!/usr/bin/env python3
"""Writes MainPanel.json, the tab bar under the between-battle screens (1080x1920 layout): shop,
heroes, battle, gods and skins tabs in a row that widens the selected tab, each with its lock and,
but for the battle tab, an attention badge driven by its requester. Run from anywhere."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1.0}
BAR = "Bar"
TAB_HEIGHT = 160
UNSELECTED_WIDTH = 180
SELECTED_WIDTH = 260

# (screen type, object name, caption, icon, access component, badge requester and its field)
TABS = [
    ("Shop", "ShopButton", "Shop", "feature_shop", "ShopScreenAccess", ("ShopCounterRequester", "shopButton")),
    ("Heroes", "HeroesButton", "Heroes", "feature_heroes", "HeroScreenAccess",
     ("HeroesCounterRequester", "menuButton")),
    ("Battle", "BattleButton", "Battle", "upgrade_army", "BattleScreenAccess", None),
    ("Gods", "GodsButton", "Gods", "feature_gods", "GodsScreenAccess", ("GodsCounterRequester", "menuButton")),
    ("Skins", "SkinsButton", "Skins", "feature_skins", "SkinsScreenAccess", ("SkinsCounterRequester", "menuButton")),
]


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def rect(amin, amax, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}}


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def fill():
    return rect((0, 0), (1, 1))


def text(name, value, size, tint, pos=(0, 0), box=(200, 60)):
    return {"name": name, "components": [centred(pos, box), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False, "color": tint}}]}


def tab(kind, name, caption, icon, access, badge):
    path = f"{BAR}/{name}"
    children = [
        # The selected tab's lighter backdrop, faded in by the tab itself.
        {"name": "SelectedBG", "components": [fill(), {"type": "Image", "fields": {
            "color": colour(0.68, 0.35, 0.02, 0.0), "sprite": "button", "raycastTarget": False}}]},
        {"name": "Icon", "components": [centred((0, 22), (84, 84)), {"type": "Image", "fields": {
            "color": WHITE, "sprite": icon, "raycastTarget": False}}]},
        text("Label", caption, 34, WHITE, pos=(0, -50), box=(200, 50)),
        {"name": "Lock", "active": False, "components": [fill(), {"type": "Image", "fields": {
            "color": colour(0.16, 0.15, 0.18), "raycastTarget": False}}],
         "children": [text("Text", "Lvl", 40, colour(0.97, 0.93, 0.84), box=(180, 160))]},
    ]
    if badge:
        requester, field = badge
        children.append({"name": "Badge", "components": [
            rect((1, 1), (1, 1), (-26, -26), (48, 48)),
            {"type": "Image", "fields": {"color": colour(0.78, 0.1, 0.08), "sprite": "pill", "raycastTarget": False}},
            {"type": "Counter"},
            {"type": requester, "fields": {field: path}},
            {"type": "CounterRequestersController", "fields": {"counter": f"{path}/Badge",
                                                                "requesters": [f"{path}/Badge"]}}],
            "children": [text("Mark", "!", 34, WHITE, box=(48, 48))]})
    return {"name": name, "components": [
        centred((0, 0), (UNSELECTED_WIDTH, TAB_HEIGHT)),
        {"type": "Image", "fields": {"color": colour(0.5, 0.27, 0.03), "sprite": "button"}},
        {"type": "Button", "fields": {"targetGraphic": path}},
        {"type": "LayoutElement", "fields": {"minWidth": UNSELECTED_WIDTH, "preferredWidth": UNSELECTED_WIDTH}},
        {"type": access},
        {"type": "UIMainPanelButton", "fields": {
            "button": path, "layoutElement": path, "outline": f"{path}/Icon", "info": f"{path}/Label",
            "selectedBG": f"{path}/SelectedBG", "lockState": f"{path}/Lock", "lockLabel": f"{path}/Lock/Text",
            "duration": 0.2, "selectedWidth": SELECTED_WIDTH, "selectedScale": 1.15,
            "unselectedWidth": UNSELECTED_WIDTH}}],
        "children": children}


def main_panel():
    return {"name": "MainPanel", "components": [
        rect((0, 0), (1, 0), (0, 110), (0, 180)),
        {"type": "UIMainPanel", "fields": {
            "id": "MainPanel", "root": BAR, "startScreen": "Battle",
            "screenButtons": [{"Type": kind, "Button": f"{BAR}/{name}", "Access": f"{BAR}/{name}"}
                              for kind, name, *_ in TABS]}}],
        "children": [{"name": BAR, "components": [
            fill(),
            {"type": "Image", "fields": {"color": colour(0.12, 0.1, 0.08, 0.85), "raycastTarget": False}},
            {"type": "HorizontalLayoutGroup", "fields": {
                "spacing": 16, "childAlignment": "MiddleCenter", "childControlWidth": True,
                "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}],
            "children": [tab(*t) for t in TABS]}]}


if __name__ == "__main__":
    with open(os.path.join(HERE, "MainPanel.json"), "w") as f:
        json.dump(main_panel(), f, indent=2)
        f.write("\n")
