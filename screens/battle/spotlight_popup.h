#pragma once
#include <functional>
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/ui/ui_popup_screen.h"
#include "screens/contracts/level_start_screen_keys.h"

namespace Engine {
class Button;
class Image;
class Transform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// Draws the player to the hero balloon over the battlefield: a button sits over the balloon on
// screen with a pulsing hand beside it, and the first tap closes the popup and hands the balloon
// its hero. While it is open the battle screen's restart button is lifted into it, so a restart
// stays at hand above the popup's background.
class SpotlightPopup final : public Thornvale::UI::UIPopupScreen, public ISpotlightPopup {
    BOWFOLK_COMPONENT(SpotlightPopup)

public:
    static constexpr float kFingerDelay = 0.25f;
    static constexpr float kFingerShowTime = 0.5f;
    static constexpr float kFingerShrinkTime = 0.3f;

    void Setup(Engine::Transform& ballon, std::function<void()> callback) override;
    // The button's click: only the first one counts.
    void OnTap();
    // The back key counts as the tap, so the balloon is never left holding its hero behind a
    // closed popup.
    bool TryCloseFromBackButton() override;

    bool fingerShown() const;
    bool clicked() const { return clicked_; }
    // The borrowed restart button, while the popup holds it.
    Engine::Transform* restartButton() const { return restartButton_.Get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void LateUpdate() override;
    void OnStartClose() override;

private:
    Engine::Routine FingerCoroutine();
    void Follow();
    void BorrowRestartButton();
    void ReturnRestartButton();

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    // --- the template
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> background_;
    Engine::Ref<Engine::Transform> finger_;
    Engine::Vector2 fingerOffset_;
    // --- state
    Engine::Ref<Engine::Transform> ballon_;
    std::function<void()> callback_;
    Engine::Ref<Engine::Transform> restartButton_;
    Engine::Ref<Engine::Transform> restartButtonParent_;
    bool restartButtonBorrowed_ = false;
    bool clicked_ = false;
    Engine::Connection click_;
    Engine::Sequence fingerDelay_;
    Engine::Tween fingerTween_;
    Engine::Coroutine fingerRoutine_;
};

}  // namespace Bowfolk
