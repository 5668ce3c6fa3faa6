/*
 * Draws one calendar day and animates its claim, while leaving the claim itself to whoever
 * supplied the click callback. Setup stores the day, works out the reward to show and fills the
 * reward box, then SetState switches the parts on or off. A button press only calls the callback
 * with this node; the window then decides and calls PlayClaimAnimation. That animation does not
 * change state_, so the calendar, not the node, tells whether a day has been taken.
 */
#include "meta/daily_rewards/ui/day_node_view.h"

#include <stdexcept>

#include <fmt/format.h>

#include "battle/level/level_service.h"
#include "battle/units/settings_assets.h"
#include "economy/contracts/currencies.h"
#include "economy/reward_particles/reward_particles.h"
#include "economy/reward_particles/reward_particles_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/services/sound_manager.h"
#include "framework/services/taptic_manager.h"
#include "meta/daily_rewards/ui/reward_box_view.h"
#include "persistence/settings/settings_instance.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

void DayNodeView::Inject(Engine::Injector& injector) {
    settings_ = injector.TryGet<Thornvale::Settings::ISettingsInstance<DailyRewardsSettings>>();
    levels_ = injector.TryGet<::Bowfolk::LevelService>();
    particles_ = injector.TryGet<Thornvale::Bowfolk::UI::RewardParticles>();
}

void DayNodeView::Visit(Engine::FieldVisitor& v) {
    v.Field("label", label_);
    v.Field("button", button_);
    v.Field("unclaimedLabel", unclaimedLabel_);
    v.Field("claimButtonRect", claimButtonRect_);
    v.Field("claimedGroup", claimedGroup_);
    v.Field("claimedArrow", claimedArrow_);
    v.Field("rewardBox", rewardBox_);
    v.Field("claimDuration", claimDuration_);
}

void DayNodeView::Awake() {
    // Kept because PlayClaimAnimation sets the arrow to zero and then grows it back to this scale.
    if (Engine::GameObject* arrow = claimedArrow_.Get()) arrowScale_ = arrow->transform().localScale();
    if (Engine::Button* button = button_.Get())
        clicked_ = button->onClick().Subscribe([this] {
            // callback_ is read at the moment of the press, so subscribing before Setup is fine
            // and a press without a callback does nothing.
            if (callback_) callback_(*this);
        });
}

// The click handler and the claim sequence's callbacks capture this node, so neither may outlive
// it.
void DayNodeView::OnDestroy() {
    clicked_.Disconnect();
    claim_.Kill();
}

std::shared_ptr<DailyRewardsSettings> DayNodeView::Settings() const {
    return settings_ ? settings_->S() : nullptr;
}

void DayNodeView::Setup(const DailyRewardsSettings::DayNode& dayNode, DayNodeViewState state,
                        ClickCallback callback) {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    // The match is by address: the third entry gives position 2 and "Day 3". A copy of an entry,
    // or missing settings, leaves -1 and the label reads "Day 0".
    int position = -1;
    if (settings)
        for (size_t i = 0; i < settings->DayNodes.size(); ++i)
            if (&settings->DayNodes[i] == &dayNode) position = static_cast<int>(i);
    if (Engine::Text* label = label_.Get()) label->SetText(fmt::format("Day {}", position + 1));
    dayNode_ = dayNode;
    callback_ = std::move(callback);

    // dayNode_ keeps the configured amount; shownReward_ is the one that gets scaled and later
    // feeds the box and the particles.
    shownReward_ = dayNode.Reward;
    if (shownReward_.Type == RewardType::Gold) {
        const int32_t pack = levels_ ? levels_->CurrentSequenceInfo().pack : 0;
        // Gold grows with the pack: 100 at pack 2 shows 100 * 3 = 300. Without a level service the
        // pack counts as 0 and the amount stays 100.
        shownReward_.Quantity = dayNode.Reward.Quantity * (pack + 1);
    }
    std::string sprite;
    if (settings) {
        try {
            sprite = settings->GetSpriteForReward(dayNode.Reward.Type);
        } catch (const std::invalid_argument& missing) {
            // A day whose reward has no picture is still a day to take: it shows only its count.
            Engine::Log::Error("[DailyRewards] {}; day {} shows no icon", missing.what(), position + 1);
        }
    }
    if (RewardBoxView* box = rewardBox_.Get()) {
        box->Setup(shownReward_, sprite);
        // An empty sprite name hides the icon object, and a later Setup with a picture shows it
        // again.
        if (Engine::Image* icon = box->Icon()) icon->gameObject().SetActive(!sprite.empty());
    }
    SetState(state);
}

