#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/datetime/date_time.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "screens/offers/hero_archetype_lookup.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

class DailyTimer;

// One hero's sale button on the main menu: a countdown to the offer's end (or the hero's name
// when it is the last one left to sell); a press opens the hero sale popup.
class HeroOfferButton final : public Engine::Component {
    BOWFOLK_COMPONENT(HeroOfferButton)

public:
    static constexpr std::string_view kPopupKey = "Popup_Hero_Sell";

    // A hero is set and its save says not bought.
    bool IsReadyToShow() const;
    void Show(Engine::DateTime targetTime, bool isLast);
    void Hide();
    // The button's handler.
    void ShowOffer();
    // Fires UpdateOfferEvent: the buttons are looked at again.
    void UpdateUI();
    Engine::Event<>& UpdateOfferEvent() { return updateOfferEvent_; }

    const Settings::HeroArchetype* Hero() const { return heroes_.Find(hero_); }
    const std::string& heroName() const { return hero_; }
    Engine::DateTime targetTime() const { return targetTime_; }
    bool shown() const;

    // Outside a template: the hero named and the object shown.
    void Use(std::string hero, Engine::GameObject* root) {
        hero_ = std::move(hero);
        root_ = root;
    }
    // Outside a container.
    void UseHeroes(std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> heroes) {
        heroes_.Use(std::move(heroes));
    }
    void UseSave(std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save) {
        heroesSave_ = std::move(save);
    }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Owned<void> OpenPopup();
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    HeroArchetypeLookup heroes_;

    std::string hero_;
    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<DailyTimer> timer_;
    Engine::Ref<Engine::Text> nameLabel_;

    Engine::DateTime targetTime_;
    Engine::Event<> updateOfferEvent_;
    Engine::Connection click_;
    Engine::Connection countdownEnded_;
};

}  // namespace Bowfolk
