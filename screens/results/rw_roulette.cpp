/*
 * Sweeps a needle over a bar of multiplier ranges and turns the place where it stops into a
 * reward. Setup opens a request, Update moves the needle and the reward texts, and a claim or a
 * decline ends in Resolve, which calls the owner back. The flags configured_, busy_ and resolved_
 * decide which of these may act. A claim is a coroutine that waits several times, and it compares
 * requestId_ after the waits to learn whether its request is still the current one.
 */
#include "screens/results/rw_roulette.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/operation_canceled.h"
#include "engine/serialization/engine_value_fields.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_waits.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/rewarded_ad_view.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

void RWRouletteMultiplierSetup::Visit(Engine::FieldVisitor& v) {
    v.Field("SliderRange", SliderRange);
    v.Field("Multiplier", Multiplier);
    v.Field("MultiplierText", MultiplierText);
}

void RWRoulette::Inject(Engine::Injector& injector) {
    // Either may stay null. Without the reward service only a free attempt can be claimed; without
    // the controllers the network popup is skipped.
    rewards_ = injector.TryGet<Davizer::IRewardService>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void RWRoulette::Visit(Engine::FieldVisitor& v) {
    v.Field("setup", setup_);
    v.Field("slider", slider_);
    v.Field("rewardValue", rewardValue_);
    v.Field("secondaryRewardValue", secondaryRewardValue_);
    v.Field("rewardButton", rewardButton_);
    v.Field("declineButton", declineButton_);
    v.Field("rewardIcon", rewardIcon_);
    v.Field("freeRewardIcon", freeRewardIcon_);
    v.Field("sliderUnitsPerSecond", sliderUnitsPerSecond_);
    v.Field("sliderPositionCurve", sliderPositionCurve_);
    v.Field("selectionBumpDuration", selectionBumpDuration_);
    v.Field("sliderStopDelay", sliderStopDelay_);
    v.Field("rewardRequestDelay", rewardRequestDelay_);
    v.Field("multiplierBumpStrength", multiplierBumpStrength_);
    v.Field("buttonBumpStrength", buttonBumpStrength_);
}

void RWRoulette::Awake() {
    CaptureButtonScale();
    // The needle only shows where the roulette stands; the player never drags it.
    if (Engine::Slider* slider = slider_.Get()) slider->SetInteractable(false);
    if (Engine::Button* claim = rewardButton_.Get())
        connections_.Add(claim->onClick().Subscribe([this] { ClaimReward(); }));
    if (Engine::Button* decline = declineButton_.Get())
        connections_.Add(decline->onClick().Subscribe([this] { Decline(); }));
    RefreshButtons();
}

void RWRoulette::OnEnable() {
    if (rewards_) rewardsUpdated_ = rewards_->Updated().Subscribe([this] { RefreshButtons(); });
}

void RWRoulette::OnDisable() {
    rewardsUpdated_ = {};
}

void RWRoulette::OnDestroy() {
    StopSliderStopDelay();
    StopSelectionAnimation();
    rewardsUpdated_ = {};
    connections_.Clear();
}

bool RWRoulette::Setup(int32_t baseReward, std::string rewardPlacement, ResolvedCallback onResolved,
                       FreeAttemptCallback tryConsumeFreeAttempt) {
    // The secondary reward is 0 here, so its label, if the template has one, reads 0 at every
    // multiplier.
    return Setup(baseReward, 0, std::move(rewardPlacement), std::move(onResolved),
                 std::move(tryConsumeFreeAttempt));
}

bool RWRoulette::Setup(int32_t baseReward, int32_t secondaryBaseReward, std::string rewardPlacement,
                       ResolvedCallback onResolved, FreeAttemptCallback tryConsumeFreeAttempt) {
    // The arguments are judged first, but the verdict is acted on only after the old request is
    // torn down, so a refused Setup also ends the request before it.
    std::string error;
    if (baseReward < 0)
        error = fmt::format("[RWRoulette] baseReward must not be negative (it is {})", baseReward);
    else if (secondaryBaseReward < 0)
        error = fmt::format("[RWRoulette] secondaryBaseReward must not be negative (it is {})",
                            secondaryBaseReward);
    else if (rewardPlacement.empty())
        error = "A reward placement is required.";
    else if (!onResolved)
        error = "[RWRoulette] onResolved is required: nobody would hear the roulette's result";
    else
        error = ValidateRanges();
    // A claim of the previous request ends without effect either way; it learns so first, as
    // stopping its animations below resumes it at once.
    ++requestId_;
    CaptureButtonScale();
    StopSliderStopDelay();
    StopSelectionAnimation();
    // Cleared after the kills: the resumed claim finds itself stale and leaves these flags alone,
    // so resetting them is up to Setup.
    busy_ = false;
    waitingForSliderStop_ = false;
    resolved_ = false;
    if (!error.empty()) {
        // A faulty owner gets one line and a roulette that does nothing, never an exception
        // through the frame.
        Engine::Log::Error(error);
        configured_ = false;
        onResolved_ = {};
        tryConsumeFreeAttempt_ = {};
        RefreshButtons();
        return false;
    }
    baseReward_ = baseReward;
    secondaryBaseReward_ = secondaryBaseReward;
    rewardPlacement_ = std::move(rewardPlacement);
    onResolved_ = std::move(onResolved);
    tryConsumeFreeAttempt_ = std::move(tryConsumeFreeAttempt);
    sliderPhase_ = 0.0f;
    SetNeedle(0.0f);
    // Set before the refreshes, because RefreshRewardValue returns early without it and
    // RefreshButtons would leave both buttons off.
    configured_ = true;
    RefreshRewardSourceIcon();
    RefreshRewardValue();
    RefreshButtons();
    return true;
}

std::string RWRoulette::ValidateRanges() const {
    // Only the two outer edges are tested here; the loop proves the middle. Ranges 0 to 0.4, 0.4
    // to 0.7 and 0.7 to 1 pass, while a second range starting at 0.5 leaves a gap after 0.4 and
    // fails. An overlap passes, and GetCurrentSetup then takes the earlier range.
    if (setup_.empty() || setup_.front().SliderRange.x > 0.0f || setup_.back().SliderRange.y < 1.0f)
        return "Roulette multiplier ranges must cover the whole slider.";
    for (size_t i = 0; i < setup_.size(); ++i) {
        const RWRouletteMultiplierSetup& range = setup_[i];
        const bool gap = i > 0 && range.SliderRange.x > setup_[i - 1].SliderRange.y;
        // The negated comparison also refuses a NaN multiplier, which is not greater than 0;
        // infinity is left to isfinite.
        if (range.SliderRange.x >= range.SliderRange.y || !(range.Multiplier > 0.0f) ||
            !std::isfinite(range.Multiplier) || gap || !range.MultiplierText)
            return "Roulette multiplier ranges must be ordered, continuous and positive.";
    }
    return {};
}

void RWRoulette::SetInputEnabled(bool rewardEnabled, bool declineEnabled) {
    rewardInputEnabled_ = rewardEnabled;
    declineInputEnabled_ = declineEnabled;
    RefreshButtons();
}

Engine::Transform* RWRoulette::DeclineButtonTransform() const {
    Engine::Button* decline = declineButton_.Get();
    return decline ? &decline->transform() : nullptr;
}

void RWRoulette::RefreshButtons() {
    // Nothing polls these flags, so whoever changes one of them, or an input switch, has to call
    // this afterwards.
    const bool open = configured_ && !busy_ && !resolved_;
    if (Engine::Button* claim = rewardButton_.Get()) claim->SetInteractable(open && rewardInputEnabled_);
    if (Engine::Button* decline = declineButton_.Get())
        decline->SetInteractable(open && declineInputEnabled_);
}

float RWRoulette::NeedleValue() const {
    // Folds the phase of 0 to 2 into a way out and back: 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5
    // and 2 gives 0 again. The curve then bends that pace, and the clamp below keeps a curve that
    // overshoots on the bar.
    const float triangle = 1.0f - std::fabs(sliderPhase_ - 1.0f);
    return std::clamp(sliderPositionCurve_.Evaluate(triangle), 0.0f, 1.0f);
}

void RWRoulette::SetNeedle(float value) {
    if (Engine::Slider* slider = slider_.Get()) slider->SetNormalizedValue(value);
}

void RWRoulette::Update() {
    // A busy roulette keeps its needle moving only during the stop delay; after that it stands
    // still until the claim ends.
    if (!configured_ || resolved_ || (busy_ && !waitingForSliderStop_)) return;
    // Unscaled time keeps the needle going in a paused game, and a negative speed counts as 0. At
    // the default 0.5 units per second the way out and back takes 2 / 0.5 = 4 seconds.
    const float step = world().time().unscaledDeltaTime() * std::max(0.0f, sliderUnitsPerSecond_);
    // The remainder is kept when the phase wraps: 1.9 plus a step of 0.3 gives 2.2 and so 0.2, not
    // a fresh start at 0.
    float phase = std::fmod(sliderPhase_ + step, 2.0f);
    if (phase < 0.0f) phase += 2.0f;
    sliderPhase_ = std::clamp(phase, 0.0f, 2.0f);
    SetNeedle(NeedleValue());
    RefreshRewardValue();
}

const RWRouletteMultiplierSetup* RWRoulette::GetCurrentSetup() const {
    if (setup_.empty()) return nullptr;
    const float v = NeedleValue();
    for (size_t i = 0; i < setup_.size(); ++i) {
        const Engine::Vector2& range = setup_[i].SliderRange;
        const bool last = i + 1 == setup_.size();
        // An edge belongs to the range that starts there: with 0 to 0.4 and 0.4 to 1, a needle at
        // exactly 0.4 takes the second. Only the last range includes its end, or a needle at 1
        // would lie in none.
        if (v >= range.x && (v < range.y || (last && v <= range.y))) return &setup_[i];
    }
    Engine::Log::Error("The roulette slider position is not covered by a multiplier range.");
    return &setup_.front();
}

float RWRoulette::GetCurrentMultiplier() const {
    const RWRouletteMultiplierSetup* current = GetCurrentSetup();
    return current ? current->Multiplier : 1.0f;
}

int32_t RWRoulette::CalculateReward(int32_t reward, float multiplier) {
    // std::round takes halves away from zero; double keeps big rewards exact enough.
    const double product = std::round(static_cast<double>(reward) * static_cast<double>(multiplier));
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    // std::clamp passes a NaN through, and casting one to int32_t is undefined, so it becomes 0
    // first. The clamp precedes the cast for the same reason: 2000000000 × 2 gives 2147483647
    // instead of a value out of range.
    if (std::isnan(product)) return 0;
    return static_cast<int32_t>(std::clamp(product, kMin, kMax));
}

void RWRoulette::RefreshRewardValue() {
    if (!configured_) return;
    const float multiplier = GetCurrentMultiplier();
    if (Engine::Text* text = rewardValue_.Get())
        text->SetText(std::to_string(CalculateReward(baseReward_, multiplier)));
    if (Engine::Text* text = secondaryRewardValue_.Get())
        text->SetText(std::to_string(CalculateReward(secondaryBaseReward_, multiplier)));
}

void RWRoulette::RefreshRewardSourceIcon() {
    // Whether the free-attempt callback is set decides the source, so this must run again after
    // Claim clears it.
    if (auto* adView = gameObject().GetComponentInChildren<Thornvale::UI::RewardedAdView>(true))
        adView->SetUpdateView(!tryConsumeFreeAttempt_);
    if (tryConsumeFreeAttempt_)
        if (Engine::Image* icon = rewardIcon_.Get()) icon->SetSpriteName(freeRewardIcon_);
}

void RWRoulette::CaptureButtonScale() {
    // Taken once only: a later call could come in the middle of a punch and save a swollen scale
    // as the resting one.
    if (scaleCached_) return;
    if (Engine::Button* claim = rewardButton_.Get()) {
        rewardButtonScale_ = claim->transform().localScale();
        scaleCached_ = true;
    }
}

void RWRoulette::StopSliderStopDelay() {
    if (sliderStopTween_.IsActive()) sliderStopTween_.Kill();
    sliderStopTween_ = {};
}

void RWRoulette::StopSelectionAnimation() {
    if (selectionSequence_.IsActive()) selectionSequence_.Kill();
    selectionSequence_ = {};
    // A punch killed halfway leaves its target at the scale it had reached, so the saved scales
    // are written back after the kill. The label is then forgotten, so a second call does not
    // write an old scale to it.
    if (Engine::Transform* text = selectedTextTransform_.Get()) text->SetLocalScale(selectedTextScale_);
    selectedTextTransform_ = nullptr;
    if (scaleCached_)
        if (Engine::Button* claim = rewardButton_.Get()) claim->transform().SetLocalScale(rewardButtonScale_);
}

void RWRoulette::ClaimReward() {
    // Nobody awaits the claim, so Claim has to catch and log its failures itself.
    Claim().Forget();
}

void RWRoulette::Decline() {
    // Checked here as well as through the button's state, because other code can call Decline
    // directly.
    if (!configured_ || busy_ || resolved_) return;
    Resolve(1.0f);
}

void RWRoulette::Resolve(float multiplier) {
    // Closed before the callback runs, so a claim or a decline made from inside it does nothing
    // and the owner hears one result. A Setup made there opens the roulette again.
    resolved_ = true;
    RefreshButtons();
    // Held: the owner may set up a new request from inside its callback.
    const ResolvedCallback callback = onResolved_;
    // Only the primary reward is passed on; an owner that pays a secondary one works it out from
    // the multiplier.
    if (callback) callback(multiplier, CalculateReward(baseReward_, multiplier));
}

Engine::Task<bool> RWRoulette::WaitForSliderStop() {
    if (sliderStopDelay_ <= 0.0f) co_return true;
    // The callback is empty because only the end of the delay matters. The handle is kept in a
    // member so that StopSliderStopDelay can cut the wait short.
    sliderStopTween_ = Engine::Tweens::DelayedCall(
        world(), sliderStopDelay_, [] {}, true);
    sliderStopTween_.SetLink(gameObject());
    const bool fired = co_await Engine::Tweens::AsTask(sliderStopTween_);
    co_return fired;
}

Engine::Task<bool> RWRoulette::PlaySelection(const RWRouletteMultiplierSetup& selected) {
    Engine::World& w = world();
    Engine::Sequence sequence = Engine::Tweens::CreateSequence(w);
    if (Engine::Button* claim = rewardButton_.Get())
        sequence.Append(Engine::Tweens::PunchScale(
            claim->transform(), rewardButtonScale_ * buttonBumpStrength_, selectionBumpDuration_, 1, 1.0f));
    if (Engine::Text* label = selected.MultiplierText.Get()) {
        Engine::Transform& t = label->transform();
        // Saved before the punch starts, so that StopSelectionAnimation can put the label back to
        // its resting scale.
        selectedTextTransform_ = &t;
        selectedTextScale_ = t.localScale();
        const Engine::Tween punch = Engine::Tweens::PunchScale(
            t, selectedTextScale_ * multiplierBumpStrength_, selectionBumpDuration_, 1, 1.0f);
        // With a claim button the label punches beside it; without one the label's punch has to
        // open the sequence.
        if (rewardButton_)
            sequence.Join(punch);
        else
            sequence.Append(punch);
    }
    // Holds the result in view before the reward is asked for. With the defaults that request
    // comes 0.3 + 0.35 = 0.65 seconds after the needle stops.
    sequence.AppendInterval(rewardRequestDelay_);
    sequence.SetUpdate(true).SetLink(gameObject());
    selectionSequence_ = sequence;
    const bool completed = co_await Engine::Tweens::AsTask(sequence);
    co_return completed;
}

Engine::Owned<void> RWRoulette::Claim() {
    if (!configured_ || busy_ || resolved_) co_return;
    // Asked before busy_ is set, so when no reward is available the needle sweeps on and the
    // player can press again.
    if (!tryConsumeFreeAttempt_ && !(rewards_ && rewards_->IsRewardAvailable(rewardPlacement_))) {
        if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
            ui->ShowNetworkProblemPopup();
        co_return;
    }
    // Both are set before the first wait: busy_ shuts out a second claim and a decline, while
    // waitingForSliderStop_ lets Update carry the needle through the delay.
    busy_ = true;
    waitingForSliderStop_ = true;
    const int32_t request = requestId_;
    RefreshButtons();
    // The claim is owned by the roulette and ends with it; a newer request makes it stale.
    const auto current = [&] { return requestId_ == request; };
    try {
        const bool stopped = co_await WaitForSliderStop();
        if (stopped && current()) {
            // Freezes the needle, as Update now returns early, so the range read next is the one
            // the player sees it stop in.
            waitingForSliderStop_ = false;
            const RWRouletteMultiplierSetup* range = GetCurrentSetup();
            const float selected = range ? range->Multiplier : 1.0f;
            // A copy, because PlaySelection holds its argument by reference across a wait and
            // SetRanges may replace setup_ meanwhile. It has to live in this frame until that wait
            // is over.
            const RWRouletteMultiplierSetup chosen = range ? *range : RWRouletteMultiplierSetup{};
            const bool shown = co_await PlaySelection(chosen);
            if (shown && current()) {
                if (tryConsumeFreeAttempt_) {
                    // Held: the callback may set up a new request.
                    const FreeAttemptCallback consume = tryConsumeFreeAttempt_;
                    if (consume()) {
                        // Asked again, or a request set up inside consume() would be resolved with
                        // the old multiplier.
                        if (current()) Resolve(selected);
                    } else if (current()) {
                        // The attempt went elsewhere: from now on the claim costs a rewarded action.
                        tryConsumeFreeAttempt_ = {};
                        // Nothing is resolved on this path: the end of the method opens the
                        // buttons again, and the next press takes the rewarded way.
                        RefreshRewardSourceIcon();
                    }
                } else if (rewards_) {
                    const Davizer::Result result = co_await rewards_->TryGetReward(rewardPlacement_);
                    // The request may have changed while the rewarded action ran, and its result
                    // must not settle a newer one.
                    if (current() && Davizer::ShouldReceiveReward(result)) Resolve(selected);
                }
            }
        }
    } catch (const Engine::OperationCanceled&) {
        // The rewarded action went with its owner: the claim just ends.
    } catch (const std::exception& e) {
        Engine::Log::Error("[RWRoulette] The claim on '{}' failed: {}", gameObject().name(), e.what());
    }
    // The flags and tweens now belong to the newer request, so a stale claim leaves without
    // touching them.
    if (!current()) co_return;
    StopSliderStopDelay();
    waitingForSliderStop_ = false;
    StopSelectionAnimation();
    // After a result busy_ stays set until the next Setup. A claim that failed or was refused
    // reopens the roulette, and the needle goes on from where it stopped.
    if (!resolved_) {
        busy_ = false;
        RefreshButtons();
    }
}

}  // namespace Bowfolk
