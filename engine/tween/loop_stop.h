#pragma once
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Engine::Tweens {

// Lets a looping tween play out the loop it is in and end there, as if it had been given that
// many loops: it completes at the loop's end (OnStepComplete, then OnComplete fire, and an
// auto-killed tween goes). Attention loops use it so a pulse is never cut off half-way. A tween
// that is gone, inside a sequence, or already ending sooner is left as it is.
void StopAtLoopEnd(const Tween& tween);
void StopAtLoopEnd(const Sequence& sequence);

}  // namespace Engine::Tweens
