#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Text;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotShooter;

// The game screen's distance readout: the metres the shot has travelled, as "42 m". Replaced by
// the distance widget of issue "The slingshot menu: upgrade buttons, jetpack access, the ad
// schedule, the input panel and the in-flight controls".
class SlingshotDistanceLabel final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotDistanceLabel)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    Engine::Ref<Engine::Text> text_;
    int shown_ = -1;
};

}  // namespace SlingshotGame
