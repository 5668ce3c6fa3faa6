#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/datetime/date_time.h"
#include "engine/scene/component_registry.h"
#include "screens/offers/hero_archetype_lookup.h"

namespace Engine {
class SignalBus;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Time {
class ITimeService;
}
namespace Thornvale::UI {
class ILevelStarter;
}
namespace Thornvale::Bowfolk {
class OffersConfig;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
class ProposalsSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {

class HeroOfferButton;

// The main menu's hero sale: one hero at a time on its button with a countdown, rotating through
// the heroes not yet bought. The offer running is kept in the proposals save, so the same hero
// comes back with the same time left until its time runs out.
class UIHeroOfferButtons final : public Engine::Component {
    BOWFOLK_COMPONENT(UIHeroOfferButtons)

public:
    void UpdateOffer();
    void HideButtons();
    bool TryShowOldOffer();
    bool TryShowNewOffer();
    HeroOfferButton* GetButtonBy(const Settings::HeroArchetype& hero) const;
    void ShowOfferButton(HeroOfferButton& button, Engine::DateTime targetTime);
    // Every other hero is bought: this one is the last to sell.
    bool CheckOnLastHero(const Settings::HeroArchetype& hero) const;
    bool HeroIsBought(const Settings::HeroArchetype& hero) const;

    HeroOfferButton* currentButton() const { return currentButton_.Get(); }
    std::vector<HeroOfferButton*> buttons() const;

    // Outside a container.
    struct Services {
        std::shared_ptr<Thornvale::Bowfolk::OffersConfig> offers;
        std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::ILevelStarter>> level;
        std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposals;
        std::shared_ptr<Thornvale::Time::ITimeService> time;
        std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave;
        std::shared_ptr<Engine::SignalBus> signals;
    };
    void UseServices(Services services, std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> heroes);
    void SetOfferButtons(std::vector<Engine::Ref<HeroOfferButton>> buttons) {
        offerButtons_ = std::move(buttons);
    }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    int32_t LevelId() const;
    Engine::DateTime LocalNow() const;

    Services services_;
    HeroArchetypeLookup heroes_;
    std::vector<Engine::Ref<HeroOfferButton>> offerButtons_;
    Engine::Ref<HeroOfferButton> currentButton_;
    Engine::ConnectionSet listening_;
};

}  // namespace Bowfolk
