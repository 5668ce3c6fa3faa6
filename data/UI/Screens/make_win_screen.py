#!/usr/bin/env python3
"""Writes UIWinScreen.json, the screen of a won battle (1080x1920 layout): the crown with its
horns and turning rays, one row per thing the battle paid, the continue button for a battle that
paid no gold or gems, and the multiplier roulette (needle, x2 x3 x5 x3 x2 bar, the gold and gem
values under it, claim and decline) for one that did. Run from anywhere."""
import json
import os

from ui_template_parts import centre, colour, image, label, obj, rect, text

HERE = os.path.dirname(os.path.abspath(__file__))
CREAM = {"r": 0.97, "g": 0.93, "b": 0.84, "a": 1.0}
DARK = {"r": 0.08, "g": 0.07, "b": 0.06, "a": 0.78}
GOLD = {"r": 1.0, "g": 0.8, "b": 0.25, "a": 1.0}
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}


def top(pos, size):
    return rect((0.5, 1), (0.5, 1), pos, size)


def button(name, path, caption, pos, size, tint, caption_size=60, extra=None):
    children = [obj("Label", [rect((0, 0), (1, 1)), label(caption, caption_size, WHITE)])]
    if extra:
        children += extra
    return obj(name, [centre(pos, size), image(tint, "button", True),
                      {"type": "Button", "fields": {"targetGraphic": path}},
                      {"type": "UIButtonBounce", "fields": {"button": path, "rectTransform": path}}], children)


def row(name, icon, count_name):
    return obj(name, [rect((0.5, 1), (0.5, 1), (0, 0), (620, 96)), image(DARK, "pill")], [
        obj("Icon", [centre((-200, 0), (80, 80)), image(WHITE, icon)]),
        text(count_name, "0", 60, (60, 0), (360, 90), CREAM, "MiddleLeft")])


BLUE, GREEN, ORANGE = colour(0.14, 0.3, 0.56), colour(0.12, 0.42, 0.18), colour(0.62, 0.27, 0.04)
RANGES = [(0.0, 0.2, 2, BLUE), (0.2, 0.4, 3, GREEN), (0.4, 0.6, 5, ORANGE), (0.6, 0.8, 3, GREEN),
          (0.8, 1.0, 2, BLUE)]
BAR_WIDTH = 880
ROULETTE = "Panel/DoubleRewardGroup/RWRoulette"


def R(path):
    """A path inside the roulette: template references start below the screen's root."""
    return ROULETTE + "/" + path


def roulette():
    segments = []
    setup = []
    for i, (start, end, multiplier, tint) in enumerate(RANGES):
        name = "Range%d" % i
        segments.append(obj(name, [rect((start, 0), (end, 1), (0, 0), (-6, 0)), image(tint, "bar")], [
            obj("Multiplier", [rect((0, 0), (1, 1)), label("x%d" % multiplier, 56, WHITE)])]))
        setup.append({"SliderRange": {"x": start, "y": end}, "Multiplier": multiplier,
                      "MultiplierText": ROULETTE + "/Bar/%s/Multiplier" % name})
    needle = obj("Needle", [centre((0, 130), (BAR_WIDTH, 150)),
                            {"type": "Slider", "fields": {"handleRect": R("Needle/Handle"), "interactable": False}}], [
        obj("Handle", [rect((0, 0), (0, 1), (0, 0), (18, 40)), image(colour(1, 1, 1), "bar")], [
            obj("Tip", [rect((0.5, 1), (0.5, 1), (0, 18), (54, 54)), image(GOLD, "pill")])])])
    claim_icon = [obj("Icon", [centre((-150, 0), (70, 70)), image(WHITE, "icon_ad")])]
    return obj("RWRoulette", [
        centre((0, -400), (980, 620)),
        {"type": "RWRoulette", "fields": {
            "setup": setup, "slider": R("Needle"), "rewardValue": R("Reward/Value"),
            "secondaryRewardValue": R("SecondaryReward/Value"), "rewardButton": R("ClaimButton"),
            "declineButton": R("DeclineButton"), "rewardIcon": R("ClaimButton/Icon"),
            "freeRewardIcon": "icon_free"}}], [
        obj("Plate", [rect((0, 0), (1, 1)), image(DARK, "panel")]),
        text("Title", "Multiply your reward!", 54, (0, 250), (900, 80)),
        obj("Bar", [centre((0, 130), (BAR_WIDTH, 110))], segments),
        needle,
        obj("Reward", [centre((-200, 0), (360, 90))], [
            obj("Icon", [centre((-110, 0), (76, 76)), image(WHITE, "icon_gold")]),
            text("Value", "0", 64, (40, 0), (220, 90), GOLD, "MiddleLeft")]),
        obj("SecondaryReward", [centre((200, 0), (360, 90))], [
            obj("Icon", [centre((-110, 0), (76, 76)), image(WHITE, "icon_gem")]),
            text("Value", "0", 64, (40, 0), (220, 90), colour(0.55, 0.85, 1.0), "MiddleLeft")]),
        button("ClaimButton", ROULETTE + "/ClaimButton", "  Claim", (0, -135), (520, 150),
               colour(0.13, 0.45, 0.18), 64, claim_icon),
        button("DeclineButton", ROULETTE + "/DeclineButton", "No, thanks", (0, -255), (360, 80),
               colour(0.45, 0.42, 0.4), 42),
    ])


