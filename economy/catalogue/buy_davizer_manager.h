#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Bowfolk::Save {
class ProposalsSave;
}
namespace Thornvale::Shop {
class ShopItemsStorage;
}

namespace Bowfolk {

// Moves the Davizer offer on to its next pack after each purchase of one of the Davizer packs.
class BuyDavizerManager final : public Engine::Component {
    BOWFOLK_COMPONENT(BuyDavizerManager)

public:
    // The Davizer packs, by item id.
    std::vector<std::string> davizerItems;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::vector<Engine::Connection> bought_;
};

}  // namespace Bowfolk
