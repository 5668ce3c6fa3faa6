#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk::Settings {

// How rare a hero is; its card shows the glow and label of this rank.
enum class Rarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// One hero of the game as its asset describes it. Templates, pictures, sounds and shop items are
// named, not held, so saves and formulas can read the record without the layers that resolve
// those names.
struct HeroArchetype {
    HeroArchetype() = default;
    // A record that only names its hero, as lookups and older assets have it.
    HeroArchetype(std::string stored) : saveName(std::move(stored)) {}

    // As written in the asset; it builds the hero's old per-hero keys.
    std::string saveName;

    // Shown by the hero's offer popup.
    std::string PreviewName;
    // Sound assets: placed on the castle from the shop or the card, taken off from the card.
    std::string InitSFX;
    std::string RemoveSFX;
    // The hero's object template (a unit carrying the Hero component).
    std::string hero;
    // Shop item ids: the regular one and the one offered while the sale timer runs.
    std::string shopItem;
    std::string shopItemSale;
    bool UseSaleInTawern = false;
    // Sprite names: the card's picture, the offer popup's picture and the card's two backgrounds.
    std::string Sprite;
    std::string PopupSprite;
    std::string FirstDescription;
    std::string SecondDescription;
    std::string BackGroundSprite;
    std::string ButtonSprite;
    // Gains per hero level.
    float healthPerLevel = 2.0f;
    float radiusPerLevel = 2.0f;
    float damagePerLevel = 2.0f;
    // Level numbers (level id + 1) on which the hero's balloon is offered, increasing.
    std::vector<int32_t> addOptionLevels;
    // Object templates of the hero's balloon and of its offer popup.
    std::string balloon;
    std::string popup;
    bool hideInTavernUntilBought = false;
    int32_t rarity = static_cast<int32_t>(Rarity::Common);

    const std::string& StoredSaveName() const { return saveName; }
    // The hero's save key: the stored save name lower-cased.
    std::string SaveName() const {
        std::string key = saveName;
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return key;
    }
    // An unknown rank reads as the rarest, so a newer asset never shows a missing glow.
    Rarity CurrentRarity() const {
        return rarity >= 0 && rarity <= static_cast<int32_t>(Rarity::Epic) ? static_cast<Rarity>(rarity)
                                                                           : Rarity::Legendary;
    }

    void Visit(Engine::FieldVisitor& v) {
        v.Field("saveName", saveName);
        v.Field("PreviewName", PreviewName);
        v.Field("InitSFX", InitSFX);
        v.Field("RemoveSFX", RemoveSFX);
        v.Field("hero", hero);
        v.Field("shopItem", shopItem);
        v.Field("shopItemSale", shopItemSale);
        v.Field("UseSaleInTawern", UseSaleInTawern);
        v.Field("Sprite", Sprite);
        v.Field("PopupSprite", PopupSprite);
        v.Field("FirstDescription", FirstDescription);
        v.Field("SecondDescription", SecondDescription);
        v.Field("BackGroundSprite", BackGroundSprite);
        v.Field("ButtonSprite", ButtonSprite);
        v.Field("healthPerLevel", healthPerLevel);
        v.Field("radiusPerLevel", radiusPerLevel);
        v.Field("damagePerLevel", damagePerLevel);
        v.Field("addOptionLevels", addOptionLevels);
        v.Field("balloon", balloon);
        v.Field("popup", popup);
        v.Field("hideInTavernUntilBought", hideInTavernUntilBought);
        v.Field("rarity", rarity);
    }
};

}  // namespace Bowfolk::Settings
