/*
 * Fills an event's parameters with the player's current state and passes the event to the
 * analytics facade. TrackGameEvent first runs AddDefaultContext, which asks the container for one
 * service after another and writes into the caller's own map, then looks up the facade and sends.
 * Entries already in the map win over the defaults, so a caller can override one by setting it
 * beforehand.
 */
#include "services/ads_analytics/analytics/analytics_game_event_tracker.h"

#include "battle/level/level_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "persistence/configs/firebase_ab_group_service.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/game_saves/game_save_components.h"
#include "persistence/game_saves/gods_save.h"
#include "persistence/game_saves/heroes_save.h"
#include "persistence/game_saves/player_profiler.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Analytics {

namespace {

// The currency is chosen at compile time: Balance<Wallet::Gold>(wallet) unwraps that amount into a
// plain int32_t for the map.
template <typename Currency>
int32_t Balance(const Wallet::IWallet& wallet) {
    return wallet.GetAmountOf<Currency>().Value();
}

}  // namespace

// Keeps only a bare pointer, so the container must outlive this tracker.
AnalyticsGameEventTracker::AnalyticsGameEventTracker(Engine::Injector& injector)
    : container_(&injector.container()) {}

AnalyticsGameEventTracker::AnalyticsGameEventTracker(Engine::DiContainer& container)
    : container_(&container) {}

void AnalyticsGameEventTracker::TrackGameEvent(const std::vector<std::string>& tags,
                                               const std::string& eventName,
                                               ::Bowfolk::GameEventParameters& parameters) {
    // A service that throws halfway costs its own entry and the ones after it, not those before.
    // If the wallet throws, for example, playtime, level_count and payer are already in the map
    // and still go.
    try {
        AddDefaultContext(parameters);
    } catch (const std::exception& e) {
        // The event still goes, with what the context had so far.
        Engine::Log::Error("[AnalyticsGameEventTracker] The default context of \"{}\" is incomplete: {}",
                           eventName, e.what());
    }
    // Looked up after the context, so the caller's map has been filled even when there is no
    // facade and nothing is sent.
    auto analytics = container_->TryResolve<IAnalytics>();
    if (!analytics) {
        Engine::Log::Warning("[AnalyticsGameEventTracker] No analytics facade: \"{}\" is not sent",
                             eventName);
        return;
    }
    analytics->TrackGameEventWithTag(tags, eventName, parameters);
}

void AnalyticsGameEventTracker::AddDefaultContext(::Bowfolk::GameEventParameters& parameters) {
    using namespace Thornvale::Bowfolk;
    auto& p = parameters;
    if (auto profiler = container_->TryResolve<::Bowfolk::PlayerProfiler::IPlayerProfiler>())
        p.SetIfMissing("playtime", profiler->Playtime());
    if (auto levels = container_->TryResolve<::Bowfolk::LevelService>())
        p.SetIfMissing("level_count", levels->LevelsPlayed());
    // A second lookup of the same service keeps payer behind level_count. It is a flag, not a
    // count: three purchases give 1.
    if (auto profiler = container_->TryResolve<::Bowfolk::PlayerProfiler::IPlayerProfiler>())
        p.SetIfMissing("payer", profiler->PurchasesCount() > 0 ? int32_t{1} : int32_t{0});
    if (auto wallet = container_->TryResolve<Wallet::IWallet>()) {
        p.SetIfMissing("coin_balance", Balance<Wallet::Gold>(*wallet));
        p.SetIfMissing("gems_balance", Balance<Wallet::Gem>(*wallet));
        p.SetIfMissing("davizer_balance", Balance<Wallet::Davizer>(*wallet));
        p.SetIfMissing("zeus_token_balance", Balance<Wallet::ZeusToken>(*wallet));
        p.SetIfMissing("ares_token_balance", Balance<Wallet::AresToken>(*wallet));
        p.SetIfMissing("ymir_token_balance", Balance<Wallet::YmirToken>(*wallet));
        p.SetIfMissing("slingshot_coin_balance", Balance<Wallet::SlingshotCoin>(*wallet));
        p.SetIfMissing("slingshot_ticket_balance", Balance<Wallet::SlingshotTicket>(*wallet));
    }
    if (auto economy = container_->TryResolve<Save::EconomySave>()) {
        // The save counts levels from zero and the event from one: a castle level of 0 goes out as
        // 1.
        p.SetIfMissing("army_level", economy->ArmyLevel() + 1);
        p.SetIfMissing("castle_level", economy->CastleLevel() + 1);
        p.SetIfMissing("gear_level", economy->GearLevel() + 1);
    }
    // Until the slingshot mode reports its upgrades, a player has none of them: level 1 each.
    auto slingshot = container_->TryResolve<ISlingshotUpgradeLevels>();
    p.SetIfMissing("slingshot_launch_force_level", (slingshot ? slingshot->LaunchForceLevel() : 0) + 1);
    p.SetIfMissing("slingshot_aerodynamics_level", (slingshot ? slingshot->AerodynamicsLevel() : 0) + 1);
    p.SetIfMissing("slingshot_income_level", (slingshot ? slingshot->IncomeLevel() : 0) + 1);
    // A negative index leaves "god" out before the cast to size_t further down. A "god" set by the
    // caller skips the lookups, which is why a plain Set is enough at the end.
    if (auto gods = container_->TryResolve<Save::GodsSave>();
        gods && gods->SelectedGodIndex() >= 0 && !p.Contains("god"))
        if (auto collection = container_->TryResolve<Settings::ISettingsInstance<GodAssetsCollection>>())
            if (auto assets = collection->S();
                // A saved pick past the list is no god: the statues warn about it once, and every
                // event of the game would log it again.
                assets && static_cast<size_t>(gods->SelectedGodIndex()) < assets->GodAssets().size())
                if (const GodAsset* god = assets->GetAssetByIndex(gods->SelectedGodIndex()))
                    p.Set("god", god->Name);
    if (auto heroes = container_->TryResolve<Save::HeroesSave>()) {
        std::string bought;
        std::string equipped;
        // The separator follows each name, so bought heroes saved as a and b give "a, b, ". With
        // no match the strings stay empty, and their entries are still set.
        for (const auto& [saveName, hero] : heroes->Heroes()) {
            if (!hero) continue;
            if (hero->IsBought()) bought += saveName + ", ";
            if (hero->EquipIndex() >= 0) equipped += saveName + ", ";
        }
        p.SetIfMissing("heroes", bought);
        p.SetIfMissing("equip_heroes", equipped);
    }
    if (auto groups = container_->TryResolve<::Bowfolk::Firebase::FirebaseAbGroupService>()) {
        std::string group = groups->CurrentAbGroup();
        // Unlike the hero lists, an empty group gets no entry.
        if (!group.empty()) p.SetIfMissing("ab_group", std::move(group));
    }
}

}  // namespace Thornvale::Analytics
