/*
 * Presents one reward tile and reports clicks on it. Setup fills the texts and logos of both the
 * active and inactive looks, then SetState chooses which look is visible, so a later change of
 * state needs no new content. A click doesn't pay anything here: it raises the claim event with
 * the tile itself, from which a payer can read the reward and the logo's position.
 */
#include "economy/free_rewards/free_reward_asset.h"

#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"

namespace Meta::DailyReward {

namespace {
// An unassigned reference is skipped, so a tile template may leave out any of these parts.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(shown);
}
}  // namespace

void FreeRewardAsset::Setup(std::shared_ptr<const Rewards::RewardType> reward, RewardState state) {
    // A null reward empties both texts but leaves the logos with their former sprites.
    _reward = std::move(reward);
    const std::string text = _reward ? _reward->GetRewardText() : std::string();
    if (Engine::Text* active = activeRewardText_.Get()) active->SetText(text);
    if (Engine::Text* inactive = inactiveRewardText_.Get()) inactive->SetText(text);
    if (_reward) {
        if (Engine::Image* logo = activeRewardLogo_.Get()) logo->SetSpriteName(_reward->ActiveRewardLogo);
        if (Engine::Image* logo = inactiveRewardLogo_.Get()) logo->SetSpriteName(_reward->InactiveRewardLogo);
    }
    SetState(state);
    if (Engine::Button* button = claimButton_.Get())
        claimClick_ = button->onClick().Subscribe([this] { ClaimReward(); });
}

void FreeRewardAsset::SetState(RewardState state) {
    // The three comparisons exclude each other, so showing one look also hides the one before it.
    _currentState = state;
    Show(claimedState_, state == RewardState::Claimed);
    Show(activeState_, state == RewardState::Active);
    Show(inactiveState_, state == RewardState::Inactive);
}

void FreeRewardAsset::SetActiveRays(bool active) {
    for (const auto& ray : rays_) Show(ray, active);
}

void FreeRewardAsset::SetActiveArrow(bool active) {
    Show(arrow_, active);
}

void FreeRewardAsset::SetAdIconActive(bool active) {
    Show(adIcon_, active);
}

void FreeRewardAsset::ClaimReward() {
    // The state stays unchanged here; showing the tile as claimed takes a separate SetState call.
    onClaimReward_.Invoke(this);
}

Engine::Vector3 FreeRewardAsset::LogoWorldPoint() const {
    // The active logo is the starting point for flying icons; without one, the tile's own position
    // serves.
    if (const Engine::Image* logo = activeRewardLogo_.Get()) return logo->gameObject().transform().position();
    return transform().position();
}

void FreeRewardAsset::Visit(Engine::FieldVisitor& v) {
    v.Field("claimedState", claimedState_);
    v.Field("activeState", activeState_);
    v.Field("inactiveState", inactiveState_);
    v.Field("activeRewardText", activeRewardText_);
    v.Field("inactiveRewardText", inactiveRewardText_);
    v.Field("activeRewardLogo", activeRewardLogo_);
    v.Field("inactiveRewardLogo", inactiveRewardLogo_);
    v.Field("rays", rays_);
    v.Field("adIcon", adIcon_);
    v.Field("claimButton", claimButton_);
    v.Field("arrow", arrow_);
}

}  // namespace Meta::DailyReward
