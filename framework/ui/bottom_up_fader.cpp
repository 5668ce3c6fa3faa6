/*
 * Slides a window vertically between its resting height and an offset from it. Awake works out the
 * signed offset once and both fades use it, so delta and invert have to be set before the
 * component wakes. The duration is read anew by each fade.
 */
#include "framework/ui/bottom_up_fader.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/transform_tweens.h"

namespace Thornvale::UI::Fader {

void BottomUpFader::Visit(Engine::FieldVisitor& v) {
    v.Field("invert", invert_);
    v.Field("duration", duration_);
    v.Field("delta", delta_);
}

// A delta of 300 gives -300, a start below the resting place; with invert it gives +300.
void BottomUpFader::Awake() {
    offset_ = static_cast<float>(invert_ ? delta_ : -delta_);
}

void BottomUpFader::FadeIn(std::function<void()> onFinished) {
    Engine::Transform& t = transform();
    // The window must be in its final place when this is called: the height read here is where the
    // slide ends.
    const Engine::Vector3 rest = t.localPosition();
    t.SetLocalPosition({rest.x, rest.y + offset_, rest.z});
    Engine::Tweens::LocalMoveY(t, rest.y, duration_).OnComplete([onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
    });
}

void BottomUpFader::FadeOut(std::function<void()> onFinished) {
    Engine::Transform& t = transform();
    const Engine::Vector3 start = t.position();
    Engine::Tweens::LocalMoveY(t, t.localPosition().y + offset_, duration_)
        .OnComplete([owner = Engine::Owner(*this), this, start, onFinished = std::move(onFinished)] {
            // Back where it was, so a window kept after closing does not stay sunk.
            if (owner.IsAlive()) transform().SetPosition(start);
            // Called even when the window is gone, so the caller still learns that the fade ended.
            if (onFinished) onFinished();
        });
}

}  // namespace Thornvale::UI::Fader
