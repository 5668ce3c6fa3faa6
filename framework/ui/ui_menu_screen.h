#pragma once
#include <memory>

#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Bowfolk {
class IHeroCageService;
class IMenuUpgradePanel;
}  // namespace Bowfolk
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace Thornvale::UI {

class ILevelPresentation;
class ILevelStarter;
class UIController;

// The main menu screen. The screen controller knows it by class: the back button opens the exit
// dialog when it is the only open screen. Opening it turns the battle scene to its castle look.
// The game's menu fills in the refresh.
class UIMenuScreen : public UIScreen {
    BOWFOLK_COMPONENT(UIMenuScreen)

public:
    // How long a press of play keeps the screen from taking more input, in seconds.
    static constexpr float kPlayInputBlockSeconds = 0.5f;

    void Inject(Engine::Injector& injector) override;

    // Refreshes the whole menu (power, level label, upgrade and offer buttons); the upgrade
    // panel refreshes its buttons.
    virtual void UpdateUI();
    // The play button: blocks screen input for kPlayInputBlockSeconds and starts the level.
    // Without a level to start (no battle scene), one error line.
    void Play();

protected:
    void OnStartShow() override;
    // The level the play button starts; null without a battle scene.
    ILevelStarter* LevelStarter() const;

public:
    // Switches the open screens back to the main menu, shown and refreshed; nothing when the menu
    // cannot be opened.
    static Engine::Task<void> ReturnTo(UIController& ui);
    // Refreshes the main menu when it is among the open screens (a popup closing over it);
    // nothing without a controller or a menu.
    static void UpdateIfOpen(UIController* ui);

private:
    // The hero cage button stands only once a cage was introduced and its level is behind.
    void UpdateHeroCageButton();
    // The menu's upgrade panel (it lives in the game's screens, reached by its contract); null
    // when the template has none.
    ::Bowfolk::IMenuUpgradePanel* UpgradePanel() const;

    std::shared_ptr<Core::IProvider<UIController>> controllers_;
    std::shared_ptr<::Bowfolk::IHeroCageService> heroCages_;
    std::shared_ptr<ILevelPresentation> presentation_;
    std::shared_ptr<Core::IProvider<ILevelStarter>> levels_;
};

}  // namespace Thornvale::UI
