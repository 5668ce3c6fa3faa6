#pragma once
#include <functional>
#include <memory>

#include "engine/core/fwd.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_table.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class AnimationCurve;
class TweenCore;

// The settings, state and control every tween handle shares (Tween and Sequence). A handle is
// a small value: copies name the same tween, and once the tween is killed (or completed and
// auto-killed) every copy reads as inactive and ignores what it is asked. Settings return the
// handle so they chain: Tweens::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).
// A tween inside a sequence is driven by it: its control calls are ignored.
template <typename Self>
class BasicTween {
public:
    BasicTween() = default;
    // For the tween manager: names a slot of its table.
    BasicTween(std::shared_ptr<TweenTable> table, TweenTable::Key key)
        : table_(std::move(table)), key_(key) {}

    // --- state
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // OnStart has fired: the tween has moved at least once.
    bool IsStarted() const;
    bool IsInSequence() const;
    // Seconds played, through every loop or within the current one; 0 when inactive.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of all loops (infinite for endless ones) or of one loop; 0 when inactive.
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    float ElapsedDelay() const;

    // --- settings
    // The ease with its default parameters, a Back overshoot / Elastic amplitude / Flash count,
    // or an Elastic amplitude and period.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    Self& SetEase(const AnimationCurve& curve);
    // -1 loops for ever; 0 and 1 both play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds before the first loop; only before the tween has started.
    Self& SetDelay(float seconds);
    // True plays on the unscaled delta (it keeps going while the time scale is 0).
    Self& SetUpdate(bool unscaled);
    // Multiplies this tween's delta.
    Self& SetTimeScale(float scale);
    // False keeps the tween (and its handle) after it completes, to be restarted later.
    Self& SetAutoKill(bool autoKill = true);
    Self& SetTarget(TweenTarget target);
    // Ties the tween to an object's life: killed when it is destroyed, and on deactivation as
    // the behaviour says.
    Self& SetLink(GameObject& gameObject, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    // The end value is an offset from the start value. Only before the tween has started.
    Self& SetRelative(bool relative = true);
    // Rounds the tweened values to whole numbers.
    Self& SetSnapping(bool snapping = true);
    // Plays from the given end back to the current value, which jumps to that end now.
    Self& From(bool relative = false);

    // --- callbacks (one of each; setting again replaces)
    Self& OnStart(std::function<void()> callback);  // the first move, after the delay
    Self& OnPlay(std::function<void()> callback);   // resumed after a pause
    Self& OnPause(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);        // every move
    Self& OnStepComplete(std::function<void()> callback);  // every loop end
    Self& OnComplete(std::function<void()> callback);      // the end of the last loop
    Self& OnKill(std::function<void()> callback);
    Self& OnRewind(std::function<void()> callback);

    // --- control
    // Stops the tween for good; with `complete` it first jumps to its end (OnComplete fires).
    void Kill(bool complete = false);
    // Jumps to the end: sequence callbacks on the way and OnComplete fire. Endless loops ignore it.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start (values too) and playing.
    void Restart(bool includeDelay = true);
    // Back to the start (values too) and paused.
    void Rewind(bool includeDelay = true);
    // Jumps to a time of the timeline (loops included).
    void Goto(float seconds, bool andPlay = false);

    // The tween's record, or null when it is gone (for the tween folder's own code).
    TweenCore* core() const;

    bool operator==(const BasicTween& o) const { return table_ == o.table_ && key_ == o.key_; }

protected:
    Self& self() { return static_cast<Self&>(*this); }
    // The record if it may be controlled (alive and not inside a sequence).
    TweenCore* rootCore() const;

    std::shared_ptr<TweenTable> table_;
    TweenTable::Key key_;
};

// A handle to one tween (or to a sequence seen as a tween).
class Tween : public BasicTween<Tween> {
public:
    using BasicTween::BasicTween;
};

extern template class BasicTween<Tween>;

}  // namespace Engine
