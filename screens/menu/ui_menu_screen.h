#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owned.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_menu_screen.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
class OffersConfig;
}  // namespace Thornvale::Bowfolk
namespace Thornvale::Bowfolk::Save {
class AdsSave;
class GameStagesSave;
class HeroesSave;
class StarterPackSave;
}  // namespace Thornvale::Bowfolk::Save
namespace Thornvale::Shop {
class IShop;
class ShopItemsStorage;
}  // namespace Thornvale::Shop
namespace Platform {
class IReachability;
}
namespace Bowfolk::SideControllers {
class PowerData;
}

namespace Bowfolk {

class IHeroManager;
class IMenuTutorialService;
class Level;
class PlayerController;
class UILevelBar;

// The game's main menu between battles: the two powers, the level label and the land's level
// bar, the upgrade panel, play, and the offer and feature buttons, each shown by the level
// reached, what was bought and the network. The player's power counts up to a new value with a
// pulse; the first value after opening shows at once.
class UIMenuScreen final : public Thornvale::UI::UIMenuScreen {
    BOWFOLK_COMPONENT(Bowfolk::UIMenuScreen)

public:
    static constexpr float kDelayedRefreshSeconds = 0.5f;
    static constexpr float kPowerCountSeconds = 0.8f;
    static constexpr float kPowerPulseScale = 1.2f;
    static constexpr float kTutorialPollSeconds = 0.5f;

    // The level label's text for a 0-based level id: "16 LEVEL".
    static std::string LevelLabel(int levelId);

    void UpdateUI() override;
    void UpdateButtonsUI();

    void ShopPressed();
    void SettingsPressed();
    void NoAdsPressed();
    void StarterPackPressed();
    void TrollOfferPressed();
    void MerlinOfferPressed();
    void OdysseusOfferPressed();

    // Waits until this menu is the only screen, then opens the hero tavern tutorial for the
    // tutorial hero; gives up when the menu goes first.
    void BeginTavernTutorial();

    void HideMainButtons();
    void ShowAllButtons();
    void ShowPlayButton();

    Engine::Button* PlayButton() const { return playButton_.Get(); }
    const std::string& TutorialHeroArchetype() const { return odysseusArchetype_; }
    // What the player-power text shows now.
    float lastPower() const { return lastPower_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;

private:
    void GetPowerAnimated();
    Engine::Routine UpdatePower();
    Engine::Routine DelayedButtonsRefresh();
    Engine::Routine TavernTutorial();
    // Opens a popup by key over the menu, names its source when given, and refreshes the menu
    // when it closes.
    Engine::Owned<void> OpenPopup(std::string key, std::string source);
    Engine::Owned<void> SwitchToShop();
    void SetEnemyPower(float value);
    bool HeroBought(const std::string& name) const;
    bool CanBuy(const std::string& itemId) const;
    Level* CurrentLevel() const;
    // The 0-based id of the level to be played (0 without a battle scene).
    int LevelId() const;
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<Thornvale::Core::IProvider<IHeroManager>> heroes_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> ui_;
    std::shared_ptr<SideControllers::PowerData> power_;
    std::shared_ptr<PlayerController> player_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> items_;
    std::shared_ptr<IMenuTutorialService> tutorials_;
    std::shared_ptr<Thornvale::Bowfolk::Save::AdsSave> adsSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::StarterPackSave> starterPackSave_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<Thornvale::Bowfolk::OffersConfig> offers_;
    std::shared_ptr<Platform::IReachability> reachability_;

    Engine::Ref<Engine::Text> playerPower_;
    Engine::Ref<Engine::Text> enemyPower_;
    Engine::Ref<Engine::Text> levelLabel_;
    Engine::Ref<UILevelBar> levelBar_;
    Engine::Ref<Engine::Button> playButton_;
    std::vector<Engine::Ref<Engine::Transform>> showElements_;
    Engine::Ref<Engine::GameObject> noAdsButton_;
    Engine::Ref<Engine::GameObject> starterPackButton_;
    Engine::Ref<Engine::GameObject> goldOffersButton_;
    Engine::Ref<Engine::GameObject> dailyRewardButton_;
    Engine::Ref<Engine::GameObject> hardLevelEmbleme_;
    Engine::Ref<Engine::GameObject> merlinButton_;
    Engine::Ref<Engine::GameObject> odysseusButton_;
    Engine::Ref<Engine::GameObject> trollOfferButton_;
    Engine::Ref<Engine::GameObject> upgradeButtons_;
    std::string merlinArchetype_ = "Merlin";
    std::string odysseusArchetype_ = "Odysseus";
    std::string adsShopItem_ = "no_ads";
    std::string adsExtraShopItem_;
    // The troll's full-price item: the troll offer button stands while it can be bought.
    std::string trollItem_ = "hercules";

    float lastPower_ = 0.0f;
    Engine::Vector3 originalPlPowerScale_{1.0f, 1.0f, 1.0f};
    Engine::Coroutine updatePowerRoutine_;
    Engine::Connection unitsChanged_;
    Engine::Connection enemyPowerChanged_;
    Engine::Connection tutorialClosed_;
    // The refresh when the offer popup the menu opened closes.
    Engine::Connection popupClosed_;
};

}  // namespace Bowfolk
