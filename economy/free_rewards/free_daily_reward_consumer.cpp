/*
 * Pays out a claimed tile according to the concrete type of its reward. A currency reward is
 * resolved to its registered type, rolled once, credited, and only then shown with flying icons
 * and a text pop-up; a chest reward is loaded from its setup and handed to the chest coordinator.
 * The rolled amount is kept in _rewardValue, which the credit, the icons and the pop-up all read,
 * so it has to be set before any of them runs. Both paths end their bookkeeping with a refresh of
 * the open menu.
 */
#include "economy/free_rewards/free_daily_reward_consumer.h"

#include <string>

#include "economy/chests/chest_opening_coordinator.h"
#include "economy/chests/chest_setup_loader.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_wallet.h"
#include "economy/free_rewards/free_reward_asset.h"
#include "economy/reward_particles/reward_particles.h"
#include "economy/reward_particles/reward_particles_builder.h"
#include "economy/wallet/currency_data_collection.h"
#include "economy/wallet/currency_factory.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "framework/ui/ui_menu_screen.h"

namespace Meta::DailyReward {

// Each service is optional here, so code that uses one checks it for null first and does without
// it or logs.
void FreeDailyRewardConsumer::Inject(Engine::Injector& injector) {
    ChestOpeningCoordinator = injector.TryGet<::Bowfolk::ChestOpeningCoordinator>();
    CurrencyDataCollection = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
    CurrencyFactory = injector.TryGet<Thornvale::Wallet::CurrencyFactory>();
    UIController = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    Wallet = injector.TryGet<Thornvale::Wallet::IWallet>();
    RewardParticles = injector.TryGet<Thornvale::Bowfolk::UI::RewardParticles>();
}

// A reward that is neither a currency nor a chest falls through and pays nothing; a new reward
// type needs its own branch here.
void FreeDailyRewardConsumer::ConsumeReward(FreeRewardAsset& tile) {
    const Rewards::RewardType* reward = tile.Reward();
    if (!reward) return;
    if (const auto* currency = dynamic_cast<const Rewards::CurrencyReward*>(reward))
        ConsumeCurrency(*currency, tile.LogoWorldPoint());
    else if (const auto* chest = dynamic_cast<const Rewards::ChestReward*>(reward))
        ConsumeChest(*chest);
}

void FreeDailyRewardConsumer::ConsumeCurrency(const Rewards::CurrencyReward& reward,
                                              const Engine::Vector3& from) {
    const Thornvale::Wallet::ICurrencyType* currency =
        CurrencyFactory ? CurrencyFactory->TryTypeOf(reward.CurrencyType) : nullptr;
    // This ends the payout before the roll, so _rewardValue still holds the amount of the previous
    // one.
    if (!currency) {
        Engine::Log::Error("[FreeDailyRewardConsumer] Unknown currency '" + reward.CurrencyType +
                           "' in reward '" + reward.Name + "'; nothing is paid");
        return;
    }
    // RollAmount draws from the world's generator, so a second call could give another number;
    // later steps read the stored value instead.
    _rewardValue = reward.RollAmount(world().random());
    const Thornvale::Wallet::CurrencyDataCollection::CurrencyData* data =
        CurrencyDataCollection ? CurrencyDataCollection->DataByType(*currency) : nullptr;
    Thornvale::UI::UIController* controller = Controller();
    // A node is looked up only when display data exists, so past the null check on node below,
    // data can be read without a check of its own.
    Thornvale::UI::UINode* node = data && controller ? controller->GetNodeByID(data->NodeID) : nullptr;
    if (!data)
        // The claim is already granted: the amount is paid even without a counter to fly to.
        Engine::Log::Warning("[FreeDailyRewardConsumer] No display data for currency '" +
                             reward.CurrencyType + "'; credited without effects");
    // Crediting first lets the counter count from the old balance to the new one while the
    // icons fly.
    Finish(*currency, node);
    if (!node) return;
    if (RewardParticles && _rewardValue > 0) {
        // OfCurrency takes the currency as a compile-time type, so the node id selects the branch.
        // Currencies other than these two are credited and get the pop-up, but no flying icons.
        if (data->NodeID == Thornvale::UI::UINodeId::Gem)
            RewardParticles->Play()
                .OfCurrency<Thornvale::Wallet::Gem>(Thornvale::Wallet::Amount(_rewardValue))
                .From(from);
        else if (data->NodeID == Thornvale::UI::UINodeId::Gold)
            RewardParticles->Play()
                .OfCurrency<Thornvale::Wallet::Gold>(Thornvale::Wallet::Amount(_rewardValue))
                .From(from);
    }
    ShowRewardText(from);
}

void FreeDailyRewardConsumer::ConsumeChest(const Rewards::ChestReward& reward) {
    if (!ChestOpeningCoordinator || !CurrencyFactory) {
        Engine::Log::Error("[FreeDailyRewardConsumer] No chest opening for reward '" + reward.Name + "'");
        return;
    }
    // The setup is loaded before the coordinator is involved, so a chest that fails to load opens
    // nothing and leaves the menu as it is.
    const std::optional<::Bowfolk::ChestSetup> chest = ::Bowfolk::LoadChestSetup(
        world().GetOrCreateSystem<Engine::AssetStore>(), reward.ChestSetup, *CurrencyFactory);
    if (!chest) return;  // the loader has said why
    ChestOpeningCoordinator->StartOpen(*chest, ::Bowfolk::ChestOpenSource::FreeRewards);
    RefreshMenu();
}

void FreeDailyRewardConsumer::Finish(const Thornvale::Wallet::ICurrencyType& currency,
                                     Thornvale::UI::UINode* node) {
    if (Engine::GameObject* particle = currencyParticle_.Get()) {
        particle->transform().SetParent(&transform(), false);
        particle->SetActive(false);
    }
    // A roll of 0 or less credits nothing, yet the counter and menu below are still refreshed.
    if (Wallet && _rewardValue > 0)
        Wallet->Add(Thornvale::Wallet::Money(currency, Thornvale::Wallet::Amount(_rewardValue)));
    // The counter is updated after the credit, so that the balance it reads already includes the
    // reward.
    if (node)
        if (Thornvale::UI::UIController* controller = Controller()) controller->UpdateNode(node);
    RefreshMenu();
}

void FreeDailyRewardConsumer::ShowRewardText(const Engine::Vector3& at) {
    Engine::Text* text = rewardText_.Get();
    if (!text) return;
    // A second claim before the first pop-up ended replaces it.
    if (textSequence_.IsActive()) {
        textSequence_.Complete();
        textSequence_.Kill();
    }
    Engine::Transform& place = text->transform();
    text->gameObject().SetActive(true);
    place.SetPosition(at);
    text->SetText("+" + std::to_string(_rewardValue));
    place.SetLocalScale({startScale_, startScale_, startScale_});
    // The target is taken after the text was placed, because the move works on the local y that
    // this world position results in. With a local y of 40 and the default rise of 100, the text
    // ends at 140.
    const float risenY = place.localPosition().y + moveYValue_;
    textSequence_ = Engine::Tweens::CreateSequence(world());
    textSequence_.SetLink(gameObject());
    // The previous pop-up faded the text to 0, so a fade of zero length makes it opaque again
    // before the visible part starts.
    textSequence_.Append(Engine::Tweens::Fade(*text, 1.0f, 0.0f));
    textSequence_.Append(
        Engine::Tweens::Scale(place, 1.0f, scaleTime_).SetEase(Engine::Ease::OutElastic, 0.3f, 0.2f));
    // Move and fade are joined to the scaling and run beside it: with the defaults the text
    // reaches full size in 0.3 seconds while it rises and fades for 2.
    textSequence_.Join(Engine::Tweens::LocalMoveY(place, risenY, moveTime_));
    textSequence_.Join(Engine::Tweens::Fade(*text, 0.0f, fadeTime_));
    textSequence_.SetEase(Engine::Ease::InSine);
}

void FreeDailyRewardConsumer::RefreshMenu() const {
    Thornvale::UI::UIController* controller = Controller();
    Thornvale::UI::UIMenuScreen* menu = nullptr;
    // The type of the menu pointer tells the controller which kind of screen is wanted; when none
    // is active, nothing is refreshed.
    if (controller && controller->TryGetActiveScreen(menu)) menu->UpdateUI();
}

Thornvale::UI::UIController* FreeDailyRewardConsumer::Controller() const {
    // The provider is asked at every call and its answer isn't stored, so callers get the current
    // controller and must expect null.
    return UIController ? UIController->instance() : nullptr;
}

void FreeDailyRewardConsumer::Visit(Engine::FieldVisitor& v) {
    v.Field("rewardText", rewardText_);
    v.Field("startScale", startScale_);
    v.Field("scaleTime", scaleTime_);
    v.Field("moveYValue", moveYValue_);
    v.Field("moveTime", moveTime_);
    v.Field("fadeTime", fadeTime_);
    v.Field("currencyParticle", currencyParticle_);
}

}  // namespace Meta::DailyReward
