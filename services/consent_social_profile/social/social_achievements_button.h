#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}

namespace Ombrel::Social {

class ISocialService;

// A button that opens the platform's achievements screen; it listens to its button while its
// object is active.
class SocialAchievementsButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SocialAchievementsButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    std::shared_ptr<ISocialService> social_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection click_;
};

}  // namespace Ombrel::Social
