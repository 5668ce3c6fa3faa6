/*
 * Caps a tween's loop count so the loop now playing is its last.
 */
#include "engine/tween/loop_stop.h"

#include "engine/tween/tween_core.h"

namespace Engine::Tweens {

namespace {
void StopCore(TweenCore* core) {
    if (!core || core->killed || core->parent || core->complete) return;
    // With 2 loops done the third is playing, so stop is 3.
    const int stop = core->completedLoops + 1;
    if (core->loops < 0 || core->loops > stop) core->loops = stop;
}
}  // namespace

void StopAtLoopEnd(const Tween& tween) {
    StopCore(tween.core());
}

void StopAtLoopEnd(const Sequence& sequence) {
    StopCore(sequence.core());
}

}  // namespace Engine::Tweens
