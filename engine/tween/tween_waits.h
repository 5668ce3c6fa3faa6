#pragma once
#include "engine/routines/routine_waits.h"
#include "engine/routines/task.h"
#include "engine/tween/tween.h"

namespace Engine {

// Holds a routine until a tween has completed or been killed (co_await WaitForTween(t)).
class WaitForTween final : public CustomWait {
public:
    explicit WaitForTween(Tween tween) : tween_(std::move(tween)) {}
    bool keepWaiting() override { return tween_.IsActive() && !tween_.IsComplete(); }

private:
    Tween tween_;
};

namespace Tweens {

// A task that ends with the tween: true when it completes, false when it is killed first (or
// is already gone). The task resumes its awaiters inside the tween update that ended it.
Task<bool> AsTask(const Tween& tween);

}  // namespace Tweens
}  // namespace Engine
