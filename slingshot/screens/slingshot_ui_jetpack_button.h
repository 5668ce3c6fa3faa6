#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotShooter;
namespace Services {
class SlingshotJetpackService;
}

// The game screen's boost button: shown only in flight while the flight's one boost can still
// fire; a tap fires it through the shooter.
class SlingshotUIJetpackButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUIJetpackButton)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests).
    void Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter,
             std::shared_ptr<Services::SlingshotJetpackService> jetpack);
    void Visit(Engine::FieldVisitor& v) override;

    bool ShouldShow() const;
    void Refresh();
    // The tap: the boost, then the look.
    void Activate();

protected:
    void Start() override;

private:
    SlingshotShooter* shooter() const;

    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    std::shared_ptr<Services::SlingshotJetpackService> Jetpack_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
    Engine::Connection shooterState_;
    Engine::Connection jetpackState_;
};

}  // namespace SlingshotGame
