#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class DiContainer;
class Transform;
}  // namespace Engine
namespace Thornvale::Shop {
class ShopItemsStorage;
}

namespace Bowfolk {

class StarterPackBaseItem;

// The list of a starter pack's rewards: one reward view per entry, in the pack's order.
class StarterPackRewardsDisplay final : public Engine::Component {
    BOWFOLK_COMPONENT(StarterPackRewardsDisplay)

public:
    // Shows the rewards of `overrideItem`, or of the display's own item when it is null.
    void Refresh(const StarterPackBaseItem* overrideItem);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    Engine::DiContainer* instantiator_ = nullptr;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::string item_;
    Engine::Ref<Engine::Transform> rewardsParent_;
    std::string rewardViewPrefab_;
};

}  // namespace Bowfolk
