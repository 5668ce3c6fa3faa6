#include "collection/start_buffs/start_buff.h"

#include <exception>
#include <string_view>

#include "economy/rewards/reward_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"
#include "persistence/game_saves/game_save_components.h"
#include "screens/contracts/level_start_screen_keys.h"

namespace Bowfolk::StartBuffs {

void StartBuff::Inject(Engine::Injector& injector) {
    rewards_ = injector.TryGet<Davizer::IRewardService>();
    economy_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
}

void StartBuff::UseServices(std::shared_ptr<Davizer::IRewardService> rewards,
                            std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy) {
    rewards_ = std::move(rewards);
    economy_ = std::move(economy);
}

Thornvale::UI::UIScreen* StartBuff::FindScreen() const {
    // A tile sits on its screen; the screen controller is asked only for a tile placed elsewhere.
    // The screen belongs to the game screens above this layer, so it is known by its class name.
    if (auto* own = gameObject().GetComponentInParent<Thornvale::UI::UIScreen>(true)) return own;
    Thornvale::UI::UIController* controller = controllers_ ? controllers_->instance() : nullptr;
    if (!controller) return nullptr;
    for (Thornvale::UI::UIScreen* open : controller->ActiveScreens())
        if (open && std::string_view(open->TypeName()) == kStartBuffsScreenKey) return open;
    return nullptr;
}

void StartBuff::Start() {
    screen_ = FindScreen();
    if (!screen_)
        Engine::Log::Warning("[StartBuff] '{}' found no start-buffs screen; it will never take effect",
                             buffName_);
    Attach();
    RefreshState();
}

void StartBuff::OnEnable() {
    // The first enabling comes before Start has found the screen; Start attaches then.
    if (screen_) Attach();
}

void StartBuff::Attach() {
    if (Thornvale::UI::UIScreen* screen = screen_.Get(); screen && !closing_.connected())
        closing_ = screen->OnClose().Subscribe([this] { Apply(); });
    if (Engine::Button* button = applyButton_.Get(); button && !isActive_ && !pressed_.connected())
        pressed_ = button->onClick().Subscribe([this] { TryActivate(); });
}

void StartBuff::OnDisable() {
    pressed_.Disconnect();
    closing_.Disconnect();
}

void StartBuff::RefreshState() {
    // A chosen buff keeps its chosen look whatever its counter says now.
    if (isActive_)
        SetState(BuffState::Select);
    else
        SetState(IsFree() ? BuffState::Free : BuffState::Ad);
}

void StartBuff::SetState(BuffState state) {
    state_ = state;
    if (Engine::GameObject* look = adVisual_.Get()) look->SetActive(state == BuffState::Ad);
    if (Engine::GameObject* look = freeVisual_.Get()) look->SetActive(state == BuffState::Free);
    if (Engine::GameObject* look = selectVisual_.Get()) look->SetActive(state == BuffState::Select);
}

void StartBuff::SetInteractable(bool interactable) {
    if (Engine::Button* button = applyButton_.Get()) button->SetInteractable(interactable);
}

void StartBuff::TryActivate() {
    if (isActive_ || activationPending_) return;
    if (IsFree()) {
        SetFreeUses(FreeUses() - 1);
        Select();
        return;
    }
    RunRewardedActivation().Forget();
}

void StartBuff::EnsureFreeAttempt() {
    if (FreeUses() < 1) SetFreeUses(1);
    RefreshState();
}

void StartBuff::Select() {
    isActive_ = true;
    SetState(BuffState::Select);
    pressed_.Disconnect();
}

Engine::Task<void> StartBuff::RunRewardedActivation() {
    const std::string placement = GetAdPlacement();
    if (!rewards_ || !rewards_->IsRewardAvailable(placement)) co_return;
    // A second press while the first action runs would pay (or show an advertisement) twice.
    activationPending_ = true;
    const Engine::Ref<StartBuff> self(this);
    const std::shared_ptr<Davizer::IRewardService> rewards = rewards_;
    Davizer::Result result = Davizer::Result::Closed;
    try {
        result = co_await rewards->TryGetReward(placement);
    } catch (const std::exception& error) {
        Engine::Log::Error("[StartBuff] The rewarded action for '{}' failed: {}", placement, error.what());
        result = Davizer::Result::Closed;
    }
    // The screen may have closed with its tiles while the advertisement ran.
    if (!self) co_return;
    activationPending_ = false;
    if (Davizer::ShouldReceiveReward(result)) Select();
}

void StartBuff::Visit(Engine::FieldVisitor& v) {
    v.Field("buffName", buffName_);
    v.Field("applyButton", applyButton_);
    v.Field("adVisual", adVisual_);
    v.Field("freeVisual", freeVisual_);
    v.Field("selectVisual", selectVisual_);
}

}  // namespace Bowfolk::StartBuffs
