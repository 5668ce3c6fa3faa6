/*
 * Marks a hero's save record as bought, together with the level at which that happened. A normal
 * grant and a recovery share this step, but only the normal grant fires signals, so recovered
 * goods come back silently.
 */
#include "economy/catalogue/hero_item.h"

#include "battle/level/level_service.h"
#include "economy/catalogue/price_currencies.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/progression_signals.h"
#include "persistence/game_saves/heroes_save.h"

namespace Bowfolk {

bool HeroItem::CanBePurchased() {
    const auto& heroes = services().heroes;
    if (!heroes) return false;
    const auto& records = heroes->Heroes();
    const auto record = records.find(HeroId);
    if (record == records.end() || !record->second) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            Engine::Log::Error(
                "[HeroItem] The item '{}' names the hero '{}', which has no record; it is not sold", Id(),
                HeroId);
        }
        return false;
    }
    // A hero already bought or an item without a price is an ordinary refusal and is not logged.
    return !record->second->IsBought() && CurrentPricing() != nullptr;
}

void HeroItem::Recruit() {
    const BowfolkItemServices& own = services();
    const std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> hero =
        own.heroes ? own.heroes->Of(HeroId) : nullptr;
    // Thrown before anything is written, so a failed grant changes no record.
    if (!hero) throw ItemEffectFailed("the hero '" + HeroId + "' of item '" + Id() + "' has no record");
    hero->SetIsBought(true);
    // Without a level service the bought level is stored as 0.
    hero->SetBoughtLevel(own.levels ? own.levels->CurrentSequenceInfo().id : 0);
    if (Preferences) Preferences->Save();
}

void HeroItem::Grant() {
    Recruit();
    const BowfolkItemServices& own = services();
    // The hero is already recruited here, so a missing bus costs only the notifications.
    if (!own.signals) return;
    own.signals->TryFire(Signals::RecruitedNewHero{HeroId});
    const auto currency = CurrentCurrency();
    // The price kind is told by the currency's class; with no current currency the cast gives null
    // and the second signal is not fired.
    if (dynamic_cast<const AdCurrency*>(currency.get())) own.signals->TryFire(Signals::HeroAdPurchase{Id()});
}

void HeroItem::GrantRecoveredGoods() {
    Recruit();
}

void HeroItem::Visit(Engine::FieldVisitor& v) {
    BowfolkItem::Visit(v);
    v.Field("HeroId", HeroId);
}

}  // namespace Bowfolk
