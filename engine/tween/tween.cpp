/*
 * Turns calls on a tween handle into reads and writes of the record behind it. A handle holds only
 * a shared table and a key; core() looks the record up afresh and gives null once it is gone, so
 * getters fall back to zero or false and settings just return the handle. Settings are written
 * straight into the record. Control calls go through rootCore(), which refuses tweens inside a
 * sequence, and on to the manager, which runs the callbacks and frees killed records.
 */
#include "engine/tween/tween.h"

#include <limits>

#include "engine/log/log.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

// A default-constructed handle has no table, hence the first test. Don't keep the returned pointer
// across anything that can run callbacks: the record may be freed by then.
template <typename Self>
TweenCore* BasicTween<Self>::core() const {
    return table_ ? table_->Resolve(key_) : nullptr;
}

template <typename Self>
TweenCore* BasicTween<Self>::rootCore() const {
    TweenCore* c = core();
    return c && !c->parent ? c : nullptr;
}

// ---------------------------------------------------------------- state

template <typename Self>
bool BasicTween<Self>::IsActive() const {
    return core() != nullptr;
}

// The test of `complete` is needed because reaching the end leaves `playing` set: a finished tween
// kept with auto-kill off would otherwise read as playing.
template <typename Self>
bool BasicTween<Self>::IsPlaying() const {
    const TweenCore* c = core();
    return c && c->playing && !c->complete;
}

template <typename Self>
bool BasicTween<Self>::IsComplete() const {
    const TweenCore* c = core();
    return c && c->complete;
}

template <typename Self>
bool BasicTween<Self>::IsStarted() const {
    const TweenCore* c = core();
    return c && c->playedOnce;
}

template <typename Self>
bool BasicTween<Self>::IsInSequence() const {
    const TweenCore* c = core();
    return c && c->parent;
}

// Within one loop, a boundary reads as the start of the next loop and only the end of the last one
// reads as full: with 2 s and 3 loops, position 4 gives 0 and position 6 gives 2.
template <typename Self>
float BasicTween<Self>::Elapsed(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0f;
    if (includeLoops) return static_cast<float>(c->position);
    return static_cast<float>(c->point.end ? c->duration : c->point.local);
}

template <typename Self>
float BasicTween<Self>::Duration(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0f;
    return includeLoops ? static_cast<float>(c->FullDuration()) : c->duration;
}

template <typename Self>
float BasicTween<Self>::ElapsedPercentage(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0f;
    const float d = Duration(includeLoops);
    // A zero or infinite total cannot be divided by, so the answer rests on `complete`: a
    // zero-length tween gives 0 until it completes and 1 after.
    if (!(d > 0.0f) || d == std::numeric_limits<float>::infinity()) return c->complete ? 1.0f : 0.0f;
    return Elapsed(includeLoops) / d;
}

template <typename Self>
int BasicTween<Self>::CompletedLoops() const {
    const TweenCore* c = core();
    return c ? c->completedLoops : 0;
}

template <typename Self>
int BasicTween<Self>::Loops() const {
    const TweenCore* c = core();
    return c ? c->loops : 0;
}

template <typename Self>
float BasicTween<Self>::Delay() const {
    const TweenCore* c = core();
    return c ? c->delay : 0.0f;
}

template <typename Self>
float BasicTween<Self>::ElapsedDelay() const {
    const TweenCore* c = core();
    return c ? static_cast<float>(c->elapsedDelay) : 0.0f;
}

// ---------------------------------------------------------------- settings

template <typename Self>
Self& BasicTween<Self>::SetEase(Ease ease) {
    // Overshoot and period are reset as well, so values from an earlier SetEase() don't carry over
    // to the new ease.
    if (TweenCore* c = core()) {
        c->ease = ease;
        c->overshootOrAmplitude = Easing::DefaultOvershoot;
        c->period = 0.0f;
    }
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    if (TweenCore* c = core()) {
        c->ease = ease;
        c->overshootOrAmplitude = overshootOrAmplitude;
        c->period = 0.0f;
    }
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (TweenCore* c = core()) {
        c->ease = ease;
        c->overshootOrAmplitude = amplitude;
        c->period = period;
    }
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetEase(const AnimationCurve& curve) {
    if (TweenCore* c = core()) {
        c->ease = Ease::Custom;
        c->curve = std::make_shared<const AnimationCurve>(curve);
    }
    return self();
}

// Goes through rootCore(), unlike the other settings, so a tween inside a sequence keeps the loops
// it has. Any negative count is stored as -1.
template <typename Self>
Self& BasicTween<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = rootCore()) {
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return self();
}

