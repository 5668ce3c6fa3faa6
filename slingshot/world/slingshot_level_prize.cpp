/*
 * Takes a prize from first touch to saved result. A trigger hit on an object with a collector
 * leads to Collect, which prices the prize, resolves its currency, marks it collected, pays the
 * backpack, starts the feedback and deactivates the object. The paymentPending_ flag ties payment
 * to saving: collection raises it, the rewards service's settled event lowers it, and Serialize
 * reports the prize as collected only while it is down. Services have to be supplied before the
 * first touch, since without them the prize finds no currency and stays.
 */
#include "slingshot/world/slingshot_level_prize.h"

#include <algorithm>
#include <exception>

#include "battle/units/settings_assets.h"
#include "economy/contracts/i_backpack.h"
#include "economy/contracts/money.h"
#include "economy/wallet/currency_factory.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "framework/services/sound_manager.h"
#include "slingshot/contracts/i_slingshot_attempt_rewards.h"
#include "slingshot/contracts/i_slingshot_upgrades_service.h"
#include "slingshot/gameplay/slingshot_game_settings.h"
#include "slingshot/gameplay/slingshot_stuntman.h"
#include "slingshot/world/slingshot_level_prize_collector.h"
#include "slingshot/world/slingshot_prize_pickup_feedback.h"

