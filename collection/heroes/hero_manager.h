#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collection/contracts/i_hero_manager.h"
#include "collection/heroes/i_hero_template.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class DiContainer;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
class HeroInfo;
}  // namespace Thornvale::Bowfolk::Save
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}

namespace Bowfolk {

class HeroBalloon;
class PlayerController;
class PlayerHeroesService;

// Runs the player's heroes in a battle scene: stations the chosen ones when a level begins,
// answers how many are hired and whether the gems cover a level-up, and brings in the balloon
// hero on the levels that have one.
class HeroManager final : public Thornvale::Core::MonoProvided<HeroManager, IHeroManager>,
                          public IHeroManager {
    BOWFOLK_COMPONENT(HeroManager)

public:
    // What the manager works with; the container fills it, tests set it.
    struct Services {
        std::shared_ptr<PlayerHeroesService> heroes;
        std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> save;
        std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> settings;
        std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance;
        std::shared_ptr<Thornvale::Wallet::IWallet> wallet;
        // The level's id (0-based) and the id of the last level won, lost or restarted.
        std::function<int()> levelId;
        std::function<int()> lastLevel;
        PlayerController* player = nullptr;
        // Makes the balloons (injected); without one a plain template copy.
        Engine::DiContainer* instantiator = nullptr;
        HeroTemplateLookup templates;
    };

    // Where the balloon appears, from the player's castle.
    static constexpr float kBalloonOffsetX = -35.0f, kBalloonOffsetY = 25.0f, kBalloonOffsetZ = 5.0f;

    void Inject(Engine::Injector& injector) override;
    void Use(Services services) { services_ = std::move(services); }
    const Services& services() const { return services_; }

    const std::vector<Settings::HeroArchetype>& Heroes() const override;
    void InitHeroes() override;
    int HeroCount() const override;
    bool HaveGemsBuyAnyHero() const override;
    bool IsBalloonLevel() const override;
    void TryShowBallon(std::function<void()> callback) override;
    // The first hero (in the order above) taken from its balloon but not bought whose offer is
    // still owed: its offer popup and the action that marks the offer shown. False, both empty,
    // when no hero is owed one.
    bool NeedToForcePopup(std::string& popup, std::function<void()>& onForced) const override;

    // The hero whose balloon this level offers (entering a new option level resets its taken
    // flag); null when none is due.
    const Settings::HeroArchetype* ChooseBalloonHero();
    // The hero's balloon taken: the flags for its offer later, the hero on the castle for this
    // level (replacing the one at point 0 when two stand), then `callback`.
    void TakeBalloonHero(const Settings::HeroArchetype& hero, const std::function<void()>& callback);
    // The heroes in the order InitHeroes put them, with those it refused left out.
    const std::vector<Settings::HeroArchetype>& sortedHeroes() const { return sortedHeroes_; }
    HeroBalloon* balloon() const { return balloon_.Get(); }

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record(const Settings::HeroArchetype& hero) const;
    // One error line naming the hero when it cannot be used.
    bool IsUsable(const Settings::HeroArchetype& hero) const;
    int LevelNumber() const;
    void ShowBalloon(const Settings::HeroArchetype& hero, std::function<void()> callback);
    void PoofOff(const Settings::HeroArchetype& hero) const;

    Services services_;
    std::vector<Settings::HeroArchetype> sortedHeroes_;
    Engine::Ref<HeroBalloon> balloon_;
};

}  // namespace Bowfolk
