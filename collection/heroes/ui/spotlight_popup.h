#pragma once
#include <functional>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"

namespace Engine {
class Transform;
}

namespace Bowfolk {

// A tutorial spotlight on a hero balloon: the spot follows the balloon on screen, a tapping
// finger shows after a moment, and the first tap anywhere closes it and calls back.
class SpotlightPopup final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(SpotlightPopup)

public:
    static constexpr float kFingerDelay = 0.25f;
    static constexpr float kFingerShrinkTime = 0.3f;

    void Setup(Engine::Transform& target, std::function<void()> callback);
    // The player's tap (the full-screen button reports it).
    void OnTap();
    // The back key counts as the tap, so the balloon is never left behind a closed spotlight.
    bool TryCloseFromBackButton() override;

    bool fingerShown() const;
    bool tapped() const { return tapped_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Follow();

    Engine::Ref<Engine::Transform> target_;
    std::function<void()> callback_;
    Engine::Ref<Engine::Transform> spot_;
    Engine::Ref<Engine::Transform> finger_;
    Engine::Ref<Engine::Button> tapButton_;
    Engine::Connection click_;
    Engine::Tween shrink_;
    float shownFor_ = 0.0f;
    bool tapped_ = false;
};

}  // namespace Bowfolk
