/*
 * Turns the skin catalogue and the player's saved record into live skin objects, unlocks them as
 * play goes on and hands their state back to the save. The code relies on an order: Inject or Use
 * first, then Deserialize, then LateInitialize, which joins each setup with its saved entry and
 * subscribes to the level, the statistics and the shop. After that those events change flags on
 * the skins and end in RecordChange, which schedules a save and tells the listeners. The three
 * vectors own the skins; the equipped ones are plain pointers into them.
 */
#include "collection/skins/skins_service.h"

#include <map>
#include <utility>

#include "battle/level/level_service.h"
#include "collection/player_stats/i_player_stats_service.h"
#include "collection/skins/skins_settings.h"
#include "economy/wallet/currency_factory.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/progression_signals.h"
#include "persistence/settings/settings_instance.h"

namespace Bowfolk {

void SkinsService::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    // services_.settings is not filled here, so Settings() falls back to this instance; a
    // catalogue passed through Use takes precedence over it.
    settingsInstance_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<SkinsSettings>>();
    services_.levels = injector.TryGet<LevelService>();
    services_.shop = injector.TryGet<ISkinsShop>();
    services_.stats = injector.TryGet<PlayerStats::IPlayerStatsService>();
    services_.signalBus = injector.TryGet<Engine::SignalBus>();
    services_.world = injector.container().world();
    services_.currencies = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
}

// Replaces the whole set at once: a member left null in `services` also drops what Inject had
// found. settingsInstance_ is not touched.
void SkinsService::Use(Services services) {
    services_ = std::move(services);
}

SkinsSettings* SkinsService::Settings() const {
    if (services_.settings) return services_.settings.get();
    return settingsInstance_ ? settingsInstance_->S().get() : nullptr;
}

void SkinsService::LateInitialize() {
    // A second run would subscribe every handler twice and rebuild the lists, which could leave
    // selected_ pointing at a destroyed skin.
    if (built_) return;
    built_ = true;
    SkinsSettings* settings = Settings();
    if (settings) {
        // Must come before the skins are made: they share these setup objects, which should
        // already carry their unit data and materials.
        settings->Prepare(services_.world, services_.currencies.get());
        const Skins::SkinsSaveData* saved = loadedData_.get();
        static const std::optional<std::string> kNone;
        BuildKind(settings->ColorSkins(), saved ? saved->ActiveColorSkinID : kNone, colors_, activeColor_);
        BuildKind(settings->ArmamentSkins(), saved ? saved->ActiveArmamentSkinID : kNone, armaments_,
                  activeArmament_);
        BuildKind(settings->ProjectileTrailSkins(), saved ? saved->ActiveProjectileTrailSkinID : kNone,
                  trails_, activeTrail_);
    } else {
        Engine::Log::Error(
            "[SkinsService] No skins settings were loaded (Settings/SkinsSettings); the "
            "player has no skins");
    }
    updated_.Invoke();
    // BuildKind has already tested each skin once. Skins unlocked there are passed over now, so
    // they fire no second signal, and the pass schedules the save that keeps those unlocks.
    UnlockPass();

    // The subscriptions follow the build, so a level, statistics or shop event cannot reach
    // half-built lists through them.
    if (LevelService* levels = services_.levels.get()) {
        connections_ += levels->OnLevelIterated.Subscribe([this](const LevelInfo&) { UnlockPass(); });
        connections_ += levels->OnLevelSet.Subscribe([this](const LevelInfo&) { UnlockPass(); });
    }
    if (services_.stats) connections_ += services_.stats->UpdatedEvent().Subscribe([this] { UnlockPass(); });
    if (ISkinsShop* shop = services_.shop.get()) {
        // A shop update runs no unlock test; it is only saved and passed on to the listeners of
        // updated_.
        connections_ += shop->UpdatedEvent().Subscribe([this] { RecordChange(); });
        connections_ += shop->BoughtEvent().Subscribe(
            [this](Skins::ISkin* skin, Skins::SkinBuySource source) { OnBought(skin, source); });
    }
    updated_.Invoke();
}

