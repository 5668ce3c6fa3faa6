/*
 * Shows what a won level paid and starts the load of the next one. Inject looks up the level
 * provider, level controller and backpack, each of which may be missing and is checked where it is
 * used. The rewards text is built when the screen starts to show, and the button wired in Awake
 * leads to NextLevel.
 */
#include "battle/level/ui_win_screen.h"

#include <fmt/format.h>

#include "battle/level/level.h"
#include "battle/level/level_controller.h"
#include "economy/contracts/i_backpack.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"

namespace Bowfolk {

void UIWinScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
    levelController_ = injector.TryGet<LevelController>();
    backpack_ = injector.TryGet<Thornvale::Wallet::IBackpack>();
}

void UIWinScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("nextLevelButton", nextLevelButton_);
    v.Field("rewardsText", rewardsText_);
}

void UIWinScreen::Awake() {
    if (Engine::Button* button = nextLevelButton_.Get()) {
        connections_.Add(button->onClick().Subscribe([this] { NextLevel(); }));
        return;
    }
    Engine::Log::Error("[UIWinScreen] '{}' has no next-level button; the next level cannot be loaded from it",
                       gameObject().name());
}

void UIWinScreen::OnStartShow() {
    if (Engine::Text* text = rewardsText_.Get()) text->SetText(RewardsText());
}

std::string UIWinScreen::RewardsText() const {
    // Read afresh on each call, so the text follows the provider's current level.
    const Level* level = levels_ ? levels_->instance() : nullptr;
    if (!level) return "Victory";
    std::string text = "Victory";
    // A reward that is not set adds nothing. With 3 god tokens and 2 tickets the text is "Victory
    // god tokens +3  tickets +2".
    if (const auto& tokens = level->GodTokenReward())
        text += fmt::format("  god tokens +{}", tokens->Amount().Value());
    if (const auto& tickets = level->TicketsReward())
        text += fmt::format("  tickets +{}", tickets->Amount().Value());
    return text;
}

void UIWinScreen::NextLevel() {
    // One load per screen: a second click while the scene changes does nothing.
    if (loading_) return;
    // Checked before loading_ is set, so a click that fails here does not block a later one.
    if (!levelController_) {
        Engine::Log::Error("[UIWinScreen] There is no level controller; the next level is not loaded");
        return;
    }
    loading_ = true;
    // The backpack is emptied before the load is asked for, and only once a controller is known to
    // exist.
    if (backpack_) backpack_->Clear();
    levelController_->TryLoadLevel();
}

}  // namespace Bowfolk
