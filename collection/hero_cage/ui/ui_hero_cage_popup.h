#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Bowfolk {
class SoundData;
}

namespace Thornvale::Bowfolk::HeroCage {
class HeroCageService;
struct HeroCageEntry;
namespace Settings {
class HeroCageSettings;
}
}  // namespace Thornvale::Bowfolk::HeroCage

namespace Thornvale::Bowfolk::HeroCage::UI {

// The hero cage popup ("Popup_Hero_Cage"): held keys open the cage's locks one press at a time,
// and once every lock is open the hero is claimed, which hands over to the tavern tutorial. A
// popup that opened by itself cannot be closed with the back button while it must stay.
class UIHeroCagePopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIHeroCagePopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Hero_Cage";
    static constexpr std::string_view kOpenLockTrigger = "open_lock";
    static constexpr std::string_view kOpenCageTrigger = "open_cage";

    UIHeroCagePopup();
    ~UIHeroCagePopup() override;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void OnOpenLockClicked();
    void OnCloseClicked();
    void OnClaimClicked();

    const std::vector<Engine::Ref<Engine::GameObject>>& lockObjects() const { return lockObjects_; }
    Engine::Button* openLockButton() const { return openLockButton_.Get(); }
    Engine::Button* closeButton() const { return closeButton_.Get(); }
    Engine::Button* claimButton() const { return claimButton_.Get(); }
    Engine::Text* keysCounterText() const { return keysCounterText_.Get(); }
    Engine::Text* lockProgressText() const { return lockProgressText_.Get(); }
    Engine::Text* heroNameText() const { return heroNameText_.Get(); }
    Engine::Image* heroIcon() const { return heroIcon_.Get(); }
    Engine::Image* claimHeroIcon() const { return claimHeroIcon_.Get(); }
    Engine::GameObject* finger() const { return finger_.Get(); }
    Engine::Animator* cageAnimator() const { return cageAnimator_.Get(); }
    // Whether the claim panel has been filled and the finger put on the claim button.
    bool claimPanelShown() const { return claimPanelShown_; }

    bool CanCloseFromBackButton() const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void RefreshCagePanel(const HeroCageEntry& entry);
    void RefreshButtons(bool hasKey);
    void ApplyOpenedLocks();
    void RefreshClaimPanel();
    // Lock objects below this index stay hidden (the picture may have more locks than the cage).
    int FirstLockIndex() const;
    void ShowFinger(Engine::Button* target);
    void HideFinger();
    Engine::Routine LockRoutine(int from, int count, bool allUnlocked);
    void PlaySound(const std::shared_ptr<::Bowfolk::SoundData>& sound);
    Thornvale::UI::UIController* controller() const;
    const Settings::HeroCageSettings* settings() const;

    std::shared_ptr<HeroCageService> service_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroCageSettings>> settings_;

    std::string openSFXName_;
    std::string openLockSFXName_;
    std::shared_ptr<::Bowfolk::SoundData> openSFX_;
    std::shared_ptr<::Bowfolk::SoundData> openLockSFX_;

    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::GameObject> panel_;
    float animateBackgroundTime_ = 0.5f;
    float showScaleTime_ = 0.5f;
    float showAmplitude_ = 1.2f;
    float showPeriod_ = 0.3f;
    float hideScaleTime_ = 0.2f;
    float hideBackgroundTime_ = 0.2f;

    Engine::Ref<Engine::GameObject> cagePanel_;
    Engine::Ref<Engine::Text> heroNameText_;
    Engine::Ref<Engine::Image> heroIcon_;
    std::vector<Engine::Ref<Engine::GameObject>> lockObjects_;
    Engine::Ref<Engine::Button> openLockButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Text> keysCounterText_;
    Engine::Ref<Engine::Text> lockProgressText_;

    Engine::Ref<Engine::Animator> cageAnimator_;
    Engine::Ref<Engine::GameObject> claimPanel_;
    Engine::Ref<Engine::Image> claimHeroIcon_;
    Engine::Ref<Engine::Button> claimButton_;

    Engine::Ref<Engine::GameObject> finger_;
    float fingerAnimationSpeed_ = 1.0f;
    float fingerAnimationAmplitude_ = 0.1f;

    float lockDisableDelay_ = 0.5f;
    float claimPanelDelay_ = 0.3f;

    Engine::Color backgroundColor_ = Engine::Color::white();
    bool claimPanelShown_ = false;
    // Set when a show finds no cage left; the show then closes the popup.
    bool closeAtOnce_ = false;
    bool lockDataFaultLogged_ = false;
    Engine::Coroutine lockRoutine_;
    std::vector<Engine::Connection> buttons_;
    Engine::Connection claimed_;
};

// Starts the tavern tutorial for a freed hero in the upper screen slot; nothing for none.
void StartTavernTutorial(Thornvale::UI::UIController* ui, const ::Bowfolk::Settings::HeroArchetype* hero);

}  // namespace Thornvale::Bowfolk::HeroCage::UI
