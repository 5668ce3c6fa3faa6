#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_screen.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace Thornvale::UI {

class UIController;

// A full screen opened from the main menu (gods, shop, tavern) whose back button returns to the
// menu through UIMenuScreen::ReturnTo. Derived screens that handle enabling, disabling, injection
// or their fields call these first.
class UIMenuChildScreen : public UIScreen {
public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Back to the main menu, unless the screen is already closing.
    void BackToMenu();
    // The scene's UI controller, or null outside a scene that has one.
    UIController* Controller() const;

private:
    std::shared_ptr<Core::IProvider<UIController>> controllers_;
    Engine::Ref<Engine::Button> backButton_;
    Engine::Connection back_;
};

}  // namespace Thornvale::UI
