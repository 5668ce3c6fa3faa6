#!/usr/bin/env python3
"""Writes the templates of the battle's lose side (1080x1920 layout): UILoseScreen.json (the panel
with the skull, the battle's gold, the rewarded-gold and fast-restart buttons, and the restart
button below it), UIRestartScreen.json (the battle's restart popup) and Popup_RateUs.json (five
stars, rate and close). Run from anywhere."""
import json
import os

from ui_template_parts import colour, rect

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1.0}
# An https placeholder until the game has its store page.
STORE_URL = "https://store.example.com/apps/bowfolk"


def image(name, pos, size, tint, sprite=None, anchor=(0.5, 0.5)):
    fields = {"color": tint, "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    return {"name": name, "components": [rect(anchor, anchor, pos, size), {"type": "Image", "fields": fields}]}


def text(name, value, size, tint, amin=(0, 0), amax=(1, 1), pos=(0, 0), box=(0, 0), align="MiddleCenter"):
    return {"name": name, "components": [
        rect(amin, amax, pos, box),
        {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                    "raycastTarget": False, "color": tint}}]}


def button(name, path, pos, size, tint, children, anchor=(0.5, 0.5), sprite="button", bounce=True):
    components = [rect(anchor, anchor, pos, size),
                  {"type": "Image", "fields": {"color": tint, "sprite": sprite}},
                  {"type": "Button", "fields": {"targetGraphic": path}}]
    if bounce:
        components.append({"type": "UIButtonBounce", "fields": {"button": path, "rectTransform": path}})
    return {"name": name, "components": components, "children": children}


def shade():
    return {"name": "Background", "components": [
        rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": colour(0, 0, 0, 0.7)}}]}


def write(document):
    with open(os.path.join(HERE, document["name"] + ".json"), "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


def lose_screen():
    panel = "LosePanel"
    ad = panel + "/AdRewardButton"
    fast = panel + "/FastRestartButton"
    children = [
        text("Title", "Defeat", 96, colour(0.35, 0.1, 0.08), (0, 1), (1, 1), (0, -90), (-80, 130)),
        image("Skull", (0, 250), (260, 260), WHITE, "skull"),
        {"name": "Coins", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 40), (460, 120))],
         "children": [image("Icon", (-170, 0), (110, 110), WHITE, "icon_gold"),
                      text("Count", "0", 80, colour(0.45, 0.28, 0.02), (0, 0), (1, 1), (60, 0), (-120, 0))]},
        button("AdRewardButton", ad, (0, -150), (600, 160), colour(0.13, 0.45, 0.18), [
            image("Icon", (-220, 0), (96, 96), WHITE, "icon_ad"),
            text("Label", "+100", 64, WHITE, (0, 0), (1, 1), (60, 0), (-160, 0)),
        ]),
        button("FastRestartButton", fast, (0, -350), (600, 160), colour(0.72, 0.3, 0.06), [
            text("Label", "Fast restart", 60, WHITE),
        ]),
    ]
    return {"name": "UILoseScreen", "components": [
        rect((0, 0), (1, 1)),
        {"type": "UILoseScreen", "fields": {
            "nodes": ["Gold", "Gem"], "losePanel": panel, "adGroup": ad, "adButton": ad,
            "adRewardText": ad + "/Label", "restartButton": "RestartButton", "fastRestartButton": fast}}],
        "children": [
            shade(),
            {"name": panel, "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 1060)),
                {"type": "Image", "fields": {"color": WHITE, "sprite": "panel"}},
                {"type": "CanvasGroup", "fields": {}},
                {"type": "UILosePanel", "fields": {
                    "offsetY": 300, "appearanceTime": 0.5, "scaleTime": 0.3, "coinTime": 0.3,
                    "coinsCount": panel + "/Coins/Count", "skull": panel + "/Skull", "coins": panel + "/Coins",
                    "buttonContinue": ad, "fastContinue": fast}}],
             "children": children},
            button("RestartButton", "RestartButton", (0, 190), (520, 150), colour(0.72, 0.18, 0.13), [
                text("Label", "Restart", 64, WHITE)], anchor=(0.5, 0)),
        ]}


def restart_screen():
    children = [
        text("Title", "Restart the battle?", 68, colour(0.15, 0.15, 0.2), (0, 1), (1, 1), (0, -110), (-80, 140)),
        button("FastRestartButton", "Panel/FastRestartButton", (0, 40), (560, 140), colour(0.72, 0.3, 0.06), [
            text("Label", "Restart", 56, WHITE)]),
        button("ExitButton", "Panel/ExitButton", (0, -130), (560, 140), colour(0.2, 0.3, 0.55), [
            text("Label", "Exit to menu", 52, WHITE)]),
        button("CloseButton", "Panel/CloseButton", (0, -280), (400, 90), colour(0, 0, 0, 0), [
            text("Label", "Play on", 44, colour(0.35, 0.35, 0.45))], bounce=False),
    ]
    return {"name": "UIRestartScreen", "components": [
        rect((0, 0), (1, 1)),
        {"type": "UIRestartScreen", "fields": {
            "panel": "Panel", "closeButton": "Panel/CloseButton", "restartButton": "Panel/ExitButton",
            "fastRestartButton": "Panel/FastRestartButton"}}],
        "children": [
            shade(),
            {"name": "Panel", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 760)),
                {"type": "Image", "fields": {"color": WHITE, "sprite": "panel"}}],
             "children": children}]}


def rate_us_popup():
    stars = []
    for i in range(5):
        path = f"Panel/Stars/Star{i + 1}"
        stars.append({"name": f"Star{i + 1}", "components": [
            rect((0.5, 0.5), (0.5, 0.5), ((i - 2) * 150, 0), (130, 130)),
            {"type": "Image", "fields": {"color": colour(0.45, 0.45, 0.5), "sprite": "star"}},
            {"type": "Button", "fields": {"targetGraphic": path}}]})
    children = [
        text("Title", "Enjoying the battles?", 68, colour(0.15, 0.15, 0.2), (0, 1), (1, 1), (0, -110), (-80, 140)),
        text("Message", "Tell us how you like the game.", 40, colour(0.2, 0.2, 0.28), (0, 0.5), (1, 0.5),
             (0, 170), (-100, 80)),
        {"name": "Stars", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 30), (760, 140))], "children": stars},
        button("RateButton", "Panel/RateButton", (0, -150), (500, 130), colour(0.13, 0.45, 0.18), [
            text("Label", "Rate", 52, WHITE)]),
        button("CloseButton", "Panel/CloseButton", (0, -290), (400, 90), colour(0, 0, 0, 0), [
            text("Label", "Not now", 44, colour(0.35, 0.35, 0.45))], bounce=False),
    ]
    return {"name": "Popup_RateUs", "components": [
        rect((0, 0), (1, 1)),
        {"type": "UIRateUsPopup", "fields": {
            "storeURL": STORE_URL,
            "starButtons": [f"Panel/Stars/Star{i + 1}" for i in range(5)],
            "starActiveColor": colour(0.98, 0.75, 0.1), "startInactiveColor": colour(0.45, 0.45, 0.5),
            "rateButton": "Panel/RateButton", "closeButton": "Panel/CloseButton"}}],
        "children": [
            shade(),
            {"name": "Panel", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 800)),
                {"type": "Image", "fields": {"color": WHITE, "sprite": "panel"}}],
             "children": children}]}


write(lose_screen())
write(restart_screen())
write(rate_us_popup())