def panel():
    horns = [obj(n, [centre((0, -150), size), image(GOLD, "pill")])
             for n, size in (("HornNearLeft", (150, 56)), ("HornNearRight", (150, 56)),
                             ("HornFarLeft", (120, 44)), ("HornFarRight", (120, 44)))]
    rows = [row("Coins", "icon_gold", "CoinsCount"), row("Gems", "icon_gem", "GemsCount"),
            row("SlingshotTickets", "icon_slingshot_ticket", "TicketsCount"),
            obj("HeroKey", [rect((0.5, 1), (0.5, 1), (0, 0), (620, 96)), image(DARK, "pill")], [
                obj("Icon", [centre((-200, 0), (80, 80)), image(WHITE, "hero_cage_key")]),
                text("Label", "Hero key", 56, (60, 0), (360, 90), CREAM, "MiddleLeft")]),
            row("ZeusTokens", "icon_token_zeus", "ZeusCount"), row("AresTokens", "icon_token_ares", "AresCount"),
            row("YmirTokens", "icon_token_ymir", "YmirCount")]
    x2 = button("DoubleButton", "Panel/DoubleRewardGroup/DoubleButton", "x2", (0, -700), (420, 130),
                colour(0.72, 0.3, 0.06), 56,
                [obj("X2Icon", [centre((-150, 0), (80, 80)), image(WHITE, "reward_double")]),
                 text("Count", "+0", 40, (110, 0), (180, 60), WHITE)])
    ad_continue = obj("AdContinueButton", [centre((0, -560), (420, 110)), image(colour(0.4, 0.4, 0.45), "button"),
                                           {"type": "Button", "fields": {
                                               "targetGraphic": "Panel/AdContinueButton"}},
                                           {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
        obj("Label", [rect((0, 0), (1, 1)), label("Continue", 44, WHITE)])])
    fields = {
        "nearHornsOpen": {"x": -330, "y": 0, "z": 0}, "farHornsOpen": {"x": -420, "y": 0, "z": 0},
        "horns": ["Crown/Horns/HornNearLeft", "Crown/Horns/HornNearRight",
                  "Crown/Horns/HornFarLeft", "Crown/Horns/HornFarRight"],
        "coinsCount": "Rewards/Coins/CoinsCount", "gemsCount": "Rewards/Gems/GemsCount",
        "slingshotTicketsCount": "Rewards/SlingshotTickets/TicketsCount",
        "zeusTokensCount": "Rewards/ZeusTokens/ZeusCount", "aresTokensCount": "Rewards/AresTokens/AresCount",
        "ymirTokensCount": "Rewards/YmirTokens/YmirCount",
        "crown": "Crown", "coins": "Rewards/Coins", "gems": "Rewards/Gems",
        "slingshotTickets": "Rewards/SlingshotTickets", "heroKey": "Rewards/HeroKey",
        "zeusTokens": "Rewards/ZeusTokens", "aresTokens": "Rewards/AresTokens", "ymirTokens": "Rewards/YmirTokens",
        "buttonContinue": "DefaultGroup/ContinueButton", "buttonAdContinue": "AdContinueButton",
        "buttonAdX2": "DoubleRewardGroup/DoubleButton", "roulette": "DoubleRewardGroup/RWRoulette",
        "rays": "Rays", "x2RewardIcon": "DoubleRewardGroup/DoubleButton/X2Icon",
        "x2RewardSprite": "reward_double", "x2RewardSpriteWithGems": "reward_double",
        "davizerOffer": "DavizerOffer/Offer", "noAdsOffer": "NoAdsOffer/Offer"}
    # Template references start below the screen's root.
    for key, value in list(fields.items()):
        if isinstance(value, str) and key not in ("x2RewardSprite", "x2RewardSpriteWithGems"):
            fields[key] = "Panel/" + value
        elif isinstance(value, list):
            fields[key] = ["Panel/" + v for v in value]
    return obj("Panel", [rect((0, 0), (1, 1)), {"type": "CanvasGroup"}, {"type": "UIWinPanel", "fields": fields}], [
        obj("Rays", [top((0, -330), (760, 760)), image(colour(1.0, 0.85, 0.35, 0.16), "panel")]),
        obj("Crown", [top((0, -330), (700, 210))], [
            obj("Horns", [centre((0, 0), (0, 0))], horns),
            obj("Plate", [rect((0, 0), (1, 1)), image(DARK, "panel")]),
            obj("Title", [rect((0, 0), (1, 1)), label("Victory!", 120, GOLD)])]),
        obj("Rewards", [top((0, -780), (640, 560)),
                        {"type": "VerticalLayoutGroup", "fields": {
                            "spacing": 12, "childAlignment": "UpperCenter", "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False,
                            "childForceExpandHeight": False}}], rows),
        ad_continue,
        obj("DefaultGroup", [rect((0, 0), (1, 1))], [
            button("ContinueButton", "Panel/DefaultGroup/ContinueButton", "Continue", (0, -620), (520, 180),
                   colour(0.13, 0.45, 0.18), 72)]),
        obj("DoubleRewardGroup", [rect((0, 0), (1, 1))], [roulette(), x2]),
        # One offer at a time below the buttons: Davizer first, no-ads once Davizer were bought.
        offer_slot("DavizerOffer", "UI/Screens/Widget_DavizerOffer"),
        offer_slot("NoAdsOffer", "UI/Screens/Widget_NoAdsOffer"),
    ])


def offer_slot(name, template):
    return obj(name, [centre((0, -860), (820, 150))], [{"name": "Offer", "template": template}])


SCREEN = obj("UIWinScreen", [
    rect((0, 0), (1, 1)),
    {"type": "UIWinScreen", "fields": {
        "nodes": ["Gold", "Gem"], "winPanel": "Panel", "defaultGroup": "Panel/DefaultGroup",
        "doubleRewardGroup": "Panel/DoubleRewardGroup",
        "doubleButtonCountLabel": "Panel/DoubleRewardGroup/DoubleButton/Count",
        "roulette": ROULETTE, "continueButton": "Panel/DefaultGroup/ContinueButton",
        "doubleButton": "Panel/DoubleRewardGroup/DoubleButton",
        "davizerOffer": "Panel/DavizerOffer/Offer", "noAdsOffer": "Panel/NoAdsOffer/Offer"}}], [
    obj("Background", [rect((0, 0), (1, 1)), image(colour(0.05, 0.04, 0.08, 0.55), None, True)]),
    panel()])

with open(os.path.join(HERE, "UIWinScreen.json"), "w") as out:
    json.dump(SCREEN, out, indent=2)
    out.write("\n")
