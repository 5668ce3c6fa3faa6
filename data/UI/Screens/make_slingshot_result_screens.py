#!/usr/bin/env python3
"""Writes the slingshot mode's result screens and ticket offers (1080x1920 layout):
SlingshotUIWinScreen.json and SlingshotUILoseScreen.json (header, distance counted up, best
distance, the level progress bar, the rewards row, then the buttons: the win screen's ticket
bonus, the lose screen's multiplier roulette), the entry and progress bar widgets they place,
Popup_TicketOffer_Free.json and Popup_TicketOffer_Shop.json with their ticket packs, and the
menu's two offer buttons as widgets. Run from anywhere."""
import json
import os

from ui_template_parts import CREAM, centre, colour, image, label, obj, rect, text

HERE = os.path.dirname(os.path.abspath(__file__))
DARK = colour(0.08, 0.07, 0.06, 0.78)
INK = colour(0.15, 0.15, 0.2)
GOLD = colour(1.0, 0.8, 0.25)
WHITE = colour(1, 1, 1)
GREEN = colour(0.13, 0.45, 0.18)
ORANGE = colour(0.72, 0.3, 0.06)
GREY = colour(0.45, 0.42, 0.4)
BLUE, MID_GREEN, DEEP_ORANGE = colour(0.14, 0.3, 0.56), colour(0.12, 0.42, 0.18), colour(0.62, 0.27, 0.04)


def button(name, path, caption, pos, size, tint, caption_size=60, extra=None, caption_box=None):
    caption_rect = centre(caption_box[0], caption_box[1]) if caption_box else rect((0, 0), (1, 1))
    children = [obj("Label", [caption_rect, label(caption, caption_size, WHITE)])]
    if extra:
        children += extra
    return obj(name, [centre(pos, size), image(tint, "button", True),
                      {"type": "Button", "fields": {"targetGraphic": path}},
                      {"type": "UIButtonBounce", "fields": {"button": path, "rectTransform": path}}], children)


# --- widgets ---------------------------------------------------------------------------------

def progress_bar():
    """The level progress bar: the shot's fill with its handle, the best shot's flag above the
    track, and the percentage. Nothing in it takes the pointer, so it can sit over the game."""
    return obj("LevelProgressBar", [
        centre((0, 0), (860, 120)),
        {"type": "SlingshotLevelProgressBar", "fields": {
            "slider": "Track", "sliderHandle": "Track/Handle", "progressText": "Percent",
            "bestSlider": "BestSlider", "bestSliderHandle": "BestSlider/Handle"}}], [
        # A backing of its own, so the percentage reads over the sky of the game screen too.
        obj("Plate", [rect((0, 0), (1, 1)), image(DARK, "pill")]),
        obj("Track", [rect((0, 0.5), (0, 0.5), (370, -10), (740, 44)), image(DARK, "pill"),
                      {"type": "Slider", "fields": {"interactable": False, "fillRect": "Track/Fill",
                                                    "handleRect": "Track/Handle"}}], [
            obj("Fill", [rect((0, 0), (0, 1)), image(colour(0.3, 0.78, 0.32), "pill")]),
            obj("Handle", [rect((0, 0), (0, 1), (0, 0), (52, 16)), image(WHITE, "pill")])]),
        obj("BestSlider", [rect((0, 0.5), (0, 0.5), (370, 34), (740, 40)),
                           {"type": "Slider", "fields": {"interactable": False, "handleRect": "BestSlider/Handle"}}], [
            obj("Handle", [rect((0, 0), (0, 1), (0, 0), (64, 0))], [
                obj("Flag", [centre((0, 0), (64, 40)), image(GOLD, "pill")]),
                obj("Label", [rect((0, 0), (1, 1)), label("BEST", 22, INK)])])]),
        obj("Percent", [rect((1, 0.5), (1, 0.5), (-56, -10), (110, 60)), label("0%", 44, CREAM)]),
    ])


def prize_entry():
    return obj("SlingshotPrizeReward", [
        centre((0, 0), (230, 120)), image(DARK, "pill"),
        {"type": "SlingshotUIPrizeRewardView", "fields": {
            "icon": "Icon", "amountText": "Amount", "bonusBadge": "Bonus"}}], [
        obj("Icon", [centre((-62, 0), (86, 86)), image(WHITE, "icon_slingshot_coin")]),
        text("Amount", "0", 50, (40, 0), (130, 80), CREAM, "MiddleLeft"),
        obj("Bonus", [rect((1, 1), (1, 1), (-20, -6), (96, 40)), image(ORANGE, "pill")], [
            obj("Label", [rect((0, 0), (1, 1)), label("BONUS", 22, WHITE)])], active=False),
    ])


# --- result screens --------------------------------------------------------------------------

