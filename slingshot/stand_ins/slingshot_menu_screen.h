#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
}

namespace SlingshotGame {

class SlingshotSceneLoader;

// The slingshot mode's least menu: a Back button to the main game. Replaced by the mode's menu
// screen of issue "The slingshot menu: upgrade buttons, jetpack access, the ad schedule, the input panel and
// the in-flight controls".
class SlingshotMenuScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotMenuScreen)

public:
    void Inject(Engine::Injector& injector) override;
    // Leaves the mode.
    void Back();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<SlingshotSceneLoader> SceneLoader_;
    Engine::Ref<Engine::Button> backButton_;
    std::vector<Engine::Connection> listening_;
};

}  // namespace SlingshotGame
