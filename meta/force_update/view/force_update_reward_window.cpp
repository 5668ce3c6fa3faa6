/*
 * Shows what the update earned and runs the claim callback at most once. Setup supplies the
 * rewards and the callback, and must follow Inject because the slots are filled with the injected
 * currency data. A press on the button leads to OnClaim, which locks the window against a second
 * claim, starts the reward icons, runs the callback and closes. Nothing is credited here: paying
 * is left to the callback.
 */
#include "meta/force_update/view/force_update_reward_window.h"

#include <utility>

#include "economy/contracts/currencies.h"
#include "economy/reward_particles/reward_particles.h"
#include "economy/wallet/currency_data_collection.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "meta/force_update/view/reward_item_view.h"
#include "meta/force_update/view/reward_slots.h"

namespace Bowfolk::ForceUpdate::View {

namespace {

// The colour channels are 0 as well as the alpha, so a fade to or from this value shifts the
// colour along with the opacity.
constexpr Engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void ForceUpdateRewardWindow::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    currencyData_ = injector.TryGet<Thornvale::Wallet::CurrencyDataCollection>();
    rewardParticles_ = injector.TryGet<Thornvale::Bowfolk::UI::RewardParticles>();
}

void ForceUpdateRewardWindow::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("claimButton", claimButton_);
    v.Field("rewardItems", rewardItems_);
    v.Field("rewardPanel", rewardPanel_);
    v.Field("background", background_);
    v.Field("animateBackgroundTime", animateBackgroundTime_);
    v.Field("showScaleTime", showScaleTime_);
    v.Field("showAmplitude", showAmplitude_);
    v.Field("showPeriod", showPeriod_);
}

void ForceUpdateRewardWindow::OnEnable() {
    // Paired with the disconnect in OnDisable, so a window that is disabled and enabled again
    // still has one handler on the button.
    if (Engine::Button* button = claimButton_.Get())
        claimClicked_ = button->onClick().Subscribe([this] { OnClaim(); });
}

void ForceUpdateRewardWindow::OnDisable() {
    claimClicked_.Disconnect();
    UIScreen::OnDisable();
}

void ForceUpdateRewardWindow::Setup(std::vector<Thornvale::ForceUpdate::ForceUpdateReward> rewards,
                                    std::function<void()> onClaim) {
    rewards_ = std::move(rewards);
    onClaim_ = std::move(onClaim);
    // Reads the stored list, since the parameter has been moved from. The list is kept because the
    // claim needs it again for the particles.
    FillRewardSlots(rewardItems_, rewards_, currencyData_.get());
}

void ForceUpdateRewardWindow::OnClaim() {
    // The close animation leaves the button on screen for a moment: a second press must not pay
    // the reward again.
    if (claimed_) return;
    // Set before the callback runs, so a press arriving from inside it also finds the claim taken.
    // No method here sets it back, not even Setup, so one window object pays once.
    claimed_ = true;
    if (Engine::Button* button = claimButton_.Get()) button->SetInteractable(false);
    PlayRewardParticles();
    // The callback may be unset; the press then still locks the button and closes the window.
    if (onClaim_) onClaim_();
    Close(false);
}

// Sends icons for gold and gem groups from the window's own position. Other currencies, and groups
// without currency data, get none. The amounts serve the display alone and leave the wallet
// untouched.
void ForceUpdateRewardWindow::PlayRewardParticles() {
    if (!rewardParticles_) return;
    using Thornvale::Wallet::CurrencyInstance;
    const Engine::Vector3 from = transform().position();
    for (const auto& group : GroupRewards(rewards_)) {
        const auto* data = FindCurrencyData(currencyData_.get(), group.Type);
        if (!data) continue;
        // Compares the type named by the currency data; the group's own type is just the key used
        // to find that data.
        if (data->Type == CurrencyInstance<Thornvale::Wallet::Gold>().Name())
            rewardParticles_->Play().OfCurrency<Thornvale::Wallet::Gold>(group.Amount).From(from);
        else if (data->Type == CurrencyInstance<Thornvale::Wallet::Gem>().Name())
            rewardParticles_->Play().OfCurrency<Thornvale::Wallet::Gem>(group.Amount).From(from);
    }
}

// Sets the values PlayShowAnimation starts from: a clear background and a panel at scale zero.
// Without them the tweens would begin at the finished look and nothing would seem to move.
void ForceUpdateRewardWindow::OnStartShow() {
    // Kept once: a second show must not take the transparent colour as the one to return to.
    if (Engine::Image* background = background_.Get()) {
        if (!backgroundColorKept_) {
            backgroundColor_ = background->color();
            backgroundColorKept_ = true;
        }
        background->SetColor(kClear);
    }
    if (Engine::GameObject* panel = rewardPanel_.Get())
        panel->transform().SetLocalScale(Engine::Vector3::zero());
}

// The panel is joined to the fade, not queued after it. With the default times of 0.2 for the fade
// and 0.4 for the scale, the whole sequence lasts 0.4, not 0.6.
Engine::Sequence ForceUpdateRewardWindow::PlayShowAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::Image* background = background_.Get())
        sequence.Append(Engine::Tweens::ToColor(*background, backgroundColor_, animateBackgroundTime_));
    if (Engine::GameObject* panel = rewardPanel_.Get())
        sequence.Join(Engine::Tweens::Scale(panel->transform(), 1.0f, showScaleTime_)
                          .SetEase(Engine::Ease::OutElastic, showAmplitude_, showPeriod_));
    return sequence;
}

// Runs the show backwards, with the panel shrinking while the background fades, but with a plain
// ease in place of the elastic one. The kept background colour is not touched, so a later show can
// still return to it.
Engine::Sequence ForceUpdateRewardWindow::PlayCloseAnimation() {
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(world());
    if (Engine::GameObject* panel = rewardPanel_.Get())
        sequence.Append(
            Engine::Tweens::Scale(panel->transform(), 0.0f, showScaleTime_).SetEase(Engine::Ease::InSine));
    if (Engine::Image* background = background_.Get())
        sequence.Join(Engine::Tweens::ToColor(*background, kClear, animateBackgroundTime_));
    return sequence;
}

}  // namespace Bowfolk::ForceUpdate::View
