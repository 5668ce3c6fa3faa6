/*
 * Keeps the dirty flag behind each tab badge current. A requester looks up its services in Inject,
 * follows one source event between OnEnable and OnDisable, and evaluates its condition at Start
 * and on that event. The results pass through SetDirty into EnableCounter and DisableCounter,
 * which raise the change event only when the flag flips.
 */
#include "screens/menu/a_counter_requester.h"

#include "collection/contracts/i_hero_manager.h"
#include "collection/contracts/i_skins_service.h"
#include "collection/gods/gods_shop.h"
#include "economy/contracts/i_wallet.h"
#include "economy/daily_rewards/daily_rewards_controller.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "framework/commands/provider.h"
#include "persistence/game_configs/god_assets_collection.h"
#include "persistence/settings/settings_instance.h"
#include "screens/menu/ui_main_panel_button.h"

namespace Bowfolk {

void ACounterRequester::EnableCounter() {
    if (requestDirty_) return;
    // Written before the event is raised, so a listener that reads RequestDirty() in its handler
    // gets the new value.
    requestDirty_ = true;
    onCounterChanged_.Invoke();
}

void ACounterRequester::DisableCounter() {
    if (!requestDirty_) return;
    requestDirty_ = false;
    onCounterChanged_.Invoke();
}

void ACounterRequester::Start() {
    CheckCondition();
}

void ACounterRequester::OnEnable() {
    source_ = SubscribeToSource();
}

void ACounterRequester::OnDisable() {
    // The handlers capture `this`, so they must not stay subscribed once the component is
    // disabled.
    source_.Disconnect();
}

void ACounterRequester::Visit(Engine::FieldVisitor& v) {
    // The name comes from the subclass constructor, "shopButton" or "menuButton", so one Visit
    // serves them all.
    v.Field(buttonField_, button_);
}

bool ACounterRequester::Blocked() const {
    const UIMainPanelButton* b = button_.Get();
    return !b || b->IsBlocked();
}

// ---- gods ----

void GodsCounterRequester::Inject(Engine::Injector& injector) {
    shop_ = injector.TryGet<GodsShop>();
    gods_ =
        injector.TryGet<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

Engine::Connection GodsCounterRequester::SubscribeToSource() {
    // Without a wallet nothing triggers a recheck, and the result from Start stands.
    if (!wallet_) return {};
    return wallet_->UpdatedEvent().Subscribe([this] { CheckCondition(); });
}

void GodsCounterRequester::CheckCondition() {
    bool dirty = false;
    const auto collection = gods_ ? gods_->S() : nullptr;
    if (!Blocked() && shop_ && collection) {
        for (const Thornvale::Bowfolk::GodAsset& god : collection->GodAssets())
            if (shop_->CheckAvailability(&god)) {
                // One god that qualifies is enough, so the search stops at the first.
                dirty = true;
                break;
            }
    }
    SetDirty(dirty);
}

// ---- heroes ----

void HeroesCounterRequester::Inject(Engine::Injector& injector) {
    heroes_ = injector.TryGet<Thornvale::Core::IProvider<IHeroManager>>();
    wallet_ = injector.TryGet<Thornvale::Wallet::IWallet>();
}

Engine::Connection HeroesCounterRequester::SubscribeToSource() {
    if (!wallet_) return {};
    return wallet_->UpdatedEvent().Subscribe([this] { CheckCondition(); });
}

void HeroesCounterRequester::CheckCondition() {
    // The manager is fetched from its provider on each check; a null one reads as not dirty.
    const IHeroManager* heroes = heroes_ ? heroes_->instance() : nullptr;
    SetDirty(heroes && heroes->HaveGemsBuyAnyHero() && !Blocked());
}

// ---- shop ----

void ShopCounterRequester::Inject(Engine::Injector& injector) {
    daily_ = injector.TryGet<DailyRewardsController>();
}

Engine::Connection ShopCounterRequester::SubscribeToSource() {
    if (!daily_) return {};
    return daily_->OnDailyRewardBought().Subscribe([this] { CheckCondition(); });
}

void ShopCounterRequester::CheckCondition() {
    SetDirty(daily_ && daily_->DailyRewardsAvaliable() && !Blocked());
}

// ---- skins ----

void SkinsCounterRequester::Inject(Engine::Injector& injector) {
    skins_ = injector.TryGet<ISkinsService>();
}

Engine::Connection SkinsCounterRequester::SubscribeToSource() {
    if (!skins_) return {};
    return skins_->UpdatedEvent().Subscribe([this] { CheckCondition(); });
}

namespace {

// Shared by the three skin lists whatever their element types; null entries are skipped and an
// empty list gives false.
template <typename List>
bool AnyNew(const List& skins) {
    for (const auto& skin : skins)
        if (skin && skin->IsNew()) return true;
    return false;
}

}  // namespace

void SkinsCounterRequester::CheckCondition() {
    // The null test comes first because all three list calls go through the service.
    const bool anyNew = skins_ && (AnyNew(skins_->ColorSkins()) || AnyNew(skins_->ArmamentSkins()) ||
                                   AnyNew(skins_->ProjectileTrailSkins()));
    SetDirty(anyNew && !Blocked());
}

}  // namespace Bowfolk