RANGES = [(0.0, 0.2, 2, BLUE), (0.2, 0.4, 3, MID_GREEN), (0.4, 0.6, 5, DEEP_ORANGE), (0.6, 0.8, 3, MID_GREEN),
          (0.8, 1.0, 2, BLUE)]
BAR_WIDTH = 840
ROULETTE = "Panel/DoubleRewardGroup/RWRoulette"


def roulette():
    def r(path):
        return ROULETTE + "/" + path
    segments, setup = [], []
    for i, (start, end, multiplier, tint) in enumerate(RANGES):
        name = "Range%d" % i
        segments.append(obj(name, [rect((start, 0), (end, 1), (0, 0), (-6, 0)), image(tint, "bar")], [
            obj("Multiplier", [rect((0, 0), (1, 1)), label("x%d" % multiplier, 52, WHITE)])]))
        setup.append({"SliderRange": {"x": start, "y": end}, "Multiplier": multiplier,
                      "MultiplierText": ROULETTE + "/Bar/%s/Multiplier" % name})
    needle = obj("Needle", [centre((0, 150), (BAR_WIDTH, 140)),
                            {"type": "Slider", "fields": {"handleRect": r("Needle/Handle"), "interactable": False}}], [
        obj("Handle", [rect((0, 0), (0, 1), (0, 0), (16, 36)), image(WHITE, "bar")], [
            obj("Tip", [rect((0.5, 1), (0.5, 1), (0, 16), (50, 50)), image(GOLD, "pill")])])])
    claim_icon = [obj("Icon", [centre((-170, 0), (70, 70)), image(WHITE, "icon_ad")])]
    return obj("RWRoulette", [
        centre((0, -40), (920, 560)),
        {"type": "RWRoulette", "fields": {
            "setup": setup, "slider": r("Needle"), "rewardValue": r("Reward/Value"),
            "rewardButton": r("ClaimButton"), "declineButton": r("DeclineButton"),
            "rewardIcon": r("ClaimButton/Icon"), "freeRewardIcon": "icon_free"}}], [
        obj("Plate", [rect((0, 0), (1, 1)), image(DARK, "panel")]),
        text("Title", "Multiply your coins!", 50, (0, 235), (860, 70)),
        obj("Bar", [centre((0, 150), (BAR_WIDTH, 100))], segments),
        needle,
        obj("Reward", [centre((0, 40), (420, 90))], [
            obj("Icon", [centre((-120, 0), (80, 80)), image(WHITE, "icon_slingshot_coin")]),
            text("Value", "0", 64, (40, 0), (240, 90), GOLD, "MiddleLeft")]),
        button("ClaimButton", r("ClaimButton"), "  Claim", (0, -90), (520, 140), GREEN, 62, claim_icon),
        button("DeclineButton", r("DeclineButton"), "No, thanks", (0, -210), (360, 80), GREY, 40),
    ])


