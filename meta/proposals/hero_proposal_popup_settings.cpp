/*
 * Decides when a hero's popup may be proposed, from the hero's saved record and either the asset's
 * own fields or the offers config. Both families go through HeroBought, which looks the record up
 * afresh on each call, so a purchase takes effect at the next question. Inject must have supplied
 * the heroes save before that; without it no hero is allowed.
 */
#include "meta/proposals/hero_proposal_popup_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/di/injector.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/hero_info.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

void HeroProposalSettingsBase::Inject(Engine::Injector& injector) {
    heroesSave = injector.TryGet<Thornvale::Bowfolk::Save::HeroesSave>();
}

void HeroProposalSettingsBase::Visit(Engine::FieldVisitor& v) {
    ProposalPopupSettings::Visit(v);
    v.Field("heroType", heroType);
}

std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> HeroProposalSettingsBase::Record() const {
    if (!heroesSave || heroType.empty()) return nullptr;
    // The save keys heroes by their save name lower-cased.
    std::string key = heroType;
    // Each byte goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return heroesSave->Of(key);
}

bool HeroProposalSettingsBase::HeroBought() const {
    const auto record = Record();
    // Without a record the hero cannot be told apart from a bought one: it is not proposed.
    return !record || record->IsBought();
}

// --- a hero after its balloon

bool HeroProposalPopupSettings::BalloonShown() const {
    const auto record = Record();
    return record && record->BalloonFirstShowed();
}

bool HeroProposalPopupSettings::IsReadyOnLevel(int32_t currentLevel) const {
    return ignoreBalloon ? currentLevel >= level : BalloonShown();
}

// The level is not tested here: with ignoreBalloon set, only IsReadyOnLevel holds the popup back
// until `level`, so a caller that asks Allowed alone does not wait for it.
bool HeroProposalPopupSettings::Allowed(int32_t) const {
    return !HeroBought() && (ignoreBalloon || BalloonShown());
}

void HeroProposalPopupSettings::Visit(Engine::FieldVisitor& v) {
    HeroProposalSettingsBase::Visit(v);
    v.Field("ignoreBalloon", ignoreBalloon);
    v.Field("level", level);
}

// --- Merlin and Odysseus, by the offers config

void OffersConfigHeroProposalSettings::Inject(Engine::Injector& injector) {
    // The base call supplies heroesSave; without it HeroBought would stay true and the popup would
    // never be allowed.
    HeroProposalSettingsBase::Inject(injector);
    offersConfig = injector.TryGet<Thornvale::Bowfolk::OffersConfig>();
}

void OffersConfigHeroProposalSettings::Visit(Engine::FieldVisitor& v) {
    HeroProposalSettingsBase::Visit(v);
    v.Field("level", level);
}

// Falls back to a default-constructed config when none was injected, so the subclass picks its
// field in the same way in both cases.
int32_t OffersConfigHeroProposalSettings::StartLevel() const {
    if (offersConfig) return StartLevel(*offersConfig);
    const Thornvale::Bowfolk::OffersConfig defaults;
    return StartLevel(defaults);
}

bool OffersConfigHeroProposalSettings::IsReadyOnLevel(int32_t currentLevel) const {
    return currentLevel >= StartLevel();
}

bool OffersConfigHeroProposalSettings::Allowed(int32_t) const {
    return !HeroBought();
}

// Replaces the base's list lookup with a single level. With a start level of 20, the popup is both
// forced and ready on 20, and only ready from 21 on.
bool OffersConfigHeroProposalSettings::IsForcedOnLevel(int32_t levelID) const {
    return levelID == StartLevel();
}

int32_t MerlinProposalPopupSettings::StartLevel(const Thornvale::Bowfolk::OffersConfig& config) const {
    return config.MerlinStartProposalAfterLevel;
}

int32_t OdysseusProposalPopupSettings::StartLevel(const Thornvale::Bowfolk::OffersConfig& config) const {
    return config.OdysseusStartProposalAfterLevel;
}

}  // namespace Bowfolk
