/*
 * Turns popup settings assets into objects that say when each offer may open.
 * LoadProposalPopupSettings reads the document, creates the kind named by its type marker and
 * fills in the members; saves and configs arrive later, through Inject. From then on the kinds
 * only answer questions: IsReadyOnLevel and IsForcedOnLevel pick candidates for the rotation and
 * for forced levels, while Allowed has the last word on these and on the start-game popup.
 * Purchases are read from the saves at each call, so nothing has to be refreshed.
 */
#include "meta/proposals/proposal_popup_settings.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_store.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/typed_document.h"
#include "meta/proposals/hero_proposal_popup_settings.h"
#include "persistence/configs/features_config.h"
#include "persistence/game_configs/offers_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

// The plain kind is never ready and never allowed, so it cannot open even on a level listed in
// ForceOnLevels. A new kind has to override both this and Allowed to be offered by the rotation.
bool ProposalPopupSettings::IsReadyOnLevel(int32_t) const {
    return false;
}

bool ProposalPopupSettings::Allowed(int32_t) const {
    return false;
}

// An empty list forces the popup on no level.
bool ProposalPopupSettings::IsForcedOnLevel(int32_t levelID) const {
    return std::find(ForceOnLevels.begin(), ForceOnLevels.end(), levelID) != ForceOnLevels.end();
}

void ProposalPopupSettings::Inject(Engine::Injector&) {}

void ProposalPopupSettings::Visit(Engine::FieldVisitor& v) {
    v.Field("popup", popup);
    v.Field("defaultOnStartGame", defaultOnStartGame);
    v.Field("ForceOnLevels", ForceOnLevels);
}

// --- no-ads

int32_t NoAdsProposalPopupSettings::StartLevel() const {
    return offersConfig ? offersConfig->NoAdsStartProposalAfterLevel
                        : Thornvale::Bowfolk::OffersConfig().NoAdsStartProposalAfterLevel;
}

bool NoAdsProposalPopupSettings::IsReadyOnLevel(int32_t currentLevel) const {
    return currentLevel >= StartLevel();
}

// Repeats the level test of IsReadyOnLevel because the start-game and forced paths ask only
// Allowed. With a configured level of 4, level id 4 already passes and 3 does not.
bool NoAdsProposalPopupSettings::Allowed(int32_t currentLevel) const {
    // Without its save the offer cannot tell whether no-ads was bought: it stays away.
    return adsSave && !adsSave->NoAdsBought() && currentLevel >= StartLevel();
}

void NoAdsProposalPopupSettings::Inject(Engine::Injector& injector) {
    adsSave = injector.TryGet<Thornvale::Bowfolk::Save::AdsSave>();
    offersConfig = injector.TryGet<Thornvale::Bowfolk::OffersConfig>();
}

void NoAdsProposalPopupSettings::Visit(Engine::FieldVisitor& v) {
    ProposalPopupSettings::Visit(v);
    v.Field("level", level);
}

// --- starter packs

int32_t StarterPackProposalPopupSettings::UnlockLevel() const {
    return featuresConfig ? featuresConfig->StarterPackUnlockAtLevel
                          : Thornvale::Bowfolk::FeaturesConfig().StarterPackUnlockAtLevel;
}

bool StarterPackProposalPopupSettings::IsReadyOnLevel(int32_t currentLevel) const {
    return currentLevel >= UnlockLevel();
}

bool StarterPackProposalPopupSettings::Allowed(int32_t currentLevel) const {
    // The save is tested first because both TierBought overrides dereference it unchecked; the
    // order of these conditions must stay.
    return starterPackSave && currentLevel >= UnlockLevel() && !TierBought();
}

void StarterPackProposalPopupSettings::Inject(Engine::Injector& injector) {
    starterPackSave = injector.TryGet<Thornvale::Bowfolk::Save::StarterPackSave>();
    featuresConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
}

bool StarterPackRegularProposalPopupSettings::TierBought() const {
    return starterPackSave->RegularBought();
}

bool StarterPackPremiumProposalPopupSettings::TierBought() const {
    return starterPackSave->PremiumBought();
}

// --- loading

std::shared_ptr<ProposalPopupSettings> CreateProposalPopupSettings(std::string_view typeName) {
    if (typeName == ProposalPopupSettings::kTypeName) return std::make_shared<ProposalPopupSettings>();
    if (typeName == NoAdsProposalPopupSettings::kTypeName)
        return std::make_shared<NoAdsProposalPopupSettings>();
    if (typeName == StarterPackRegularProposalPopupSettings::kTypeName)
        return std::make_shared<StarterPackRegularProposalPopupSettings>();
    if (typeName == StarterPackPremiumProposalPopupSettings::kTypeName)
        return std::make_shared<StarterPackPremiumProposalPopupSettings>();
    if (typeName == HeroProposalPopupSettings::kTypeName)
        return std::make_shared<HeroProposalPopupSettings>();
    if (typeName == MerlinProposalPopupSettings::kTypeName)
        return std::make_shared<MerlinProposalPopupSettings>();
    if (typeName == OdysseusProposalPopupSettings::kTypeName)
        return std::make_shared<OdysseusProposalPopupSettings>();
    return nullptr;
}

std::shared_ptr<ProposalPopupSettings> LoadProposalPopupSettings(const Engine::AssetStore& store,
                                                                 std::string_view name) {
    const Engine::JsonAsset asset = store.ReadJson(name);
    // Covers two failures: no document at all, logged with the store's own error, and valid JSON
    // whose top level is something else, such as an array.
    if (!asset.document || !asset.document->is_object()) {
        Engine::Log::Error("[ProposalController] The proposal popup asset {} cannot be read: {}", name,
                           asset.document ? "not an object" : asset.error);
        return nullptr;
    }
    // A document without a type marker gives an empty name, which matches no kind and ends in the
    // error below.
    const std::string type = Engine::TypeMarker(*asset.document).value_or(std::string());
    std::shared_ptr<ProposalPopupSettings> settings = CreateProposalPopupSettings(type);
    if (!settings) {
        Engine::Log::Error("[ProposalController] The proposal popup asset {} is of the unknown kind '{}'",
                           name, type);
        return nullptr;
    }
    // Only the asset's members are filled here. The caller still has to call Inject; until then
    // the no-ads, starter pack and hero kinds have no save and refuse to be shown.
    Engine::ReadTypedMembers(*asset.document, asset.file, *settings);
    return settings;
}

}  // namespace Bowfolk