def result_screen(kind):
    win = kind == "win"
    name = "SlingshotUIWinScreen" if win else "SlingshotUILoseScreen"
    title = "Level complete!" if win else "So close!"
    title_tint = GOLD if win else colour(0.95, 0.55, 0.45)
    default_group = obj("DefaultGroup", [centre((0, -560), (600, 200))], [
        button("ContinueButton", "Panel/DefaultGroup/ContinueButton", "Continue", (0, 0), (520, 170), GREEN, 68)])
    if win:
        bonus_icon = [obj("Icon", [centre((-180, 0), (80, 80)), image(WHITE, "icon_ad")]),
                      obj("Ticket", [centre((170, 0), (80, 80)), image(WHITE, "icon_slingshot_ticket")])]
        rewarded = obj("DoubleRewardGroup", [centre((0, -480), (900, 420))], [
            button("BonusButton", "Panel/DoubleRewardGroup/BonusButton", "GET 5", (0, 70), (560, 170), ORANGE, 64,
                   bonus_icon),
            button("ContinueButton", "Panel/DoubleRewardGroup/ContinueButton", "No, thanks", (0, -110),
                   (360, 90), GREY, 40)])
        continue_buttons = ["Panel/DefaultGroup/ContinueButton", "Panel/DoubleRewardGroup/ContinueButton"]
        pulse = "Panel/DoubleRewardGroup/BonusButton"
        extra = {"doubleCoinsButton": pulse, "doubleButtonCountLabel": pulse + "/Label", "winSfx": "Sounds/Data/Win"}
    else:
        rewarded = obj("DoubleRewardGroup", [centre((0, -470), (940, 600))], [roulette()])
        continue_buttons = ["Panel/DefaultGroup/ContinueButton"]
        pulse = ROULETTE + "/ClaimButton"
        extra = {"loseSfx": "Sounds/Data/Lose"}
    fields = {"continueButton": continue_buttons, "defaultGroup": "Panel/DefaultGroup",
              "doubleRewardGroup": "Panel/DoubleRewardGroup", "resultAnimation": "."}
    fields.update(extra)
    animation = {"canvasGroup": ".", "panel": "Panel", "header": "Panel/Header", "rays": "Rays",
                 "doubleRewardButton": pulse}
    panel = obj("Panel", [centre((0, 0), (980, 1560))], [
        obj("Plate", [centre((0, 60), (960, 1200)), image(colour(0.1, 0.09, 0.14, 0.86), "panel")]),
        obj("Header", [centre((0, 590), (820, 160))], [
            obj("Plate", [rect((0, 0), (1, 1)), image(DARK, "panel")]),
            obj("Title", [rect((0, 0), (1, 1)), label(title, 96, title_tint)])]),
        obj("Distance", [centre((0, 430), (900, 140)),
                         {"type": "SlingshotDistanceText", "fields": {
                             "prefix": "Distance", "text": "Panel/Distance/Value", "bestText": "Panel/Best/Value",
                             "newBestBadge": "Panel/Distance/NewBest"}}], [
            text("Value", "Distance 0 m", 84, (0, 0), (900, 130), WHITE),
            obj("NewBest", [centre((330, 70), (230, 60)), image(ORANGE, "pill")], [
                obj("Label", [rect((0, 0), (1, 1)), label("NEW BEST!", 32, WHITE)])], active=False)]),
        obj("Best", [centre((0, 320), (600, 80))], [
            text("Label", "Best", 50, (-110, 0), (200, 70), GOLD, "MiddleRight"),
            text("Value", "0 m", 54, (150, 0), (260, 70), CREAM, "MiddleLeft")]),
        obj("ProgressBar", [centre((0, 190), (860, 120))],
            [{"name": "Bar", "template": "UI/Screens/Widget_SlingshotLevelProgressBar"}]),
        obj("Rewards", [centre((0, 40), (900, 130)),
                        {"type": "HorizontalLayoutGroup", "fields": {
                            "spacing": 20, "childAlignment": "MiddleCenter", "childControlWidth": False,
                            "childControlHeight": False, "childForceExpandWidth": False,
                            "childForceExpandHeight": False}},
                        {"type": "SlingshotUIRewardsResult", "fields": {
                            "entryTemplate": "UI/Screens/Widget_SlingshotPrizeReward",
                            "rewardsContainer": "Panel/Rewards"}}]),
        default_group,
        rewarded,
    ])
    return obj(name, [
        rect((0, 0), (1, 1)), {"type": "CanvasGroup"},
        {"type": name, "fields": fields},
        {"type": "SlingshotResultAnimation", "fields": animation}], [
        obj("Background", [rect((0, 0), (1, 1)), image(colour(0.04, 0.04, 0.07, 0.62), None, True)]),
        obj("Rays", [centre((0, 560), (900, 900)), image(colour(1.0, 0.85, 0.35, 0.1), "star")]),
        panel])


# --- ticket offers ---------------------------------------------------------------------------

PACKS = {
    "slingshot_tickets_free": ("x3", "Daily tickets"),
    "slingshot_tickets_ad": ("x2", "Watch an ad"),
    "slingshot_tickets_gems": ("x5", "Ticket bundle"),
}


def pack(name, item, caption, pos, root):
    path = root + "/" + name
    return obj(name, [centre(pos, (880, 200)), image(DARK, "panel"),
                      {"type": "SlingshotTicketsShopItemView", "fields": {
                          "shopItem": item, "amountLabel": path + "/Amount", "priceLabel": path + "/BuyButton/Label",
                          "timerFrame": path + "/Timer", "timerLabel": path + "/Timer/Label",
                          "buyButton": path + "/BuyButton", "gemPriceIcon": path + "/BuyButton/GemIcon",
                          "adPriceIcon": path + "/BuyButton/AdIcon"}}], [
        obj("Icon", [centre((-340, 0), (130, 130)), image(WHITE, "icon_slingshot_ticket")]),
        text("Amount", "x1", 64, (-200, 20), (160, 90), WHITE, "MiddleLeft"),
        text("Caption", caption, 36, (-130, -50), (300, 60), CREAM, "MiddleLeft"),
        button("BuyButton", path + "/BuyButton", "Free", (250, 0), (320, 130), GREEN, 52,
               [obj("GemIcon", [centre((-110, 0), (60, 60)), image(WHITE, "icon_gem")], active=False),
                obj("AdIcon", [centre((-110, 0), (60, 60)), image(WHITE, "icon_ad")], active=False)],
               caption_box=((30, 0), (240, 120))),
        obj("Timer", [centre((250, 0), (320, 130)), image(colour(0.2, 0.2, 0.24, 0.96), "button", True)], [
            obj("Label", [rect((0, 0), (1, 1)), label("00:00", 52, CREAM)])], active=False),
    ])