namespace SlingshotGame {

void SlingshotLevelPrize::Inject(Engine::Injector& injector) {
    LevelSaveable::Inject(injector);
    Services s;
    s.Backpack = injector.TryGet<Thornvale::Wallet::IBackpack>();
    s.Upgrades = injector.TryGet<ISlingshotUpgradesService>();
    s.Settings = injector.TryGet<SlingshotGameSettings>();
    s.Currencies = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
    s.AttemptRewards = injector.TryGet<ISlingshotAttemptRewards>();
    Use(std::move(s));
}

void SlingshotLevelPrize::Use(Services services) {
    s_ = std::move(services);
    // Assigning here replaces the subscription of an earlier call. Without a rewards service only
    // Deserialize lowers paymentPending_, so a prize that paid out keeps saving as not collected.
    settled_ = s_.AttemptRewards ? s_.AttemptRewards->SettledEvent().Subscribe([this] { OnRewardsSettled(); })
                                 : Engine::Connection{};
}

void SlingshotLevelPrize::Start() {
    // Collected_ may already have been read as true from the fields, so the object's active state
    // is matched to it here.
    ApplyState();
}

void SlingshotLevelPrize::OnTriggerEnter(Engine::Collider& other) {
    auto* collector = other.gameObject().GetComponent<SlingshotLevelPrizeCollector>();
    if (!collector) return;
    SlingshotStuntman* stuntman = collector->Stuntman();
    // A stuntman whose run has finished no longer picks up prizes, even if his collider still
    // touches one.
    if (!stuntman || stuntman->State() == SlingshotStuntmanState::Finished) return;
    Collect(collector);
}

bool SlingshotLevelPrize::TryComputeAmount(int& amount) const {
    // Other currencies pay the fixed Amount_; coins are priced from current upgrade costs, so the
    // same prize can be worth different sums at different times.
    if (Currency_ != kCoinCurrency) {
        amount = Amount_;
        return true;
    }
    if (!s_.Upgrades) {
        Engine::Log::Error("[SlingshotLevelPrize] '{}' has no upgrades to price its coins; it stays", Id());
        return false;
    }
    try {
        // The floor is repeated here because SetUpgradeCount stores its value unclamped: a count
        // of 0 is priced as 0.01 upgrades.
        amount = s_.Upgrades->GetCheapestUpgradesCost(std::max(UpgradeCount_, 0.01f));
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error("[SlingshotLevelPrize] '{}' can not price its coins ({}); it stays", Id(), e.what());
        return false;
    }
}

void SlingshotLevelPrize::Collect(SlingshotLevelPrizeCollector* collector) {
    if (Collected_) return;
    // Priced before anything changes: a prize that can not be priced stays to be picked up.
    int amount = 0;
    if (!TryComputeAmount(amount)) return;
    const Thornvale::Wallet::ICurrencyType* currency =
        s_.Currencies ? s_.Currencies->TryTypeOf(Currency_) : nullptr;
    if (!currency) {
        Engine::Log::Error("[SlingshotLevelPrize] '{}' names the unknown currency '{}'; it stays", Id(), Currency_);
        return;
    }
    // Set before the backpack is called, so a nested or second Collect returns at the top and can
    // not pay twice.
    Collected_ = true;
    // Collected for good only once the backpack is paid; a backpack that is never paid leaves
    // the prize to come back with the level.
    paymentPending_ = s_.Backpack != nullptr && amount > 0;
    ScheduleSave();
    // An amount of zero or less pays nothing, yet the prize still counts as collected and saves so
    // at once, because no payment is pending.
    if (s_.Backpack && amount > 0)
        s_.Backpack->Add(Thornvale::Wallet::Money(*currency, Thornvale::Wallet::Amount(amount)), kSource);
    // Comes before ApplyState, which deactivates this object, so the feedback starts from the
    // picture while the prize is still active.
    if (collector) PlayFeedback(*collector);
    ApplyState();
}

void SlingshotLevelPrize::PlayFeedback(SlingshotLevelPrizeCollector& collector) {
    Engine::SpriteRenderer* view = prizeView_.Get();
    if (pickupFeedback_.empty() || !view) return;
    Engine::InstantiateOptions options;
    options.position = view->transform().position();
    options.rotation = view->transform().rotation();
    Engine::GameObject* made =
        world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(pickupFeedback_, options);
    if (!made) return;  // the instantiator said why
    auto* feedback = made->GetComponent<SlingshotPrizePickupFeedback>();
    if (!feedback) {
        Engine::Log::Error("[SlingshotLevelPrize] The pickup feedback '{}' has no SlingshotPrizePickupFeedback",
                           pickupFeedback_);
        Engine::Destroy(made);
        return;
    }
    // Without settings the sound is null and the feedback still plays.
    std::shared_ptr<Bowfolk::SoundData> sound =
        s_.Settings ? Bowfolk::LoadSettingsSound(world(), s_.Settings->CollectSfx()) : nullptr;
    feedback->Play(*view, &collector, Bowfolk::SoundManager::Instance(world()), std::move(sound));
}

void SlingshotLevelPrize::OnRewardsSettled() {
    // The event reaches every subscribed prize; those with nothing pending leave without
    // scheduling a save.
    if (!paymentPending_) return;
    paymentPending_ = false;
    ScheduleSave();
}

std::unique_ptr<SlingshotLevelPrizeState> SlingshotLevelPrize::Serialize() {
    auto state = std::make_unique<SlingshotLevelPrizeState>();
    // A prize just paid into the backpack has Collected_ true and paymentPending_ true, so it
    // saves false; after the settled event the same prize saves true.
    state->Collected = Collected_ && !paymentPending_;
    return state;
}

void SlingshotLevelPrize::Deserialize(const SlingshotLevelPrizeState& state) {
    Collected_ = state.Collected;
    // A saved true means the payment had settled or none was due, so a loaded prize has nothing to
    // wait for.
    paymentPending_ = false;
    ApplyState();
}

void SlingshotLevelPrize::ApplyState() {
    if (gameObject().activeSelf() == !Collected_) return;
    gameObject().SetActive(!Collected_);
}

void SlingshotLevelPrize::Visit(Engine::FieldVisitor& v) {
    VisitId(v);
    v.Field("Currency", Currency_);
    v.Field("Amount", Amount_);
    v.Field("UpgradeCount", UpgradeCount_);
    v.Field("Collected", Collected_);
    v.Field("pickupFeedback", pickupFeedback_);
    v.Field("prizeView", prizeView_);
    // Clamped only when reading, so writing the fields leaves the value as it is.
    if (v.IsReading()) UpgradeCount_ = std::max(UpgradeCount_, 0.01f);
}

}  // namespace SlingshotGame
