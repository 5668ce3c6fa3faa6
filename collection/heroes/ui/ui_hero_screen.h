#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_menu_child_screen.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk {
class IHeroArchetypes;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}

namespace Bowfolk {

class HeroPanel;
class IHeroSaleTimers;
class PlayerHeroesService;

// The tavern: one card per hero the player may see, markers of the castle's free construction
// points, and a back button to the main menu. A card's paid upgrade levels its hero here, and a
// hero that finds no free point shows a short message.
class UIHeroScreen final : public Thornvale::UI::UIMenuChildScreen {
    BOWFOLK_COMPONENT(UIHeroScreen)

public:
    static constexpr std::string_view kAddressableKey = "UIHeroScreen";

    // Makes the cards once, then (re)binds every card to its hero.
    void Setup();
    // Turns the cards' buttons on or off (a tutorial keeps the player on one button).
    void BlockCards(bool enabled);
    const std::vector<HeroPanel*>& cards() const { return cards_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;

private:
    // The heroes with a card: in settings order, leaving out those hidden until bought.
    std::vector<Settings::HeroArchetype> ListedHeroes() const;
    void MakeCards();
    void ShowNoPlaceMessage();

    Engine::DiContainer* container_ = nullptr;
    std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> archetypes_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> settings_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<IHeroSaleTimers> saleTimers_;

    Engine::Ref<Engine::RectTransform> content_;
    std::vector<Engine::Ref<Engine::GameObject>> slots_;
    Engine::Ref<Engine::GameObject> noPlaceMessage_;
    float noPlaceMessageSeconds_ = 1.5f;
    std::string cardTemplate_ = "UI/Screens/HeroCard";
    int32_t columns_ = 2;
    Engine::Vector2 cellSize_{500.0f, 680.0f};
    Engine::Vector2 spacing_{20.0f, 20.0f};

    std::vector<HeroPanel*> cards_;
    std::vector<std::string> cardHeroes_;
    Engine::Tween messageTimer_;
    Engine::ConnectionSet cardEvents_;
};

}  // namespace Bowfolk