// The switch first collects the flags and the parts are touched afterwards, so an unknown value
// throws with the node and state_ unchanged.
void DayNodeView::SetState(DayNodeViewState state) {
    bool arrow = false;
    bool pulsing = false;
    bool claimed = false;
    bool unclaimedLabel = false;
    bool claimButton = false;
    bool rewardLabel = true;
    switch (state) {
        case DayNodeViewState::Claimed:
            arrow = true;
            claimed = true;
            rewardLabel = false;
            break;
        case DayNodeViewState::Available:
            pulsing = true;
            claimButton = true;
            break;
        // Looks like Available but keeps the unclaimed label; the window's click handler does not
        // accept a claim in this state.
        case DayNodeViewState::MaybeAvailable:
            pulsing = true;
            unclaimedLabel = true;
            claimButton = true;
            break;
        case DayNodeViewState::Unavailable:
            unclaimedLabel = true;
            break;
        // An enum with a fixed underlying type can hold values outside its list, for instance
        // after a cast from an integer.
        default:
            throw std::out_of_range(
                fmt::format("[DailyRewards] Unknown day node state {}", static_cast<int32_t>(state)));
    }
    state_ = state;
    if (Engine::GameObject* object = claimedArrow_.Get()) object->SetActive(arrow);
    if (RewardBoxView* box = rewardBox_.Get()) {
        if (pulsing)
            box->StartAvailableAnimation();
        else
            box->StopAvailableAnimation();
        if (Engine::Text* label = box->Label()) label->gameObject().SetActive(rewardLabel);
    }
    if (Engine::CanvasGroup* group = claimedGroup_.Get()) {
        group->SetAlpha(claimed ? 1.0f : 0.0f);
        // The overlay catches taps only when claimed; at alpha 0 it would otherwise still cover
        // the button unseen.
        group->SetBlocksRaycasts(claimed);
    }
    if (Engine::GameObject* object = unclaimedLabel_.Get()) object->SetActive(unclaimedLabel);
    if (Engine::GameObject* object = claimButtonRect_.Get()) object->SetActive(claimButton);
}

// Particles, taptic and sound fire at the start, then the claim button shrinks for 0.2 s, then the
// overlay fades in while the arrow grows for claimDuration_. With the default 0.3 that is 0.5 s. A
// caller may join the result to a longer sequence, as the window does on closing, or ignore it, as
// it does on a tap.
Engine::Sequence DayNodeView::PlayClaimAnimation() {
    if (Engine::Button* button = button_.Get()) button->SetInteractable(false);
    if (Engine::GameObject* arrow = claimedArrow_.Get()) {
        arrow->SetActive(true);
        arrow->transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
    // Taps are blocked from the start, before the overlay has faded in.
    if (Engine::CanvasGroup* group = claimedGroup_.Get()) group->SetBlocksRaycasts(true);
    if (RewardBoxView* box = rewardBox_.Get()) box->StopAvailableAnimation();

    // An earlier run would keep writing to the same scales and alpha, so it is ended before the
    // new one starts.
    claim_.Kill();
    claim_ = Engine::Tweens::CreateSequence(world());
    claim_.SetLink(gameObject());
    claim_.AppendCallback([this] { PlayRewardParticles(); });
    claim_.AppendCallback([this] { PlayClaimFeedback(); });
    if (Engine::GameObject* rect = claimButtonRect_.Get())
        claim_.Append(Engine::Tweens::Scale(rect->transform(), 0.0f, 0.2f));
    if (Engine::CanvasGroup* group = claimedGroup_.Get()) {
        // The lambdas hold a Ref instead of the raw pointer, so a step after the group is gone
        // finds it empty and does nothing.
        Engine::Ref<Engine::CanvasGroup> target(group);
        claim_.Append(Engine::Tweens::To<float>(
            world(), [target] { return target ? target->alpha() : 1.0f; },
            [target](const float& alpha) {
                if (target) target->SetAlpha(alpha);
            },
            1.0f, claimDuration_));
    } else {
        // Stands in for the fade, so the length stays the same and the arrow below still has a
        // step to run beside.
        claim_.AppendInterval(claimDuration_);
    }
    if (Engine::GameObject* arrow = claimedArrow_.Get())
        claim_.Join(Engine::Tweens::Scale(arrow->transform(), arrowScale_, claimDuration_)
                        .SetEase(Engine::Ease::OutBack));
    return claim_;
}

// Uses the scaled amount, so the flying gold matches the number on the box. Clearing the clip
// first means a chest or any other reward type leaves it null.
void DayNodeView::PlayRewardParticles() {
    lastClaimParticles_.reset();
    if (!particles_) return;
    Thornvale::Bowfolk::UI::RewardParticlesBuilder* builder = nullptr;
    if (shownReward_.Type == RewardType::Gems)
        builder = &particles_->Play().OfCurrency<Thornvale::Wallet::Gem>(shownReward_.Quantity);
    else if (shownReward_.Type == RewardType::Gold)
        builder = &particles_->Play().OfCurrency<Thornvale::Wallet::Gold>(shownReward_.Quantity);
    if (!builder) return;
    builder->From(transform().position());
    lastClaimParticles_ = builder->Clip();
}

// Sound and vibration are named in the settings, so without settings both are skipped; a missing
// manager skips just its own part.
void DayNodeView::PlayClaimFeedback() {
    const std::shared_ptr<DailyRewardsSettings> settings = Settings();
    if (!settings) return;
    if (auto* taptics = ::Bowfolk::TapticManager::Instance(world()))
        taptics->Play(::Bowfolk::LoadSettingsTaptic(world(), settings->NodeClaimTaptic, "[DailyRewards]"));
    if (auto* sounds = ::Bowfolk::SoundManager::Instance(world()))
        sounds->PlaySound(::Bowfolk::LoadSettingsSound(world(), settings->NodeClaimSound));
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
