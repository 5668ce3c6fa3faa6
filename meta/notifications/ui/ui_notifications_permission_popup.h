#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine
namespace Thornvale::Notifications {
class INotificationsProvider;
}
namespace Thornvale::Bowfolk::Notifications {
class NotificationPermissionSave;
}

namespace Thornvale::Bowfolk::Notifications::UI {

// Asks the player to allow reminders: enable closes the popup and then asks the device; later
// (and the back button) only closes. Either answer counts as an answer for the next question.
// Its body springs up from nothing to the size the template gives it.
class UINotificationsPermissionPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UINotificationsPermissionPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_Notification";

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void OnEnableClicked();
    void OnLaterClicked();
    bool TryCloseFromBackButton() override;

protected:
    void Awake() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    std::shared_ptr<NotificationPermissionSave> save_;
    std::shared_ptr<Thornvale::Notifications::INotificationsProvider> provider_;
    Engine::Ref<Engine::Transform> root_;
    Engine::Ref<Engine::Button> enableButton_;
    Engine::Ref<Engine::Button> laterButton_;
    std::vector<Engine::Connection> buttons_;
    Engine::Vector3 _rootOriginScale = Engine::Vector3::one();
    bool answered_ = false;
};

}  // namespace Thornvale::Bowfolk::Notifications::UI
