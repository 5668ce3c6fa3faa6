#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class Image;
class SignalBus;
class Toggle;
class Transform;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class SettingsSave;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

class IUserConsentManager;

// The settings: sound effects, music and vibration switches stored at once in the settings save,
// and the terms-and-privacy window reopened from here. The privacy-options button and the two
// link buttons carry their own components (they open the form or the browser and decide their own
// visibility), so this popup binds none of them. Every switch the player makes is reported for
// analytics; opening the popup reports none.
class UISettingsPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UISettingsPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Settings";

    void SFXSwitch();
    void MusicSwitch();
    void VibrationSwitch();
    void OnCloseClicked();
    void OpenGdpr();
    // Shrinks the panel and fades the background, then closes: the dialog opened from here
    // takes over the screen.
    void SwitchPopup();
    void TrackSettingsToggle(const std::string& settingName, bool value);

    // Outside a container.
    void UseServices(std::shared_ptr<Thornvale::Bowfolk::Save::SettingsSave> save,
                     std::shared_ptr<IUserConsentManager> consent,
                     std::shared_ptr<Engine::SignalBus> signals);
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::SettingsSave> save_;
    std::shared_ptr<IUserConsentManager> consent_;
    std::shared_ptr<Engine::SignalBus> signals_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Toggle> sfxToggle_;
    Engine::Ref<Engine::Toggle> musicToggle_;
    Engine::Ref<Engine::Toggle> tapticToggle_;
    Engine::Ref<Engine::Button> gdprButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Transform> popupPanel_;
    Engine::Color backgroundColor_;
    // What the template binds (the switches and the buttons), for the popup's life.
    Engine::ConnectionSet bound_;
    // The analytics listeners added on show, removed when closing begins.
    Engine::ConnectionSet tracking_;
    Engine::Sequence switching_;
};

}  // namespace Bowfolk
