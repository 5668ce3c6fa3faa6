#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_menu_child_screen.h"

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Shop {
class ShopItemsStorage;
}

namespace Thornvale::Bowfolk::Save {
class AdsSave;
}
namespace Bowfolk {
class DailyRewardsController;

class BowfolkItem;
class ShopItemView;

// The shop: a grid of the catalogue's items that can be sold, each with its buy button: the day's
// rewards first in the day's order, then the others in the authored order. The variants of one
// offer (a starter pack's no-ads and chest variants) share one place, which shows the variant for
// sale now, else the one bought. Its back button returns to the main menu.
class UIShopScreen final : public Thornvale::UI::UIMenuChildScreen {
    BOWFOLK_COMPONENT(UIShopScreen)

public:
    static constexpr std::string_view kAddressableKey = "UIShopScreen";

    // Makes the item views once (also when the screen starts to show).
    void Setup();
    // Puts in each shared place the variant to show now; done on every purchase.
    void ShowCurrentVariants();
    const std::vector<ShopItemView*>& views() const { return views_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;

private:
    // One place of the grid: an item, or the variants of one offer.
    struct Place {
        std::vector<std::shared_ptr<BowfolkItem>> items;
        ShopItemView* view = nullptr;
    };

    // The catalogue's game items, authored order first, then by id.
    std::vector<std::string> ItemOrder() const;
    // The places for the ids in order, the variants of one offer in the place of the first.
    static std::vector<Place> Places(const std::vector<std::shared_ptr<BowfolkItem>>& items);
    ShopItemView* AddView(const std::shared_ptr<BowfolkItem>& item);

    Engine::DiContainer* container_ = nullptr;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<DailyRewardsController> daily_;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<Engine::SignalBus> signals_;
    Engine::Ref<Engine::RectTransform> content_;
    std::string itemTemplate_ = "ShopItemView";
    std::string godCardsItemTemplate_ = "ShopGodCardsItemView";
    std::vector<std::string> order_;
    int32_t columns_ = 3;
    Engine::Vector2 cellSize_{330.0f, 400.0f};
    Engine::Vector2 spacing_{20.0f, 20.0f};
    std::vector<ShopItemView*> views_;
    std::vector<Place> places_;
    bool built_ = false;
    // A purchase changes the balances the screen's header counters show.
    std::vector<Engine::Connection> bought_;
    Engine::Connection anyBought_;
};

}  // namespace Bowfolk