// Makes one skin per setup in catalogue order, lays the saved flags over it, then tests it for
// unlocking. A saved entry whose ID has left the catalogue finds no skin and is missing from the
// next record built.
template <typename TSkin, typename TSetup>
void SkinsService::BuildKind(const std::vector<std::shared_ptr<TSetup>>& setups,
                             const std::optional<std::string>& savedActive,
                             std::vector<std::shared_ptr<TSkin>>& skins, TSkin*& active) {
    // The first of repeated saved entries wins; entries without an ID are passed over.
    std::map<std::string, const Skins::SkinSaveData*, std::less<>> saved;
    // The map holds pointers into loadedData_, so that record must stay unchanged while the kind
    // is built.
    if (loadedData_)
        for (const Skins::SkinSaveData& entry : loadedData_->Skins)
            if (!entry.ID.empty()) saved.emplace(entry.ID, &entry);

    skins.clear();
    active = nullptr;
    for (const std::shared_ptr<TSetup>& setup : setups) {
        if (!setup) continue;
        auto skin = std::make_shared<TSkin>();
        skin->Setup(setup);
        skins.push_back(skin);
        // The saved choice is taken by ID alone, without asking whether the skin is unlocked. If
        // two setups share the ID, the first is worn.
        if (!active && savedActive && *savedActive == skin->ID()) active = skin.get();
        if (auto found = saved.find(skin->ID()); found != saved.end()) {
            const Skins::SkinSaveData& entry = *found->second;
            skin->SetBought(entry.Bought);
            skin->SetUnlocked(entry.Unlocked);
            skin->SetIsNew(entry.IsNew);
            skin->SetNewSkinPopupShown(entry.NewSkinPopupShown);
            skin->SetAdsWatchCount(entry.AdsWatchCount);
        }
        if (setup->Default()) {
            // Owned from the first start, whatever an older save says.
            skin->SetBought(true);
            skin->SetIsNew(false);
            skin->SetNewSkinPopupShown(true);
        }
        // Has to follow the restored flags: a skin saved as unlocked returns at once and is not
        // announced again at each start. A new unlock can fire its signal here while the later
        // kinds are still empty.
        UnlockTest(*skin);
    }
    // Covers a first start and a saved ID that is no longer listed; an empty kind keeps a null
    // active skin.
    if (!active && !skins.empty()) active = skins.front().get();
}

// Unlocking goes one way: an unlocked skin is left alone, so a lower level or kill count never
// locks it again, and its progress is no longer updated here.
void SkinsService::UnlockTest(Skins::ISkin& skin) {
    if (skin.Unlocked()) return;
    switch (skin.UnlockTargetType()) {
        case Skins::SkinUnlockTargetType::CompleteLevel: {
            const int32_t level = services_.levels ? services_.levels->CurrentLevel() : 0;
            // Reaching the target level is enough: with target 5, level 4 gives 5 < 5 and stays
            // locked, level 5 gives 5 < 6 and unlocks.
            skin.SetUnlocked(skin.UnlockTarget() < level + 1);
            skin.SetUnlockProgress(level);
            break;
        }
        case Skins::SkinUnlockTargetType::KillEnemies: {
            const int32_t kills = services_.stats ? services_.stats->KilledEnemiesCount() : 0;
            skin.SetUnlocked(kills >= skin.UnlockTarget());
            skin.SetUnlockProgress(kills);
            break;
        }
        // Other target types are not decided by level or kills, so neither the unlocked flag nor
        // the progress is changed.
        default:
            return;
    }
    if (!skin.Unlocked()) return;
    // Only a skin still to be bought gets the new mark; default skins, set as bought before their
    // test, do not.
    skin.SetIsNew(!skin.Bought());
    if (services_.signalBus) services_.signalBus->TryFire(Signals::SkinUnlocked(skin.shared_from_this()));
}

// Records a change even when nothing was unlocked, because the progress of locked skins may have
// moved and screens need to hear of it.
void SkinsService::UnlockPass() {
    for (Skins::ISkin* skin : AllSkins()) UnlockTest(*skin);
    RecordChange();
}

void SkinsService::RecordChange() {
    ScheduleSave();
    updated_.Invoke();
}

// The order is part of the save layout, since WrittenIsCurrent compares entries by position, and
// it also decides which skin the popup offers first.
std::vector<Skins::ISkin*> SkinsService::AllSkins() const {
    std::vector<Skins::ISkin*> all;
    all.reserve(colors_.size() + armaments_.size() + trails_.size());
    for (const auto& skin : colors_) all.push_back(skin.get());
    for (const auto& skin : armaments_) all.push_back(skin.get());
    for (const auto& skin : trails_) all.push_back(skin.get());
    return all;
}

