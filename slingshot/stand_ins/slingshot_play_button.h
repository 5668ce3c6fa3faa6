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

class ISlingshotAttemptStarter;

// Play on the mode's menu: a tap that starts the attempt through the attempt starter, as the
// first touch on the play area does. Replaced by the input panel under the menu of issue "The
// slingshot menu: upgrade buttons, jetpack access, the ad schedule, the input panel and the in-
// flight controls".
class SlingshotPlayButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotPlayButton)

public:
    void Inject(Engine::Injector& injector) override;
    // False when no attempt could start (an offer or popup in the way, no menu registered).
    bool Play();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    std::shared_ptr<ISlingshotAttemptStarter> Starter_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
};

}  // namespace SlingshotGame
