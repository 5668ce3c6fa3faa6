/*
 * Runs the main menu: refreshes its buttons, starts the level and brings other screens back to it.
 * The controller and the level starter are asked for through providers at each use, because either
 * may be absent at the time. Each injected service is optional, and the code that needs one checks
 * it first.
 */
#include "framework/ui/ui_menu_screen.h"

#include "collection/contracts/i_hero_cage_service.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/i_level_presentation.h"
#include "framework/ui/i_level_starter.h"
#include "framework/ui/ui_controller.h"
#include "screens/contracts/i_menu_upgrade_panel.h"

namespace Thornvale::UI {

void UIMenuScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    controllers_ = injector.TryGet<Core::IProvider<UIController>>();
    levels_ = injector.TryGet<Core::IProvider<ILevelStarter>>();
    presentation_ = injector.TryGet<ILevelPresentation>();
    heroCages_ = injector.TryGet<::Bowfolk::IHeroCageService>();
}

void UIMenuScreen::UpdateUI() {
    UpdateHeroCageButton();
    if (auto* panel = UpgradePanel()) panel->UpdateButtonsView();
}

::Bowfolk::IMenuUpgradePanel* UIMenuScreen::UpgradePanel() const {
    return gameObject().GetComponentInChildren<::Bowfolk::IMenuUpgradePanel>(true);
}

void UIMenuScreen::UpdateHeroCageButton() {
    auto* button = gameObject().GetComponentInChildren<::Bowfolk::IHeroCageButton>(true);
    // The button is found by its contract, so a cast to Component is needed to reach its object. A
    // missing button gives null here as well and ends the refresh.
    auto* host = dynamic_cast<Engine::Component*>(button);
    if (!host) return;
    const auto* entry = heroCages_ ? heroCages_->ActiveCageEntry() : nullptr;
    const ILevelStarter* level = levels_ ? levels_->instance() : nullptr;
    // The comparison is strict: with showAfterLevel 5 the button stays hidden at level 5 and
    // appears at level 6, provided the cage was introduced.
    const bool shown =
        entry && level && entry->showAfterLevel < level->LevelId() && heroCages_->WasIntroduced();
    host->gameObject().SetActive(shown);
    if (shown) button->UpdateView();
}

ILevelStarter* UIMenuScreen::LevelStarter() const {
    return levels_ ? levels_->instance() : nullptr;
}

void UIMenuScreen::UpdateIfOpen(UIController* ui) {
    UIMenuScreen* menu = nullptr;
    if (ui && ui->TryGetActiveScreen(menu)) menu->UpdateUI();
}

// Static, so it uses nothing of the calling screen, which the switch may close. The controller is
// held by reference and must live until the switch finishes.
Engine::Task<void> UIMenuScreen::ReturnTo(UIController& ui) {
    UIMenuScreen* menu = co_await ui.SwitchScreenToAsync<UIMenuScreen>();
    if (!menu) co_return;
    ui.ShowScreen(menu);
    menu->UpdateUI();
}

void UIMenuScreen::OnStartShow() {
    if (presentation_) presentation_->ShowCastle();
    UpdateHeroCageButton();
}

void UIMenuScreen::Play() {
    // A second press inside the block cannot start the level twice.
    if (UIController* controller = controllers_ ? controllers_->instance() : nullptr)
        controller->BlockScreen(kPlayInputBlockSeconds);
    // The input block above is already in force here, so a press without a level still blocks
    // input for half a second.
    ILevelStarter* level = levels_ ? levels_->instance() : nullptr;
    if (!level) {
        Engine::Log::Error("[UIMenuScreen] There is no level to start; play does nothing");
        return;
    }
    level->StartLevel();
}

}  // namespace Thornvale::UI
