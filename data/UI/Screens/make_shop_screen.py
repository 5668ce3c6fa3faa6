#!/usr/bin/env python3
"""Writes the shop's template UIShopScreen.json and the troll offer popup Popup_Hero_Claim.json (1080x1920 layout): the panel that slides in with
its scrolled content, top to bottom the day's three free rewards, the troll sale, the offers and
packs, the Davizer block, the heroes, the Merlin advertisement reward and the no-ads button. Each
item view is laid out here with the catalogue id it shows and is named ShopItem_<id>. Run from
anywhere."""
import json
import os

from ui_template_parts import colour, rect

HERE = os.path.dirname(os.path.abspath(__file__))
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1.0}
CONTENT = "Panel/Items/Content"
CELL = (320, 330)


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def image(name, pos, size, tint, sprite=None):
    fields = {"color": tint, "raycastTarget": False}
    if sprite:
        fields["sprite"] = sprite
    return {"name": name, "components": [centred(pos, size), {"type": "Image", "fields": fields}]}


def text(name, value, size, tint, pos=(0, 0), box=(300, 60), extra=None):
    node = {"name": name, "components": [
        centred(pos, box),
        {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": "MiddleCenter",
                                    "raycastTarget": False, "color": tint}}]}
    if extra:
        node["components"].append(extra)
    return node


def header(name, value):
    return text(name, value, 56, colour(1, 0.85, 0.3), box=(1000, 80))


def item_view(item_id, path, sold=False, cards=False):
    """One item view: icon, name, count and its buy button with the price."""
    name = "ShopItem_" + item_id
    me = path + "/" + name
    fields = {"shopItem": item_id, "price": me + "/BuyButton/Price", "button": me + "/BuyButton",
              "icon": me + "/Icon", "nameText": me + "/Name", "countText": me + "/Count",
              "changePriceText": True, "availablePriceColor": WHITE,
              "notAvailablePriceColor": colour(0.65, 0.65, 0.65)}
    if sold:
        fields["hideButton"] = False
        fields["setSold"] = True
    components = [centred((0, 0), CELL),
                  {"type": "Image", "fields": {"color": colour(0.2, 0.22, 0.33), "sprite": "panel"}},
                  {"type": "ShopItemView", "fields": fields}]
    if cards:
        components.append({"type": "GodCardsItemView", "fields": {"countText": me + "/Count"}})
    return {"name": name, "components": components, "children": [
        image("Icon", (0, 85), (110, 110), WHITE),
        text("Name", "", 34, WHITE, (0, 0), (300, 44)),
        text("Count", "", 30, colour(1, 0.85, 0.3), (0, -40), (300, 36)),
        {"name": "BuyButton", "components": [
            centred((0, -115), (260, 76)),
            {"type": "Image", "fields": {"color": colour(0.25, 0.7, 0.3), "sprite": "button"}},
            {"type": "Button", "fields": {"targetGraphic": me + "/BuyButton"}}],
         "children": [text("Price", "", 34, WHITE, (0, 0), (260, 76))]}]}


def grid(name, rows, children):
    return {"name": name, "components": [
        centred((0, 0), (1040, rows * (CELL[1] + 20))),
        {"type": "GridLayoutGroup", "fields": {
            "cellSize": {"x": CELL[0], "y": CELL[1]}, "spacing": {"x": 20, "y": 20},
            "constraint": "FixedColumnCount", "constraintCount": 3, "childAlignment": "UpperCenter"}}],
        "children": children}


def daily_tile(name, label):
    me = CONTENT + "/DailyRewards/" + name
    return {"name": name, "components": [
        centred((0, 0), CELL),
        {"type": "Image", "fields": {"color": colour(0.16, 0.32, 0.5), "sprite": "panel"}},
        {"type": "Button", "fields": {"targetGraphic": me}},
        {"type": "UIDailyReward", "fields": {
            "icon": me + "/Icon", "freePanel": me + "/FreePanel", "soldPanel": me + "/SoldPanel",
            "countText": me + "/Count", "notification": me + "/Notification", "rewardButton": me}}],
        "children": [
            text("Label", label, 34, WHITE, (0, 125), (300, 44)),
            image("Icon", (0, 30), (120, 120), WHITE),
            text("Count", "", 40, colour(1, 0.85, 0.3), (0, -55), (300, 50)),
            {"name": "FreePanel", "components": [centred((0, -115), (240, 70))], "children": [
                image("Ad", (-80, 0), (60, 60), WHITE, "icon_ad"),
                text("Label", "Free", 40, WHITE, (30, 0), (160, 60))]},
            {"name": "SoldPanel", "active": False, "components": [
                centred((0, -115), (240, 70)),
                {"type": "Image", "fields": {"color": colour(0.1, 0.1, 0.12, 0.85), "raycastTarget": False}}],
             "children": [text("Label", "Taken", 40, colour(0.8, 0.8, 0.8), (0, 0), (240, 70))]},
            image("Notification", (135, 140), (44, 44), colour(0.9, 0.15, 0.1), "button"),
        ]}


