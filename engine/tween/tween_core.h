#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_table.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class TweenManager;
class SequenceCore;

// How a move along a tween's timeline came about; it decides which callbacks fire.
enum class TweenMove : uint8_t {
    Update,    // played by the frame update: every callback
    Complete,  // jumped to the end by Complete(): sequence callbacks on the way, OnUpdate, OnComplete
    Jump,      // Goto(): OnUpdate and OnComplete only
    Rewind,    // back towards the start: nothing fires
};

// Where a timeline time falls: which loop, and how far into it.
struct TweenLoopPoint {
    int loop = 0;
    double local = 0.0;
    // At the very end of the last loop (a zero-length tween is there once it has moved at all).
    bool end = false;
};

// One tween as the manager keeps it; game code reaches it only through Tween and Sequence
// handles. Subclasses interpolate a value (ValueTweenCore), follow waypoints
// (WaypointTweenCore) or drive a timeline of other tweens (SequenceCore). The fields are the
// handles' settings and state, public to the tween folder's own code.
class TweenCore {
public:
    explicit TweenCore(TweenManager& manager);
    virtual ~TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings
    float duration = 0.0f;  // one loop, in seconds
    int loops = 1;          // -1 plays for ever
    LoopType loopType = LoopType::Restart;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    float overshootOrAmplitude = Easing::DefaultOvershoot;
    float period = 0.0f;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    float timeScale = 1.0f;
    bool autoKill = true;
    TweenTarget target;
    Ref<GameObject> link;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    // The object the getter and setter reach into; once it is gone the tween dies quietly
    // instead of touching it.
    Ref<Object> guard;

    std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill, onRewind;
    // Told once how the tween ended: true when it completed, false when it was killed first
    // (waits and tasks listen here, beside the game's own callbacks).
    std::vector<std::function<void(bool completed)>> endListeners;

    // --- state
    TweenManager& manager;
    TweenTable::Key key;
    SequenceCore* parent = nullptr;
    double position = 0.0;  // timeline time, loops included, delay excluded
    TweenLoopPoint point;
    double elapsedDelay = 0.0;
    bool delayDone = true;
    bool startedUp = false;   // start values read
    bool playedOnce = false;  // OnStart has fired
    bool playing = true;
    bool complete = false;
    bool killed = false;
    int completedLoops = 0;
    // Counts moves, so a move that a callback overtook (by completing or rewinding the same
    // tween from inside) stops instead of carrying on from stale state.
    uint32_t moveSerial = 0;

    virtual bool IsSequence() const { return false; }
    // Typed options; the base ignores them (a sequence has no value to make relative).
    virtual void SetRelative(bool /*relative*/) {}
    virtual void SetSnapping(bool /*snapping*/) {}
    // Turns the tween round: the value jumps to the given end (relative: the current value plus
    // it) and tweens back to where it was. Only before the tween has started.
    virtual void MakeFrom(bool /*relative*/) {}

    bool Infinite() const { return loops < 0 && duration > 0.0f; }
    // Loops actually played: a zero-length tween cannot loop for ever, so it plays once.
    int LoopCount() const { return loops < 0 ? (duration > 0.0f ? -1 : 1) : (loops == 0 ? 1 : loops); }
    // Every loop together; infinite for endless loops.
    double FullDuration() const;
    // The link and the guard are still there (tweens without them always are).
    bool TargetsAlive() const;

    // Moves the timeline to `to` seconds (loops included, delay excluded, clamped to the
    // timeline) and shows the value there. Returns false when the tween died on the way.
    bool GotoTime(double to, TweenMove move);
    // One frame of a root tween: link checks, delay, then the move. `delta` is the frame's
    // scaled or unscaled delta, as the tween asks.
    void Advance(float delta);

    // Calls a callback (a copy, so it may replace itself); false when the tween died meanwhile.
    bool Fire(const std::function<void()>& callback);
    // Tells and forgets the end listeners.
    void NotifyEnd(bool completed);

protected:
    // Reads the start value the first time the tween moves; false when the target is gone.
    virtual bool Startup() { return true; }
    // Shows the timeline at `dest`; `from` is where it was and `backwards` says the timeline
    // time went down.
    virtual void ApplyMove(const TweenLoopPoint& from, const TweenLoopPoint& dest, bool backwards,
                           TweenMove move) = 0;

    TweenLoopPoint Locate(double total) const;
    // Normalised progress through one loop with the ease applied; yoyo loops run mirrored.
    float EasedProgress(const TweenLoopPoint& p) const;
    float Ease01(float t, float span) const;
};

}  // namespace Engine