def offer_popup(kind):
    free = kind == "free"
    name = "Popup_TicketOffer_Free" if free else "Popup_TicketOffer_Shop"
    component = "SlingshotUITicketsOfferFree" if free else "SlingshotUITicketsOfferPaid"
    items = ["slingshot_tickets_free", "slingshot_tickets_ad", "slingshot_tickets_gems"] if free else \
        ["slingshot_tickets_ad", "slingshot_tickets_gems"]
    packs, views = [], []
    for i, item in enumerate(items):
        pack_name = "Pack%d" % i
        packs.append(pack(pack_name, item, PACKS[item][1], (0, 330 - i * 230), "Panel/Packs"))
        views.append("Panel/Packs/" + pack_name)
    height = 1300 if free else 1000
    children = [
        obj("Plate", [rect((0, 0), (1, 1)), image(colour(0.1, 0.09, 0.14, 0.94), "panel", True)]),
        text("Title", "Out of tickets!" if free else "Ticket shop", 80, (0, height / 2 - 90), (900, 120), GOLD),
        obj("Packs", [centre((0, 0), (900, 700))], packs),
        button("CloseButton", "Panel/CloseButton", "X", (420, height / 2 - 60), (100, 100), GREY, 56),
    ]
    fields = {"shopItemsViews": views, "animation": ".",
              "closeButton": "Panel/CloseButton"}
    if free:
        children.insert(3, obj("GemsOffer", [centre((0, -480), (880, 180)), image(DARK, "panel"),
                                             {"type": "UIGemsOffer", "fields": {
                                                 "gemsItem": "gems_for_ad", "buyButton": "Panel/GemsOffer/BuyButton",
                                                 "priceText": "Panel/GemsOffer/BuyButton/Label",
                                                 "gemsCountText": "Panel/GemsOffer/Count"}}], [
            obj("Icon", [centre((-340, 0), (120, 120)), image(WHITE, "icon_gem")]),
            text("Count", "+5", 64, (-200, 0), (200, 100), colour(0.55, 0.85, 1.0), "MiddleLeft"),
            button("BuyButton", "Panel/GemsOffer/BuyButton", "Free", (250, 0), (320, 120), ORANGE, 50,
                   [obj("AdIcon", [centre((-110, 0), (60, 60)), image(WHITE, "icon_ad")])],
                   caption_box=((30, 0), (240, 110)))], active=False))
        fields["ticketsOffer"] = "Panel/GemsOffer"
    show_steps = [{"target": "Panel", "delay": 0.0}]
    return obj(name, [
        rect((0, 0), (1, 1)), {"type": component, "fields": fields},
        {"type": "ScaleSequenceAnimation", "fields": {"showSteps": show_steps, "hideTargets": ["Panel"],
                                                      "scaleDuration": 0.3}}], [
        obj("Background", [rect((0, 0), (1, 1)), image(colour(0.04, 0.04, 0.07, 0.62), None, True)]),
        obj("Panel", [centre((0, 0), (980, height))], children)])


# --- the menu's offer buttons ----------------------------------------------------------------

def open_button(kind):
    free = kind == "free"
    name = "SlingshotOpenFreeOfferButton" if free else "SlingshotOpenPaidOfferButton"
    component = "SlingshotUIOpenFreeOfferButton" if free else "SlingshotUIOpenPaidOfferButton"
    fields = {"button": "."}
    children = [obj("Icon", [centre((0, 10), (100, 100)), image(WHITE, "icon_slingshot_ticket")]),
                text("Label", "Free" if free else "Shop", 30, (0, -55), (150, 40), WHITE)]
    if free:
        fields["indicator"] = "Indicator"
        children.append(obj("Indicator", [rect((1, 1), (1, 1), (-12, -12), (40, 40)),
                                          image(colour(0.9, 0.15, 0.1), "pill")], active=False))
    return obj(name, [centre((0, 0), (150, 150)), image(ORANGE if free else BLUE, "button", True),
                      {"type": "Button", "fields": {"targetGraphic": "."}},
                      {"type": component, "fields": fields}], children)


def write(name, document):
    with open(os.path.join(HERE, name + ".json"), "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


write("Widget_SlingshotLevelProgressBar", progress_bar())
write("Widget_SlingshotPrizeReward", prize_entry())
write("SlingshotUIWinScreen", result_screen("win"))
write("SlingshotUILoseScreen", result_screen("lose"))
write("Popup_TicketOffer_Free", offer_popup("free"))
write("Popup_TicketOffer_Shop", offer_popup("shop"))
write("Widget_SlingshotOpenFreeOfferButton", open_button("free"))
write("Widget_SlingshotOpenPaidOfferButton", open_button("paid"))
