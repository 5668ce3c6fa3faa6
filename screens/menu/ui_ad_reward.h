#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

class HeroItem;

// The shop's hero reward: how far the player is towards a hero through watched advertisements
// (or its gem price), and the button that buys it through the shop. Hidden once the hero can
// no longer be bought.
class UIAdReward : public Engine::Component {
    BOWFOLK_COMPONENT(UIAdReward)

public:
    // The shop screen calls it when it starts showing.
    void Setup();
    void UpdateUI();
    void Buy();

    void SetHeroItem(std::shared_ptr<HeroItem> item) { heroItem_ = std::move(item); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<HeroItem> heroItem_;
    // The hero item's id on a template; the catalogue gives the item at Setup.
    std::string heroItemId_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::Button> rewardButton_;
    bool changePriceText_ = false;
    Engine::Color availablePriceColor_ = Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    Engine::Color notAvailablePriceColor_ = Engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    Engine::ConnectionSet subscriptions_;
};

}  // namespace Bowfolk