bool SkinsService::IsSkinActive(const Skins::ISkin* skin) const {
    // Without this, null would match the null active pointer of an empty kind.
    if (!skin) return false;
    return skin == static_cast<const Skins::ISkin*>(activeColor_) ||
           skin == static_cast<const Skins::ISkin*>(activeArmament_) ||
           skin == static_cast<const Skins::ISkin*>(activeTrail_);
}

namespace {

// The collection's own object for `skin`, so a skin of another collection is never equipped.
template <typename TSkin>
TSkin* Owned(const std::vector<std::shared_ptr<TSkin>>& skins, Skins::ISkin* skin) {
    for (const auto& own : skins)
        if (own.get() == skin) return own.get();
    return nullptr;
}

}  // namespace

// Equips an unlocked skin in its own kind and leaves the other kinds as they are. Being bought is
// not required here, so callers that care must check it themselves.
void SkinsService::ActivateSkin(Skins::ISkin* skin) {
    if (!skin || IsSkinActive(skin) || !skin->Unlocked()) return;
    if (Skins::ColorSkin* color = Owned(colors_, skin)) {
        // The pointer is set before the event, so listeners already read the new skin; updated_
        // follows later through RecordChange.
        activeColor_ = color;
        colorChanged_.Invoke();
    } else if (Skins::ArmamentSkin* armament = Owned(armaments_, skin)) {
        activeArmament_ = armament;
        armamentChanged_.Invoke();
    } else if (Skins::ProjectileTrailSkin* trail = Owned(trails_, skin)) {
        activeTrail_ = trail;
        trailChanged_.Invoke();
    } else {
        Engine::Log::Warning("[SkinsService] Skin '{}' is not one of the collection's; it is not equipped",
                             skin->ID());
        return;
    }
    RecordChange();
}

// Null is accepted and clears the selection. Picking the same skin again does nothing unless it
// still carried the new mark.
void SkinsService::SelectSkin(Skins::ISkin* skin) {
    bool viewed = false;
    if (skin && skin->IsNew()) {
        skin->SetIsNew(false);
        viewed = true;
    }
    if (skin != selected_) {
        selected_ = skin;
        selectedChanged_.Invoke();
        RecordChange();
    } else if (viewed) {
        RecordChange();
    }
}

namespace {

bool Offerable(const Skins::ISkin& skin) {
    return skin.Unlocked() && !skin.Bought() && !skin.DisablePopUp();
}

}  // namespace

// Changes nothing itself: the same skin is returned on each call until MarkNewSkinPopupShown is
// called for it or it stops being offerable.
bool SkinsService::TryGetNewUnlockedSkinForPopup(Skins::ISkin*& skin) const {
    for (Skins::ISkin* candidate : AllSkins())
        if (Offerable(*candidate) && !candidate->NewSkinPopupShown()) {
            skin = candidate;
            return true;
        }
    skin = nullptr;
    return false;
}

// Walks round the offerable skins, one per call, and saves the position so the turn goes on after
// a restart. The index counts within the current candidates, not the whole collection, so buying
// or unlocking a skin shifts what it points at.
bool SkinsService::TryGetNextUnlockedNotBoughtSkin(Skins::ISkin*& skin) {
    std::vector<Skins::ISkin*> candidates;
    for (Skins::ISkin* candidate : AllSkins())
        if (Offerable(*candidate)) candidates.push_back(candidate);
    if (candidates.empty()) {
        skin = nullptr;
        return false;
    }
    const auto count = static_cast<int32_t>(candidates.size());
    // A negative saved value would give a negative remainder and index outside the list. Too large
    // a value wraps: with 3 candidates, 5 picks index 2 and the next position is 0.
    if (nextIndex_ < 0) nextIndex_ = 0;
    const int32_t index = nextIndex_ % count;
    skin = candidates[static_cast<size_t>(index)];
    nextIndex_ = (index + 1) % count;
    RecordChange();
    return true;
}

