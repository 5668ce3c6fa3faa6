#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "framework/ui/ui_menu_child_screen.h"
#include "persistence/contracts/hero_archetype.h"
#include "screens/contracts/i_hero_screen.h"

namespace Engine {
class Camera;
class DiContainer;
class RectTransform;
class ScrollRect;
class SignalBus;
}  // namespace Engine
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
namespace Bowfolk::Presentation {
class LevelPresentationController;
}

namespace Bowfolk {

class CameraController;
class HeroPanel;
class IHeroSaleTimers;
class PlayerController;
class PlayerHeroesService;
class TapticSettings;
class UILetterings;

// The tavern: one card per hero the player may see in a frame that slides up from the bottom,
// a marker on every hero point of the castle while the scene shows the castle's heroes, a
// level-up effect on the points of an upgraded hero, and a short text when a hero finds no free
// point. The cards buy, equip and upgrade; the screen builds them and listens to them.
class UIHeroScreen final : public Thornvale::UI::UIMenuChildScreen, public IHeroScreen {
    BOWFOLK_COMPONENT(UIHeroScreen)

public:
    static constexpr std::string_view kAddressableKey = IHeroScreen::kAddressableKey;
    // Never for hire in the tavern, bought or not.
    static constexpr std::string_view kNeverInTavern = "jarra";
    static constexpr float kLevelUpSeconds = 2.0f;
    static constexpr float kCloseCameraSmoothTime = 0.1f;
    static constexpr float kFrameAmplitude = 0.2f;
    static constexpr float kFramePeriod = 1.0f;

    // The close control: the markers and the frame go out, then the main menu comes back.
    void OnCloseClicked();
    // A card bought a level for its hero: the effect on the hero's points, the level, the signal.
    void UpgradeHero(const Settings::HeroArchetype& hero);
    // A card found every point taken.
    void ShowNotPlaces();
    void NotAvailable(const std::string& reason);
    // A tutorial keeps the player on the first card: the others and the sideways scroll stop.
    void BlockTutorButtons(bool enabled);

    // The cards, first card first.
    std::vector<HeroPanel*> Panels() const;
    // The point markers, in the order of the castle's points.
    const std::vector<Engine::Ref<Engine::GameObject>>& slots() const { return slots_; }
    // How far the frame rises when it comes in: its height times frameYOffset.
    float FrameYOffset() const;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnScreenClosed() override;
    void OnDestroy() override;

private:
    // The heroes with a card: in the heroes' order, without Jarra and those hidden until bought.
    std::vector<Settings::HeroArchetype> ShownHeroes() const;
    void ClearMade();
    void MakeSlots();
    void MakePanels(const std::vector<Settings::HeroArchetype>& heroes);
    // Every marker on its point as `camera` sees it now.
    void PlaceSlots(const Engine::Camera* camera);
    bool ScreenPointOf(const Engine::Camera* camera, const Engine::Vector3& world,
                       Engine::Vector3& screen) const;
    void UpdateNodes();
    void KillSequence();
    void PlaySound(const std::string& sound);

    Engine::DiContainer* container_ = nullptr;
    std::shared_ptr<Thornvale::Bowfolk::IHeroArchetypes> archetypes_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> settings_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<PlayerHeroesService> heroes_;
    std::shared_ptr<IHeroSaleTimers> saleTimers_;
    std::shared_ptr<Presentation::LevelPresentationController> presentation_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::Ref<CameraController> camera_;
    Engine::Ref<PlayerController> player_;

    // Template data.
    Engine::Ref<Engine::RectTransform> panelTransform_;
    std::string buttonPrefab_ = "UI/Screens/HeroCard";
    std::string freeSlotPrefab_ = "UI/Screens/HeroSlotMarker";
    Engine::Ref<Engine::RectTransform> frame_;
    Engine::Ref<Engine::Button> closeButton_;
    float slotScaleTime_ = 0.2f;
    float openScreenTime_ = 1.0f;
    // Kept for the template; the camera follows the scene's hero look instead.
    float cameraOpenTime_ = 0.5f;
    float closeScreenTime_ = 0.4f;
    float cameraCloseTime_ = 0.4f;
    float cameraHeight_ = -40.0f;
    float frameYOffset_ = 0.85f;
    std::string levelUpPrefab_ = "UI/Screens/HeroLevelUp";
    Engine::Vector3 levelUpPos_;
    Engine::Ref<Engine::ScrollRect> scrollRect_;
    Engine::Ref<UILetterings> uiLetterings_;
    std::string notAvailableSFX_;
    std::string failTapticsName_;
    std::string reason_ = "No free place for a hero";

    // State.
    std::vector<Engine::Ref<Engine::GameObject>> slots_;
    std::vector<Engine::Vector3> slotScales_;
    std::vector<Engine::Ref<HeroPanel>> panels_;
    std::shared_ptr<const TapticSettings> failTaptics_;
    Engine::Sequence seq_;
    // The open animation has run: closing brings the camera back over the castle first.
    bool hasSeq_ = false;
    bool returnToMenuWhenClosed_ = false;
    Engine::ConnectionSet panelEvents_;
    Engine::Connection closeClicked_;
};

}  // namespace Bowfolk
