/*
 * Pops the badge between zero and full size by scale, and flips its shown flag when a move starts
 * rather than when it ends, so Shown() tells where the badge is heading.
 */
#include "screens/menu/counter.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"

namespace Bowfolk {

void Counter::CompleteRunning() {
    if (showTween_.IsActive()) showTween_.Complete();
}

void Counter::Show() {
    CompleteRunning();
    showTween_ = Engine::Tweens::Scale(transform(), 1.0f, kTweenSeconds)
                     .SetEase(Engine::Ease::OutBack)
                     .SetLink(gameObject());
    shown_ = true;
}

void Counter::Hide() {
    CompleteRunning();
    showTween_ = Engine::Tweens::Scale(transform(), 0.0f, kTweenSeconds)
                     .SetEase(Engine::Ease::InBack)
                     .SetLink(gameObject());
    shown_ = false;
}

void Counter::HideInstantly() {
    CompleteRunning();
    transform().SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
    shown_ = false;
}

void Counter::OnDestroy() {
    // Killed rather than completed: the end scale means nothing to a badge being destroyed.
    if (showTween_.IsActive()) showTween_.Kill();
}

}  // namespace Bowfolk
