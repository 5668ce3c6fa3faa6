#pragma once
#include <memory>
#include <string_view>

#include "engine/routines/routine.h"
#include "persistence/contracts/hero_archetype.h"
#include "screens/contracts/i_menu_tutorial_service.h"

namespace Engine {
class Component;
class Injector;
class Prefs;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
class UIMenuScreen;
}  // namespace Thornvale::UI
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
class GodAssetsCollection;
struct GodAsset;
}  // namespace Thornvale::Bowfolk
namespace Thornvale::Bowfolk::Save {
class GodsSave;
class HeroesSave;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Bowfolk {

class GodCurrencies;
class IBattleLevel;
class IHeroManager;
class MenuTutorialsSettings;

// Decides, when the main menu opens, whether a menu tutorial is due. The gods statue tutorial: on
// the level the gods unlock it starts it, and on a later level it makes up for a tutorial never
// seen by adding what the first perk costs; either way it counts as shown once, for good. The
// tavern tutorial: on the settings' hero level, until it has been walked to its end, while the
// tutorial hero is not on the castle, the menu starts it.
class MenuTutorialService final : public IMenuTutorialService {
public:
    static constexpr std::string_view kGodsTutorialKey = "GodsTutorial";
    static constexpr float kPollSeconds = 0.5f;

    void Inject(Engine::Injector& injector);

    bool TutorialsIsNeeded() const override { return IsStatueGodsTutorial(); }
    bool TryShowTutorials() override;

    bool IsStatueGodsTutorial() const;
    bool StatueGodsTutorialSkiped() const;
    // Opens the tutorial over the menu that is open now, once that menu is the only screen; gives
    // up when that menu goes (a battle starting takes it away).
    void ShowStatueGodsTutorial() override;
    void AddGodsTutorialTokens() override;
    bool IsHeroTavernTutorial() const;

    // The god of the tutorial, from the gods' collection; null (with one error) when missing.
    const Thornvale::Bowfolk::GodAsset* TutorialGod() const;

private:
    int LevelId() const;
    int GodsUnlockLevel() const;
    bool ShownAlready() const;
    // The settings' tutorial hero among the heroes; null (with one error) when missing.
    const Settings::HeroArchetype* TutorialHero() const;
    Engine::Routine OpenWhenMenuIsAlone(Engine::Component& menu);
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<IBattleLevel> level_;
    std::shared_ptr<MenuTutorialsSettings> settings_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GodsSave> gods_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<GodCurrencies> currencies_;
    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<Thornvale::Core::IProvider<IHeroManager>> heroes_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Thornvale::Bowfolk::GodAssetsCollection>>
        godAssets_;
};

}  // namespace Bowfolk