// Called during the wait, it starts the wait over: 0.4 s into a 0.5 s delay, SetDelay(1) still
// waits a full second. Zero, negative and NaN all mean no delay, and delayDone must then be set
// here because Advance() goes by that flag.
template <typename Self>
Self& BasicTween<Self>::SetDelay(float seconds) {
    TweenCore* c = core();
    if (!c || c->playedOnce) return self();
    c->delay = seconds > 0.0f ? seconds : 0.0f;
    c->elapsedDelay = 0.0;
    c->delayDone = c->delay <= 0.0f;
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetUpdate(bool unscaled) {
    if (TweenCore* c = core()) c->unscaled = unscaled;
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetTimeScale(float scale) {
    // Negative and NaN scales become 0, which holds the tween in place. Advance() scales the delta
    // before it spends the delay, so a scale of 2 also turns a 0.5 s delay into 0.25 s.
    if (TweenCore* c = core()) c->timeScale = scale >= 0.0f ? scale : 0.0f;
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetAutoKill(bool autoKill) {
    // Read at the moment of completion, so switching it on afterwards does not remove a tween that
    // has already completed.
    if (TweenCore* c = core()) c->autoKill = autoKill;
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetTarget(TweenTarget target) {
    if (TweenCore* c = core()) c->target = target;
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetLink(GameObject& gameObject, LinkBehaviour behaviour) {
    if (TweenCore* c = core()) {
        c->link = &gameObject;
        c->linkBehaviour = behaviour;
    }
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetRelative(bool relative) {
    // Tests startedUp rather than playedOnce: what counts is whether the start value has been
    // read.
    if (TweenCore* c = core(); c && !c->startedUp) c->SetRelative(relative);
    return self();
}

template <typename Self>
Self& BasicTween<Self>::SetSnapping(bool snapping) {
    if (TweenCore* c = core()) c->SetSnapping(snapping);
    return self();
}

template <typename Self>
Self& BasicTween<Self>::From(bool relative) {
    TweenCore* c = core();
    if (!c) return self();
    if (c->startedUp) {
        Log::Warning("[Tween] From() is only possible before a tween has started");
        return self();
    }
    c->MakeFrom(relative);
    return self();
}

// ---------------------------------------------------------------- callbacks

#define BOWFOLK_TWEEN_CALLBACK(Method, field)                        \
    template <typename Self>                                         \
    Self& BasicTween<Self>::Method(std::function<void()> callback) { \
        if (TweenCore* c = core()) c->field = std::move(callback);   \
        return self();                                               \
    }
// These use core(), so a tween inside a sequence can have callbacks too. An empty function removes
// the callback, since Fire() skips empty ones.
BOWFOLK_TWEEN_CALLBACK(OnStart, onStart)
BOWFOLK_TWEEN_CALLBACK(OnPlay, onPlay)
BOWFOLK_TWEEN_CALLBACK(OnPause, onPause)
BOWFOLK_TWEEN_CALLBACK(OnUpdate, onUpdate)
BOWFOLK_TWEEN_CALLBACK(OnStepComplete, onStepComplete)
BOWFOLK_TWEEN_CALLBACK(OnComplete, onComplete)
BOWFOLK_TWEEN_CALLBACK(OnKill, onKill)
BOWFOLK_TWEEN_CALLBACK(OnRewind, onRewind)
#undef BOWFOLK_TWEEN_CALLBACK

// ---------------------------------------------------------------- control

template <typename Self>
void BasicTween<Self>::Kill(bool complete) {
    // The manager may free the record before it returns, so `c` must not be touched after this
    // call or the other control calls below.
    if (TweenCore* c = rootCore()) c->manager.Kill(*c, complete);
}

template <typename Self>
void BasicTween<Self>::Complete() {
    if (TweenCore* c = rootCore()) c->manager.Complete(*c);
}

template <typename Self>
void BasicTween<Self>::Pause() {
    if (TweenCore* c = rootCore()) c->manager.Pause(*c);
}

template <typename Self>
void BasicTween<Self>::Play() {
    if (TweenCore* c = rootCore()) c->manager.Play(*c);
}

template <typename Self>
void BasicTween<Self>::TogglePause() {
    if (TweenCore* c = rootCore()) {
        // Play() refuses a completed tween, so toggling one that is both paused and complete does
        // nothing; Restart() is the way back.
        if (c->playing)
            c->manager.Pause(*c);
        else
            c->manager.Play(*c);
    }
}

template <typename Self>
void BasicTween<Self>::Restart(bool includeDelay) {
    if (TweenCore* c = rootCore()) c->manager.Restart(*c, includeDelay);
}

template <typename Self>
void BasicTween<Self>::Rewind(bool includeDelay) {
    if (TweenCore* c = rootCore()) c->manager.Rewind(*c, includeDelay);
}

template <typename Self>
void BasicTween<Self>::Goto(float seconds, bool andPlay) {
    // GotoTime() clamps the time to the timeline: 9 on a 2 s tween with 3 loops lands on 6.
    if (TweenCore* c = rootCore()) c->manager.Goto(*c, seconds, andPlay);
}

// The member definitions live in this source file, so every handle type needs its instantiation
// here or its users fail to link.
template class BasicTween<Tween>;
template class BasicTween<Sequence>;

}  // namespace Engine
