#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"

namespace Bowfolk {
class IGodCardsShop;

class GodCardsItem;
class ShopItemView;

// Beside the view of a god cards pack: keeps the pack's card count up to date and shows the
// cards a purchase gave.
class GodCardsItemView final : public Engine::Component {
    BOWFOLK_COMPONENT(GodCardsItemView)

public:
    void SetItem(std::shared_ptr<GodCardsItem> item);
    void Refresh();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBought();

    std::shared_ptr<IGodCardsShop> gods_;
    std::shared_ptr<GodCardsItem> item_;
    Engine::Ref<Engine::Text> countText_;
    ShopItemView* shopItemView_ = nullptr;
    Engine::Connection advanced_;
    Engine::Connection bought_;
};

}  // namespace Bowfolk
