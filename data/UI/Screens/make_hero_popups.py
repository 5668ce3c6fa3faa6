#!/usr/bin/env python3
"""Writes the hero purchase popups (Popup_Hero_<Hero>) and the hero sale popup (Popup_Hero_Sell).

Run from this folder: python3 make_hero_popups.py
"""
import json

WHITE = {"r": 1, "g": 1, "b": 1, "a": 1.0}
GOLD = {"r": 1, "g": 0.85, "b": 0.3, "a": 1.0}


def rect(x, y, w, h, amin=(0.5, 0.5), amax=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": {"x": amin[0], "y": amin[1]}, "anchorMax": {"x": amax[0], "y": amax[1]},
        "anchoredPosition": {"x": x, "y": y}, "sizeDelta": {"x": w, "y": h}}}


def full():
    return rect(0, 0, 0, 0, (0, 0), (1, 1))


def text(value, size, color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                       "raycastTarget": False, "color": color}}


def image(color, sprite=None, raycast=False):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    return {"type": "Image", "fields": fields}


def node(name, components, children=(), active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def label(name, value, y, size, w=800, h=60, color=WHITE):
    return node(name, [rect(0, y, w, h), text(value, size, color)])


def button(name, x, y, w, h, color, children, active=True):
    return node(name, [rect(x, y, w, h), image(color, "button", True),
                       {"type": "Button", "fields": {"targetGraphic": "Panel/" + name, "interactable": False}}],
                children, active)


def close_button():
    return node("CloseButton", [rect(90, -90, 120, 120, (0, 1), (0, 1)),
                                image({"r": 0.7, "g": 0.2, "b": 0.2, "a": 1.0}, "button", True),
                                {"type": "Button", "fields": {"targetGraphic": "Panel/CloseButton"}},
                                {"type": "CanvasGroup", "fields": {"interactable": False}}],
                [node("Label", [full(), text("X", 60)])])


def common_parts(title, sprite, first, second, colour):
    return [
        label("Header", title, 450, 64, h=100),
        node("Crown", [rect(0, 560, 160, 110), image(GOLD, "star")]),
        node("HeroVfx", [rect(0, 170, 460, 460), image({"r": 1, "g": 0.9, "b": 0.5, "a": 0.35}, "star")]),
        node("Hero", [rect(0, 170, 360, 360), image(WHITE, sprite)]),
        label("Discription1", first, -60, 38),
        label("Discription2", second, -120, 34, color={"r": 0.85, "g": 0.85, "b": 0.9, "a": 1.0}),
    ]


def root(name, component, panel_children, colour):
    return node(name, [full(), component], [
        node("Background", [full(), {"type": "Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 0.75}}}]),
        node("Panel", [rect(0, 0, 900, 1300), image(colour, "panel")], panel_children),
    ])


def popup_fields():
    return {"nodes": ["Gold", "Gem"], "background": "Background", "header": "Panel/Header", "crown": "Panel/Crown",
            "panel": "Panel", "discription1": "Panel/Discription1", "discription2": "Panel/Discription2",
            "hero": "Panel/Hero", "heroVfx": "Panel/HeroVfx", "btnClose": "Panel/CloseButton",
            "closeButtonShowDelay": 0.5}


def ads_popup(hero, item, title, sprite, first, second):
    name = "Popup_Hero_" + hero
    fields = popup_fields()
    fields.update({"shopItem": item, "heroType": hero, "adCount": "Panel/AdCount", "saleIcon": "Panel/SaleIcon",
                   "adCountText": "Panel/AdCount/Text", "adCountSlider": "Panel/AdCount/Slider",
                   "btnBuy": "Panel/BtnBuy", "btnBuyGems": "Panel/BtnBuyGems",
                   "gemsPriceText": "Panel/BtnBuyGems/Price", "availablePriceColor": WHITE,
                   "notAvailablePriceColor": {"r": 1, "g": 0.35, "b": 0.3, "a": 1.0}})
    colour = {"r": 0.15, "g": 0.22, "b": 0.4, "a": 1.0}
    children = common_parts(title, sprite, first, second, colour) + [
        node("SaleIcon", [rect(330, 300, 180, 80), image({"r": 0.7, "g": 0.1, "b": 0.08, "a": 1.0}, "button")],
             [node("Label", [full(), text("FREE", 40)])]),
        node("AdCount", [rect(0, -220, 600, 90)], [
            node("Slider", [rect(0, 0, 560, 40), image({"r": 0.1, "g": 0.1, "b": 0.15, "a": 1.0}),
                            {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                                          "fillRect": "Panel/AdCount/Slider/Fill"}}],
                 [node("Fill", [full(), image({"r": 0.25, "g": 0.75, "b": 0.3, "a": 1.0})])]),
            node("Text", [rect(0, 0, 560, 60), text("", 40)]),
        ]),
        button("BtnBuy", 0, -360, 560, 130, {"r": 0.25, "g": 0.55, "b": 0.9, "a": 1.0},
               [node("Label", [full(), text("Watch ad", 52)])]),
        button("BtnBuyGems", 0, -360, 560, 130, {"r": 0.25, "g": 0.7, "b": 0.3, "a": 1.0},
               [node("Price", [full(), text("", 56)])], active=False),
        close_button(),
    ]
    return name, root(name, {"type": "UIAdsHeroPopup", "fields": fields}, children, colour)


def in_app_popup(hero, item, title, sprite, first, second):
    name = "Popup_Hero_" + hero
    fields = popup_fields()
    fields.update({"heroShopItem": item, "heroType": hero, "btnBuy": "Panel/BtnBuy",
                   "newPrice": "Panel/BtnBuy/NewPrice"})
    colour = {"r": 0.25, "g": 0.15, "b": 0.35, "a": 1.0}
    children = common_parts(title, sprite, first, second, colour) + [
        button("BtnBuy", 0, -330, 560, 130, {"r": 0.25, "g": 0.7, "b": 0.3, "a": 1.0},
               [node("NewPrice", [full(), text("", 56)])]),
        close_button(),
    ]
    return name, root(name, {"type": "UIInAppHeroPopup", "fields": fields}, children, colour)


def sell_popup():
    name = "Popup_Hero_Sell"
    fields = popup_fields()
    fields.update({"heroName": "Panel/Header", "firstDescription": "Panel/Discription1",
                   "seconrDescription": "Panel/Discription2", "buyButton": "Panel/BtnBuySale",
                   "heroImage": "Panel/Hero", "dailyTimer": "Panel/Timer", "line": "Panel/Line",
                   "timer": "Panel/Timer", "btnBuyOld": "Panel/BtnBuyOld", "btnBuySale": "Panel/BtnBuySale",
                   "oldPrice": "Panel/OldPrice", "oldPrice2": "Panel/BtnBuyOld/OldPrice2",
                   "newPrice": "Panel/BtnBuySale/NewPrice",
                   "oldPriceColor": {"r": 0.75, "g": 0.75, "b": 0.75, "a": 1.0}})
    colour = {"r": 0.3, "g": 0.16, "b": 0.12, "a": 1.0}
    children = common_parts("", "", "", "", colour) + [
        node("OldPrice", [rect(-150, -270, 260, 60), text("", 40)]),
        node("Line", [rect(-150, -230, 200, 6), image({"r": 0.9, "g": 0.15, "b": 0.1, "a": 1.0})]),
        button("BtnBuySale", 0, -330, 560, 130, {"r": 0.25, "g": 0.7, "b": 0.3, "a": 1.0},
               [node("NewPrice", [full(), text("", 56)])]),
        button("BtnBuyOld", 0, -330, 560, 130, {"r": 0.25, "g": 0.7, "b": 0.3, "a": 1.0},
               [node("OldPrice2", [full(), text("", 56)])], active=False),
        node("Timer", [rect(0, -440, 700, 60), text("", 40, GOLD),
                       {"type": "DailyTimer", "fields": {"countdownText": "Panel/Timer"}}]),
        close_button(),
    ]
    return name, root(name, {"type": "UIHeroOfferPopup", "fields": fields}, children, colour)


def main():
    popups = [
        ads_popup("Merlin", "merlin", "Recruit Merlin!", "hero_merlin", "A wizard whose fire orbs burst wide.",
                  "He joins your castle for good once recruited."),
        ads_popup("Odysseus", "odysseus", "Recruit Odysseus!", "hero_odysseus",
                  "A cunning captain who throws heavy spears.", "Watch ads and he guards your walls."),
        ads_popup("Artemis", "artemis", "Recruit Artemis!", "hero_artemis", "A huntress whose arrows never miss.",
                  "Watch ads and she rains arrows on every foe."),
        in_app_popup("Hercules", "hercules", "Recruit Hercules!", "hero_hercules",
                     "The strongest of all, hurling boulders.", "Recruit him and no wall stands before him."),
        sell_popup(),
    ]
    for name, tree in popups:
        with open(name + ".json", "w") as out:
            json.dump(tree, out, indent=2)
            out.write("\n")


if __name__ == "__main__":
    main()
