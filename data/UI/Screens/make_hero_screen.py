#!/usr/bin/env python3
"""Writes the tavern (UIHeroScreen.json, 1080x1920 layout), its castle point marker
(HeroSlotMarker.json) and its level-up effect (HeroLevelUp.json). The tavern leaves the upper
screen to the castle and its heroes; the cards sit in a row in a frame at the bottom that slides
up over the tab bar and rests 15 % of its height below where it is laid out here. Run from
anywhere."""
import json
import os

from ui_template_parts import colour, rect

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}

FRAME_HEIGHT = 900
# Laid out with its bottom at 285: at rest (15 % lower) the bottom is at 150, behind the tab bar.
FRAME_CENTRE_Y = 285 + FRAME_HEIGHT // 2
# The cards' band inside the frame: clear of the part that rests behind the tab bar.
VIEW_BOTTOM = 190
VIEW_TOP = 10
CARD = (500, 680)


def fill():
    return rect((0, 0), (1, 1))


def image(tint, sprite=None, raycast=False):
    fields = {"color": tint, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def text(name, value, size, tint, box, pos=(0, 0), anchor=(0.5, 0.5)):
    return {"name": name, "components": [rect(anchor, anchor, pos, box), {"type": "Text", "fields": {
        "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False, "color": tint}}]}


def tavern():
    screen = {
        "type": "UIHeroScreen",
        "fields": {
            "nodes": ["Gold", "Gem", "MainPanel"],
            "closeButton": "BackButton",
            "panelTransform": "Frame/Cards/Content",
            "buttonPrefab": "UI/Screens/HeroCard",
            "freeSlotPrefab": "UI/Screens/HeroSlotMarker",
            "frame": "Frame",
            "slotScaleTime": 0.2,
            "openScreenTime": 1,
            "cameraOpenTime": 0.5,
            "closeScreenTime": 0.4,
            "cameraCloseTime": 0.4,
            "cameraHeight": -40,
            "frameYOffset": 0.85,
            "levelUpPrefab": "UI/Screens/HeroLevelUp",
            "levelUpPos": {"x": 0, "y": 110, "z": 0},
            "scrollRect": "Frame/Cards",
            "uiLetterings": "Letterings",
            "notAvailableSFX": "Sounds/Data/ButtonClick",
            "failTaptics": "Settings/Taptic/Heavy",
            "reason": "No free place on the castle",
        },
    }
    title = {"name": "Title", "components": [
        rect((0.5, 1), (0.5, 1), (0, -200), (520, 110)), image(colour(0.12, 0.08, 0.05, 0.8), "pill")],
        "children": [text("Label", "Tavern", 80, WHITE, (520, 110))]}
    back = {"name": "BackButton", "components": [
        rect((0, 1), (0, 1), (140, -200), (200, 100)), image(colour(0.4, 0.4, 0.45), "button", True),
        {"type": "Button", "fields": {"targetGraphic": "BackButton"}}],
        "children": [text("Label", "Back", 44, WHITE, (200, 100))]}
    content = {"name": "Content", "components": [
        rect((0, 0.5), (0, 0.5), (0, 0), (0, CARD[1]), pivot=(0, 0.5)),
        {"type": "HorizontalLayoutGroup", "fields": {
            "padding": {"left": 20, "right": 20, "top": 0, "bottom": 0},
            "spacing": 20, "childControlWidth": False, "childControlHeight": False,
            "childForceExpandWidth": False, "childForceExpandHeight": False, "childAlignment": "MiddleLeft"}},
        {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize"}}]}
    cards = {"name": "Cards", "components": [
        rect((0, 0), (1, 1), (0, (VIEW_BOTTOM - VIEW_TOP) / 2), (0, -(VIEW_BOTTOM + VIEW_TOP))),
        {"type": "RectMask2D", "fields": {}},
        {"type": "ScrollRect", "fields": {
            "content": "Frame/Cards/Content", "viewport": "Frame/Cards", "horizontal": True, "vertical": False}}],
        "children": [content]}
    frame = {"name": "Frame", "components": [
        rect((0.5, 0), (0.5, 0), (0, FRAME_CENTRE_Y), (1080, FRAME_HEIGHT)),
        image(colour(0.16, 0.1, 0.07, 0.94), "button", True)],
        "children": [
            {"name": "Trim", "components": [rect((0, 1), (1, 1), (0, -4), (0, 8)),
                                            image(colour(0.68, 0.45, 0.2))]},
            cards]}
    letterings = {"name": "Letterings", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 420), (1040, 200)),
        {"type": "UILetterings", "fields": {"letteringPrefab": "UI/Menu/LetteringUpgrade"}}]}
    return {"name": "UIHeroScreen", "components": [fill(), screen],
            "children": [title, back, frame, letterings]}


def slot_marker():
    # Drawn at half scale: a card's stand-down brings a freed point's marker back to half size.
    return {"name": "HeroSlotMarker", "transform": {"scale": {"x": 0.5, "y": 0.5, "z": 0.5}}, "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)), image(colour(0.3, 0.9, 0.4, 0.85), "button")],
        # The label stands over the scene: it carries its own backing.
        "children": [{"name": "Backing", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, -120), (300, 76)), image(colour(0.1, 0.08, 0.06, 0.85), "pill")],
            "children": [text("Label", "Free point", 44, WHITE, (300, 76))]}]}


def level_up():
    return {"name": "HeroLevelUp", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (360, 96)), image(colour(0.95, 0.7, 0.1, 0.95), "pill")],
        "children": [text("Label", "LEVEL UP!", 52, colour(0.2, 0.1, 0.02), (360, 96))]}


def write(name, document):
    with open(os.path.join(HERE, name), "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


write("UIHeroScreen.json", tavern())
write("HeroSlotMarker.json", slot_marker())
write("HeroLevelUp.json", level_up())
