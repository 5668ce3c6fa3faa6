#pragma once
#include <functional>

#include "engine/tween/tween.h"

namespace Engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens and callbacks played as one tween. Append puts
// a step after everything before it, Join runs one together with the last added tween, Insert
// places one at a time; intervals and callbacks fill the same timeline. The tweens added are
// driven by the sequence from then on. An empty sequence completes on the next tween update.
class Sequence : public BasicTween<Sequence> {
public:
    using BasicTween::BasicTween;

    // The same sequence seen as a plain tween (to store it, or to nest it in another sequence).
    operator Tween() const { return Tween(table_, key_); }  // NOLINT(google-explicit-constructor)

    Sequence& Append(const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    SequenceCore* sequence() const;
    TweenCore* Step(const Tween& tween) const;
};

extern template class BasicTween<Sequence>;

}  // namespace Engine
