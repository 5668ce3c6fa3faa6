#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "screens/contracts/i_hero_progress_button.h"
#include "screens/offers/hero_archetype_lookup.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine
namespace Thornvale::Shop {
class ShopItemsStorage;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

// The rewarded ads watched towards one hero, on its main-menu button: a slider shown once enough
// views are in, and "views/price".
class UIHeroProgressButton : public Engine::Component, public IHeroProgressButton {
public:
    void UpdateProgress() override;

    // Outside a container.
    void UseServices(std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save,
                     std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items,
                     std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> heroes);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    // The Merlin button shows its slider as soon as it is enabled.
    virtual bool ShowSliderOnEnable() const { return false; }

private:
    // The number of ads the hero's item asks for; 0 when it has no ad pricing.
    float AdPrice() const;

    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    HeroArchetypeLookup heroes_;
    std::string shopItem_;
    std::string heroType_;
    Engine::Ref<Engine::Slider> slider_;
    Engine::Ref<Engine::Text> progressLabel_;
    int32_t minProgressToShow_ = 3;
};

// Merlin's ad progress on the menu's Merlin button.
class UIMerlinButton final : public UIHeroProgressButton {
    BOWFOLK_COMPONENT(UIMerlinButton)

protected:
    bool ShowSliderOnEnable() const override { return true; }
};

// Odysseus's ad progress on the menu's Odysseus button.
class UIOdysseusButton final : public UIHeroProgressButton {
    BOWFOLK_COMPONENT(UIOdysseusButton)
};

}  // namespace Bowfolk
