#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Shop {
class ShopItemsStorage;
}
namespace Thornvale::UI {
class UIController;
}
namespace Bowfolk {
class SlingshotTicketsItem;
}

namespace SlingshotGame {

// The menu's button to the free ticket offer, with a marker while the free pack can be taken.
class SlingshotUIOpenFreeOfferButton final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUIOpenFreeOfferButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    void RefreshIndicator();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> Open();

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> Items_;
    Engine::Ref<Engine::Button> button_;
    std::string freeTicketsItem_ = "slingshot_tickets_free";
    Engine::Ref<Engine::GameObject> indicator_;
    bool opening_ = false;
    Engine::Connection clicked_;
    Engine::Connection offerClosed_;
};

}  // namespace SlingshotGame
