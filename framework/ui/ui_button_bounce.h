#pragma once
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace Thornvale::UI {

// The press bounce of a button: a quick shrink and a springy return on every click.
class UIButtonBounce : public Engine::Component {
    BOWFOLK_COMPONENT(UIButtonBounce)

public:
    void PlayBounce();
    void KillTween();
    // Fills what the template left out from the same object and repairs a pressed scale of 0
    // or less (to 0.92), as the editor does when the component is checked.
    void Validate();

    void SetButton(Engine::Button* button) { button_ = button; }
    void SetRectTransform(Engine::RectTransform* rect) { rectTransform_ = rect; }
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    void SetRespectTimeScale(bool respect) { respectTimeScale_ = respect; }
    const Engine::Sequence& tween() const { return tween_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::RectTransform> rectTransform_;
    bool respectTimeScale_ = true;
    float pressedScale_ = 0.9f;
    float shrinkDuration_ = 0.08f;
    float expandDuration_ = 0.12f;
    Engine::Ease shrinkEase_ = Engine::Ease::OutQuad;
    Engine::Ease expandEase_ = Engine::Ease::OutBack;
    Engine::Vector3 baseScale_ = Engine::Vector3::one();
    Engine::Sequence tween_;
};

}  // namespace Thornvale::UI
