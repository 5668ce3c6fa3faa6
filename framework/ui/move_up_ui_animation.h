#pragma once
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_screen_animation.h"

namespace Thornvale::UI {

// Brings a panel up from below its place with an elastic ease, and sends it down again.
class MoveUpUIAnimation : public UIScreenAnimation {
    BOWFOLK_COMPONENT(MoveUpUIAnimation)

public:
    Engine::Sequence OnShow() override;
    Engine::Sequence OnHide() override;

    // The distance travelled: the panel's height (its size delta's y) times yOffset.
    float FrameYOffset() const;

    void SetRectTransform(Engine::RectTransform* rect) { rectTransform_ = rect; }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetYOffset(float offset) { yOffset_ = offset; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Tween MoveTo(Engine::RectTransform& rect, const Engine::Vector2& end);

    Engine::Ref<Engine::RectTransform> rectTransform_;
    float duration_ = 1.0f;
    float yOffset_ = 0.9f;
};

}  // namespace Thornvale::UI
