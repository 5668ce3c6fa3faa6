/*
 * Answers at once for a tween that is gone (false) or complete (true); otherwise a listener
 * holding a copy of the source settles the task later.
 */
#include "engine/tween/tween_waits.h"

#include "engine/routines/task_completion_source.h"
#include "engine/tween/tween_core.h"

namespace Engine::Tweens {

Task<bool> AsTask(const Tween& tween) {
    TaskCompletionSource<bool> source;
    TweenCore* core = tween.core();
    if (!core) {
        source.TrySetResult(false);
    } else if (core->complete) {
        source.TrySetResult(true);
    } else {
        core->endListeners.push_back([source](bool completed) mutable { source.TrySetResult(completed); });
    }
    return source.task();
}

}  // namespace Engine::Tweens
