#include "screens/results/ui_win_screen.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "battle/level/level.h"
#include "battle/level/level_controller.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "economy/contracts/currencies.h"
#include "economy/contracts/i_backpack.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/commands/provider.h"
#include "framework/ui/ui_controller.h"

namespace Bowfolk {

void UIWinScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    levels_ = injector.TryGet<Thornvale::Core::IProvider<Level>>();
    levelController_ = injector.TryGet<LevelController>();
    backpack_ = injector.TryGet<Thornvale::Wallet::IBackpack>();
    heroCage_ = injector.TryGet<IHeroCageService>();
    controllers_ = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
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
    // The counters were made before the battle paid its kills and its win: they count up to the
    // wallet now.
    if (Thornvale::UI::UIController* ui = controllers_ ? controllers_->instance() : nullptr)
        ui->UpdateNodes();
}

std::string UIWinScreen::RewardsText() const {
    using namespace Thornvale::Wallet;
    std::vector<std::string> rows;
    const auto row = [&rows](std::string_view what, int32_t amount) {
        if (amount > 0) rows.push_back(fmt::format("{} +{}", what, amount));
    };
    // The backpack holds the battle's gold and gems, already in the wallet too.
    if (backpack_) {
        row("Gold", backpack_->GetAmountOf<Gold>().Value());
        row("Gems", backpack_->GetAmountOf<Gem>().Value());
    }
    if (const Level* level = levels_ ? levels_->instance() : nullptr) {
        if (const auto& tokens = level->GodTokenReward())
            row(fmt::format("{} tokens", tokens->Type().Name()), tokens->Amount().Value());
        if (const auto& tickets = level->TicketsReward()) row("Tickets", tickets->Amount().Value());
    }
    if (heroCage_ && heroCage_->HasPendingKey()) row("Hero key", 1);
    std::string text;
    for (const std::string& line : rows) text += (text.empty() ? "" : "\n") + line;
    return text;
}

void UIWinScreen::NextLevel() {
    // One load per screen: a second click while the scene changes does nothing.
    if (loading_) return;
    if (!levelController_) {
        Engine::Log::Error("[UIWinScreen] There is no level controller; the next level is not loaded");
        return;
    }
    loading_ = true;
    if (backpack_) backpack_->Clear();
    levelController_->TryLoadLevel();
}

}  // namespace Bowfolk