def troll_sale():
    me = CONTENT + "/TrollSale"
    return {"name": "TrollSale", "components": [
        centred((0, 0), (1000, 300)),
        {"type": "Image", "fields": {"color": colour(0.45, 0.2, 0.5), "sprite": "panel"}},
        {"type": "Button", "fields": {"targetGraphic": me}},
        {"type": "ShopTrollView", "fields": {
            "fullPrice": "hercules", "salePrice": "hero_sale", "changePriceText": True,
            "availablePriceColor": WHITE, "notAvailablePriceColor": colour(0.65, 0.65, 0.65),
            "timerUI": me + "/Timer", "btnBuySale": me + "/BtnBuySale", "btnBuyFullPrice": me + "/BtnBuyFullPrice",
            "newPrice": me + "/BtnBuySale/NewPrice", "oldPrice": me + "/BtnBuySale/OldPrice",
            "oldPrice2": me + "/BtnBuyFullPrice/OldPrice2"}}],
        "children": [
            image("Hero", (-360, 0), (220, 220), WHITE, "hero_hercules"),
            text("Title", "Hercules on sale", 52, WHITE, (100, 95), (700, 70)),
            text("Timer", "", 40, colour(1, 0.85, 0.3), (100, 30), (700, 56),
                 {"type": "TimerUI", "fields": {"timer": me + "/Timer"}}),
            {"name": "BtnBuySale", "components": [
                centred((100, -75), (520, 100)),
                {"type": "Image", "fields": {"color": colour(0.25, 0.7, 0.3), "sprite": "button", "raycastTarget": False}}],
             "children": [
                 text("OldPrice", "", 32, colour(0.85, 0.85, 0.85), (-140, 0), (220, 60)),
                 image("Line", (-140, 0), (170, 6), colour(0.9, 0.15, 0.1)),
                 text("NewPrice", "", 44, WHITE, (110, 0), (260, 70))]},
            {"name": "BtnBuyFullPrice", "active": False, "components": [
                centred((100, -75), (520, 100)),
                {"type": "Image", "fields": {"color": colour(0.25, 0.7, 0.3), "sprite": "button", "raycastTarget": False}}],
             "children": [text("OldPrice2", "", 44, WHITE, (0, 0), (500, 70))]}]}


def merlin_reward():
    me = CONTENT + "/MerlinReward"
    return {"name": "MerlinReward", "components": [
        centred((0, 0), (1000, 200)),
        {"type": "Image", "fields": {"color": colour(0.2, 0.22, 0.33), "sprite": "panel"}},
        {"type": "UIAdReward", "fields": {
            "heroItem": "merlin", "countText": me + "/Button/Count", "rewardButton": me + "/Button",
            "changePriceText": True, "availablePriceColor": WHITE,
            "notAvailablePriceColor": colour(0.65, 0.65, 0.65)}}],
        "children": [
            image("Hero", (-380, 0), (170, 170), WHITE, "hero_merlin"),
            text("Title", "Merlin", 52, WHITE, (-60, 0), (400, 70)),
            {"name": "Button", "components": [
                centred((300, 0), (300, 100)),
                {"type": "Image", "fields": {"color": colour(0.25, 0.7, 0.3), "sprite": "button"}},
                {"type": "Button", "fields": {"targetGraphic": me + "/Button"}}],
             "children": [text("Count", "", 40, WHITE, (0, 0), (300, 100))]}]}


def section(name, height, children, extra=None):
    components = [centred((0, 0), (1040, height))]
    if extra:
        components.append(extra)
    return {"name": name, "components": components, "children": children}


