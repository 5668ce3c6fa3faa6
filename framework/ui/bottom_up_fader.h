#pragma once
#include <cstdint>

#include "engine/scene/component_registry.h"
#include "framework/ui/ui_fader.h"

namespace Thornvale::UI::Fader {

// A fader that slides its window up into place from `delta` units below, and down by as much
// when it closes (the other way round with `invert`).
class BottomUpFader final : public UIFader {
    BOWFOLK_COMPONENT(BottomUpFader)

public:
    void FadeIn(std::function<void()> onFinished) override;
    void FadeOut(std::function<void()> onFinished) override;

    bool invert() const { return invert_; }
    float duration() const { return duration_; }
    int32_t delta() const { return delta_; }
    void SetInvert(bool value) { invert_ = value; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetDelta(int32_t units) { delta_ = units; }
    // The height offset, fixed when the component wakes.
    float offset() const { return offset_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool invert_ = false;
    float duration_ = 0.2f;
    int32_t delta_ = 0;
    float offset_ = 0.0f;
};

}  // namespace Thornvale::UI::Fader
