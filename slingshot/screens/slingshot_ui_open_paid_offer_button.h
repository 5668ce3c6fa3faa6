#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace SlingshotGame {

// The menu's button to the ticket shop popup.
class SlingshotUIOpenPaidOfferButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUIOpenPaidOfferButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> Open();

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig_;
    Engine::Ref<Engine::Button> button_;
    bool opening_ = false;
    Engine::Connection clicked_;
};

}  // namespace SlingshotGame