void SkinsService::MarkNewSkinPopupShown(Skins::ISkin* skin) {
    if (!skin || skin->NewSkinPopupShown()) return;
    skin->SetNewSkinPopupShown(true);
    RecordChange();
}

// Clears the new mark and the pending popup before equipping, so listeners of the equip events see
// the final flags. The signal and bought_ come last, after the save is scheduled.
void SkinsService::OnBought(Skins::ISkin* skin, Skins::SkinBuySource source) {
    if (!skin) return;
    skin->SetIsNew(false);
    skin->SetNewSkinPopupShown(true);
    ActivateSkin(skin);
    // The purchase is saved even when the skin was already worn (the first of a kind is worn
    // before it is owned), where equipping it changes nothing.
    RecordChange();
    if (services_.signalBus)
        services_.signalBus->TryFire(Signals::SkinBought(skin->shared_from_this(), source));
    bought_.Invoke(skin, source);
}

namespace {

// A kind with nothing equipped matches only a record that holds no ID for it.
bool SameId(const std::optional<std::string>& written, const Skins::ISkin* active) {
    return active ? written && *written == active->ID() : !written;
}

bool SameEntry(const Skins::SkinSaveData& written, const Skins::ISkin& skin) {
    return written.ID == skin.ID() && written.Bought == skin.Bought() &&
           written.Unlocked == skin.Unlocked() && written.IsNew == skin.IsNew() &&
           written.NewSkinPopupShown == skin.NewSkinPopupShown() &&
           written.AdsWatchCount == skin.AdsWatchCount();
}

}  // namespace

bool SkinsService::WrittenIsCurrent() const {
    if (!written_) return false;
    const Skins::SkinsSaveData& save = *written_;
    if (!SameId(save.ActiveColorSkinID, activeColor_) ||
        !SameId(save.ActiveArmamentSkinID, activeArmament_) ||
        !SameId(save.ActiveProjectileTrailSkinID, activeTrail_) ||
        save.NextUnlockedNotBoughtSkinIndex != nextIndex_ ||
        save.Skins.size() != colors_.size() + armaments_.size() + trails_.size())
        return false;
    // One index runs through all three lists, so they must be compared in the order of AllSkins.
    // The size check above keeps it within save.Skins.
    size_t i = 0;
    const auto same = [&](const auto& skins) {
        for (const auto& skin : skins)
            if (!SameEntry(save.Skins[i++], *skin)) return false;
        return true;
    };
    return same(colors_) && same(armaments_) && same(trails_);
}

std::shared_ptr<Skins::SkinsSaveData> SkinsService::Serialize() {
    // A save written before the collection is built keeps what was loaded; the loaded record is
    // only ever replaced, never changed, so the document may share it.
    if (!built_ && loadedData_) return loadedData_;
    // The skins change one flag at a time and seldom: while every value still matches the record
    // handed to the last save, that record is handed again instead of a new list of every skin.
    // The records handed over are never changed: a change makes a new one.
    if (WrittenIsCurrent()) return written_;
    // Before the build and without a loaded record, this yields a record with no equipped IDs and
    // no skins.
    auto save = std::make_shared<Skins::SkinsSaveData>();
    if (activeColor_) save->ActiveColorSkinID = activeColor_->ID();
    if (activeArmament_) save->ActiveArmamentSkinID = activeArmament_->ID();
    if (activeTrail_) save->ActiveProjectileTrailSkinID = activeTrail_->ID();
    save->NextUnlockedNotBoughtSkinIndex = nextIndex_;
    for (const Skins::ISkin* skin : AllSkins())
        save->Skins.push_back({skin->ID(), skin->Bought(), skin->Unlocked(), skin->IsNew(),
                               skin->NewSkinPopupShown(), skin->AdsWatchCount()});
    written_ = save;
    return save;
}

// Only the rotation index takes effect at once. The flags and equipped IDs wait for
// LateInitialize, which reads them a single time, so loading must come before it.
void SkinsService::Deserialize(std::shared_ptr<Skins::SkinsSaveData> save, Engine::DateTime) {
    loadedData_ = std::move(save);
    nextIndex_ = loadedData_ ? loadedData_->NextUnlockedNotBoughtSkinIndex : 0;
    // Forgets the record of the earlier state, so the next save after the build makes a new one.
    written_.reset();
}

}  // namespace Bowfolk