def shop():
    offers = ["no_ads", "gold_pack_small", "gems_for_ad", "gold_pack_big", "starter_regular_noads", "starter_premium_noads",
              "starter_regular_chest", "starter_premium_chest", "free_gold", "bombs_pack",
              "chest_box", "slingshot_tickets"]
    cards = ["god_cards_zeus", "god_cards_ares", "god_cards_ymir"]
    davizer = ["davizer_pack_small", "davizer_pack_big"]
    heroes = ["odysseus", "artemis"]
    offer_views = [item_view(i, CONTENT + "/Offers", sold=(i == "no_ads")) for i in offers]
    offer_views += [item_view(i, CONTENT + "/Offers", cards=True) for i in cards]
    davizer_views = [item_view(i, CONTENT + "/DavizerBlock/Grid") for i in davizer]
    hero_views = [item_view(i, CONTENT + "/Heroes/Grid") for i in heroes]
    all_ids = [(CONTENT + "/Offers/ShopItem_" + i) for i in offers + cards]
    all_ids += [(CONTENT + "/DavizerBlock/Grid/ShopItem_" + i) for i in davizer]
    hero_paths = [(CONTENT + "/Heroes/Grid/ShopItem_" + i) for i in heroes]
    row = {"type": "HorizontalLayoutGroup", "fields": {
        "spacing": 20, "childAlignment": "MiddleCenter", "childControlWidth": False,
        "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False}}
    content = {"name": "Content", "components": [
        rect((0.5, 1), (0.5, 1), (0, 0), (1040, 0), pivot=(0.5, 1)),
        {"type": "VerticalLayoutGroup", "fields": {
            "spacing": 30, "childAlignment": "UpperCenter", "childControlWidth": False,
            "childControlHeight": False, "childForceExpandWidth": False, "childForceExpandHeight": False,
            "padding": {"left": 0, "right": 0, "top": 20, "bottom": 40}}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}],
        "children": [
            header("DailyHeader", "Free every day"),
            section("DailyRewards", CELL[1], [daily_tile("GoldDailyReward", "Gold"),
                                               daily_tile("BombDailyReward", "Bombs"),
                                               daily_tile("TokenDailyReward", "Gems")], row),
            troll_sale(),
            header("OffersHeader", "Offers"),
            grid("Offers", 5, offer_views),
            section("DavizerBlock", 100 + CELL[1] + 20, [
                text("Header", "Davizer", 56, colour(1, 0.85, 0.3), (0, CELL[1] / 2 + 30), (1000, 80)),
                dict(grid("Grid", 1, davizer_views), components=[
                    centred((0, -40), (1040, CELL[1] + 20)),
                    grid("Grid", 1, [])["components"][1]])]),
            section("Heroes", 100 + CELL[1] + 20, [
                text("Header", "Heroes", 56, colour(1, 0.85, 0.3), (0, CELL[1] / 2 + 30), (1000, 80)),
                dict(grid("Grid", 1, hero_views), components=[
                    centred((0, -40), (1040, CELL[1] + 20)),
                    grid("Grid", 1, [])["components"][1]])]),
            merlin_reward(),
            {"name": "NoAdsButton", "components": [
                centred((0, 0), (600, 130)),
                {"type": "Image", "fields": {"color": colour(0.72, 0.3, 0.06), "sprite": "button"}},
                {"type": "Button", "fields": {"targetGraphic": CONTENT + "/NoAdsButton"}}],
             "children": [text("Label", "Remove ads", 52, WHITE, (0, 0), (600, 130))]},
        ]}
    items = {"name": "Items", "components": [
        rect((0, 0), (1, 1), (0, -75), (0, -570)),  # above the tab bar
        {"type": "RectMask2D", "fields": {}},
        {"type": "ScrollRect", "fields": {"content": CONTENT, "viewport": "Panel/Items",
                                          "horizontal": False, "vertical": True}}],
        "children": [content]}
    back = {"name": "BackButton", "components": [
        rect((0, 1), (0, 1), (140, -200), (200, 100)),
        {"type": "Image", "fields": {"color": colour(0.4, 0.4, 0.45), "sprite": "button"}},
        {"type": "Button", "fields": {"targetGraphic": "BackButton"}}],
        "children": [text("Label", "Back", 44, WHITE, (0, 0), (200, 100))]}
    title = {"name": "Title", "components": [
        rect((0.5, 1), (0.5, 1), (0, -200), (800, 120)),
        {"type": "Text", "fields": {"text": "Shop", "fontSize": 96, "alignment": "MiddleCenter",
                                    "raycastTarget": False, "color": WHITE}}]}
    return {"name": "UIShopScreen", "components": [
        rect((0, 0), (1, 1)),
        {"type": "UIShopScreen", "fields": {
            "nodes": ["Gold", "Gem", "MainPanel"], "backButton": "BackButton",
            "items": all_ids + hero_paths,
            "trollView": CONTENT + "/TrollSale", "merlinView": CONTENT + "/MerlinReward",
            "noAdsButton": CONTENT + "/NoAdsButton", "hidingHeroes": hero_paths,
            "hidingHeroesGrpup": CONTENT + "/Heroes",
            "goldDailyReward": CONTENT + "/DailyRewards/GoldDailyReward",
            "bombDailyReward": CONTENT + "/DailyRewards/BombDailyReward",
            "tokenDailyReward": CONTENT + "/DailyRewards/TokenDailyReward",
            "buyDavizerPoint": CONTENT + "/DavizerBlock", "contentTransform": CONTENT,
            "targetTransform": "Panel", "startYOffset": 600, "showMoveTime": 0.6,
            "showAmplitude": 0.2, "showPeriod": 1, "davizerPointOffset": 200}},
        {"type": "BuyDavizerManager", "fields": {"davizerItems": davizer}}],
        "children": [
            {"name": "Background", "components": [
                rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": colour(0.09, 0.1, 0.17)}}]},
            {"name": "Panel", "components": [rect((0, 0), (1, 1))], "children": [items]},
            title, back]}


def hero_claim_popup():
    """The troll offer popup: backdrop, panel with header and crown, the hero with its glow, two
    lines of text, the sale button (struck old price, sale label, new price, countdown) or the
    full-price button, and the close button that fades in last."""
    def button_node(name, tint, children, active=True):
        node = {"name": name, "components": [
            centred((0, -330), (560, 130)),
            {"type": "Image", "fields": {"color": tint, "sprite": "button"}},
            {"type": "Button", "fields": {"targetGraphic": "Panel/" + name, "interactable": False}}],
            "children": children}
        if not active:
            node["active"] = False
        return node
    panel_children = [
        text("Header", "Hercules joins you", 64, WHITE, (0, 450), (800, 100)),
        image("Crown", (0, 560), (160, 110), colour(1, 0.8, 0.2), "star"),
        image("HeroVfx", (0, 170), (460, 460), colour(1, 0.9, 0.5, 0.35), "star"),
        image("Hero", (0, 170), (360, 360), WHITE, "hero_hercules"),
        text("Discription1", "The strongest hero of the castle.", 38, WHITE, (0, -60), (800, 60)),
        text("Discription2", "He fights for you in every battle.", 34, colour(0.85, 0.85, 0.9), (0, -120), (800, 60)),
        text("OldPrice", "", 40, WHITE, (-150, -270), (260, 60)),
        image("Line", (-150, -230), (200, 6), colour(0.9, 0.15, 0.1)),
        text("Lable", "SALE", 44, colour(1, 0.85, 0.3), (150, -230), (260, 60)),
        button_node("BtnBuySale", colour(0.25, 0.7, 0.3), [text("NewPrice", "", 56, WHITE, (0, 0), (560, 130))]),
        button_node("BtnBuyOld", colour(0.25, 0.7, 0.3), [text("OldPrice2", "", 56, WHITE, (0, 0), (560, 130))],
                    active=False),
        text("Timer", "", 40, colour(1, 0.85, 0.3), (0, -440), (700, 60),
             {"type": "TimerUI", "fields": {"timer": "Panel/Timer"}}),
    ]
    close = {"name": "CloseButton", "components": [
        rect((0, 1), (0, 1), (90, -90), (120, 120)),
        {"type": "Image", "fields": {"color": colour(0.7, 0.2, 0.2), "sprite": "button"}},
        {"type": "Button", "fields": {"targetGraphic": "Panel/CloseButton"}},
        {"type": "CanvasGroup", "fields": {"interactable": False}}],
        "children": [text("Label", "X", 60, WHITE, (0, 0), (120, 120))]}
    panel_children.append(close)
    return {"name": "Popup_Hero_Claim", "components": [
        rect((0, 0), (1, 1)),
        {"type": "UIInAppPopup", "fields": {
            "nodes": ["Gold", "Gem"], "troll": "hercules", "troll_sale": "hero_sale", "background": "Background",
            "header": "Panel/Header", "crown": "Panel/Crown", "panel": "Panel", "discription1": "Panel/Discription1",
            "discription2": "Panel/Discription2", "hero": "Panel/Hero", "heroVfx": "Panel/HeroVfx",
            "btnBuyOld": "Panel/BtnBuyOld", "btnBuySale": "Panel/BtnBuySale", "oldPrice": "Panel/OldPrice",
            "oldPrice2": "Panel/BtnBuyOld/OldPrice2", "newPrice": "Panel/BtnBuySale/NewPrice", "line": "Panel/Line",
            "lable": "Panel/Lable", "timer": "Panel/Timer", "btnClose": "Panel/CloseButton",
            "oldPriceColor": colour(0.75, 0.75, 0.75), "timerUI": "Panel/Timer", "closeButtonShowDelay": 0.5}}],
        "children": [
            {"name": "Background", "components": [
                rect((0, 0), (1, 1)), {"type": "Image", "fields": {"color": colour(0, 0, 0, 0.75)}}]},
            {"name": "Panel", "components": [
                centred((0, 0), (900, 1300)),
                {"type": "Image", "fields": {"color": colour(0.25, 0.15, 0.35), "sprite": "panel"}}],
             "children": panel_children}]}


def write(document):
    with open(os.path.join(HERE, document["name"] + ".json"), "w") as out:
        json.dump(document, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    write(shop())
    write(hero_claim_popup())
