/*
 * Declares a component that holds a scene loader, a serialized button reference and the click
 * subscription linking the two.
 */
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}

namespace SlingshotGame {

class ISlingshotSceneLoader;

// The mode's way back to the main game.
class GoToMainGameButton final : public Engine::Component {
    BOWFOLK_COMPONENT(GoToMainGameButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Leave();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    std::shared_ptr<ISlingshotSceneLoader> SceneLoader_;
    Engine::Ref<Engine::Button> button_;
    // The click handler captures this, so the subscription is kept as a member and goes with the
    // component.
    Engine::Connection clicked_;
};

}  // namespace SlingshotGame
