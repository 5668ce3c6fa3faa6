#!/usr/bin/env python3
"""Writes the two-choice popups of the menu's popup chain (1080x1920 layout):
UINoAdsChoicePopup.json and OpenSlingshotGameScreen.json. Run from anywhere."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def rect(amin, amax, pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
        "anchoredPosition": {"x": pos[0], "y": pos[1]}, "sizeDelta": {"x": size[0], "y": size[1]}}}


def colour(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def text(name, value, size, pos, box, tint, anchor_y=0.5):
    return {"name": name, "components": [
        rect((0, anchor_y), (1, anchor_y), pos, box),
        {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                    "raycastTarget": False, "color": tint}}]}


def button(name, label, pos, size, tint, label_size, label_tint, path):
    return {"name": name, "components": [
        rect((0.5, 0.5), (0.5, 0.5), pos, size),
        {"type": "Image", "fields": {"color": tint, "sprite": "button"}},
        {"type": "Button", "fields": {"targetGraphic": path}},
        {"type": "UIButtonBounce", "fields": {"button": path, "rectTransform": path}}],
        "children": [{"name": "Label", "components": [
            rect((0, 0), (1, 1)),
            {"type": "Text", "fields": {"text": label, "fontSize": label_size, "alignment": "MiddleCenter",
                                        "raycastTarget": False, "color": label_tint}}]}]}


def popup(name, component, fields, title, message, icon, icon_tint, first, second):
    children = [text("Title", title, 72, (0, -110), (-80, 140), colour(0.15, 0.15, 0.2), anchor_y=1),
                {"name": "Icon", "components": [
                    rect((0.5, 0.5), (0.5, 0.5), (0, 110), (220, 220)),
                    {"type": "Image", "fields": {"color": icon_tint, "sprite": icon, "raycastTarget": False}}]},
                text("Message", message, 40, (0, -70), (-100, 120), colour(0.2, 0.2, 0.28)),
                button(first[0], first[1], (0, -220), (560, 140), first[2], 52, colour(1, 1, 1),
                       "Panel/" + first[0]),
                button(second[0], second[1], (0, -350), (440, 90), colour(0.85, 0.85, 0.9), 40,
                       colour(0.3, 0.3, 0.4), "Panel/" + second[0])]
    return {"name": name, "components": [
        rect((0, 0), (1, 1)),
        {"type": component, "fields": fields},
        {"type": "ScaleSequenceAnimation", "fields": {
            "showSteps": [{"target": "Panel", "delay": 0}], "hideTargets": ["Panel"], "scaleDuration": 0.3}}],
        "children": [
            {"name": "Background", "components": [
                rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": colour(0, 0, 0, 0.7)}}]},
            {"name": "Panel", "components": [
                rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 820)),
                {"type": "Image", "fields": {"color": colour(1, 1, 1), "sprite": "panel"}}],
             "children": children}]}


def write(document):
    with open(os.path.join(HERE, document["name"] + ".json"), "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


write(popup("UINoAdsChoicePopup", "UINoAdsChoicePopup",
            {"playWithAdsButton": "Panel/PlayWithAdsButton", "noAdsButton": "Panel/NoAdsButton"},
            "Play your way", "Keep playing with short ads, or remove them for good.",
            "icon_gem", colour(0.35, 0.75, 0.95),
            ("NoAdsButton", "Remove ads", colour(0.72, 0.3, 0.06)), ("PlayWithAdsButton", "Play with ads")))
write(popup("OpenSlingshotGameScreen", "OpenSlingshotGameScreen",
            {"enterButton": "Panel/EnterButton", "closeButton": "Panel/CloseButton"},
            "Slingshot challenge!", "Fling your hero as far as you can for prizes.",
            "feature_slingshot", colour(1, 1, 1),
            ("EnterButton", "Play", colour(0.13, 0.45, 0.18)), ("CloseButton", "Later")))
