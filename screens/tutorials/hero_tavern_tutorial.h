#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"
#include "persistence/contracts/hero_archetype.h"
#include "screens/contracts/i_hero_tavern_tutorial.h"
#include "screens/tutorials/menu_tutorial.h"

namespace Engine {
class Button;
class Prefs;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

class HeroPanel;
class PlayerHeroesService;
class UIHighlighting;
class UIMainPanel;

// Walks the player through getting a hero onto the castle: the hero's own popup (unless a cage
// claim just gave the hero), the main panel's heroes tab, the equip button on the hero's tavern
// card, its upgrade button, and back to the battle tab. The fake buttons fire the real controls,
// so the card's own handlers equip and upgrade; the tutorial counts as shown once the player is
// back on the battle tab.
class HeroTavernTutorial final : public MenuTutorial, public IHeroTavernTutorial {
    BOWFOLK_COMPONENT(HeroTavernTutorial)

public:
    static constexpr std::string_view kAddressableKey = IHeroTavernTutorial::kAddressableKey;
    // The key-value flag stored when the tutorial has been walked through to the end.
    static constexpr std::string_view kShownKey = IHeroTavernTutorial::kShownKey;
    // Finger positions of the template.
    static constexpr int kTabFinger = 0;
    static constexpr int kEquipFinger = 1;
    static constexpr int kUpgradeFinger = 2;

    void Setup(const Settings::HeroArchetype& hero) override;
    void SetupAfterClaim(const Settings::HeroArchetype& hero) override;
    const std::optional<Settings::HeroArchetype>& hero() const { return heroArchetype_; }
    bool startedFromClaim() const { return startedFromClaim_; }

    // The steps.
    void StartTutorial();
    void MoveToTavernTutorial();
    void EquipHeroTutorial();
    void OnHeroEquiped();
    void OnHeroUpdate();

    // Frees the first castle slot when more than one hero stands there, and tops the gems up to
    // the hero's upgrade price (never taking any away).
    void PrepareHero();

    // Development builds: the tutorial hero back to not bought, off the castle, at level 0, and
    // the tutorial due again.
    static void ClearTavernTutorPrefs(Thornvale::Bowfolk::Save::HeroesSave& heroes, Engine::Prefs* prefs,
                                      const std::string& heroSaveName);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnStartShow() override;
    void OnStartClose() override;
    void OnDestroy() override;
    // The player left the screen of the step (the tavern's back button): the lesson ends without
    // its flag, so the menu offers it again.
    void OnTargetLost() override;

private:
    Engine::Owned<void> EquipHeroTutorialAsync();
    // The card of the taught hero on the open hero screen (the first card when none is its).
    HeroPanel* TaughtHeroPanel() const;
    // A step: a fake button over `control` (firing `clickOf`'s own click when given, then `next`),
    // the control and its fake button lifted above the overlay, and the finger on it.
    void PointAt(Engine::RectTransform& control, Engine::Button* clickOf, int finger, TapHandler next);
    // The end of a step: no finger, no fake button, nothing lifted.
    void EndStep();
    void EndHighlights();
    // A control a step needs is missing: one error naming it, and the tutorial ends without
    // storing its flag, so it comes again.
    void Abandon(std::string_view missing);
    void Finish();
    void ShowCaption(const std::string& text);
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<PlayerHeroesService> playerHeroes_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    std::shared_ptr<UIHighlighting> highlighting_;
    std::shared_ptr<Engine::Prefs> prefs_;

    Engine::Ref<Engine::Text> caption_;
    std::optional<Settings::HeroArchetype> heroArchetype_;
    Engine::Ref<Thornvale::UI::UIScreen> heroPopup_;
    Engine::Ref<UIMainPanel> mainPanel_;
    Engine::Ref<HeroPanel> heroPanel_;
    Engine::Connection popupClosed_;
    bool startedFromClaim_ = false;
    bool waitingForHeroScreen_ = false;
};

}  // namespace Bowfolk
