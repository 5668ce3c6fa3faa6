/*
 * Moves a tween along its timeline and fires its callbacks in order. Advance() takes a frame's
 * delta, checks the link, spends the delay and passes the rest to GotoTime(); jumps and rewinds
 * enter GotoTime() directly. That method clamps the time, reads the start value before the first
 * real move, finds the loop with Locate(), updates the state and then shows the value through the
 * subclass's ApplyMove(). A callback may kill or move the same tween, so the record must outlive
 * the call: the manager's busy scope has to be held around it.
 */
#include "engine/tween/tween_core.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

namespace {
// Float frame deltas rarely add up to a duration exactly; this much short of a loop's end
// counts as the end, so a 0.3 s tween at 0.1 s frames ends on the third frame.
constexpr double kEndSlack = 1e-6;
}  // namespace

// The manager's defaults are read once, here; changing them later leaves existing tweens as they
// are.
TweenCore::TweenCore(TweenManager& m) : ease(m.defaultEase), autoKill(m.defaultAutoKill), manager(m) {}

TweenCore::~TweenCore() = default;

double TweenCore::FullDuration() const {
    const int n = LoopCount();
    if (n < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * n;
}

bool TweenCore::TargetsAlive() const {
    // WasSet() tells a reference that was never given from one whose object has gone; only the
    // second counts as dead.
    if (guard.WasSet() && !guard) return false;
    if (link.WasSet() && !link) return false;
    return true;
}

// Exceptions are logged and swallowed, so a failing callback does not stop the move or the
// callbacks after it. An empty callback still reports whether the tween is alive.
bool TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback) return !killed;
    std::function<void()> copy = callback;
    try {
        copy();
    } catch (const std::exception& e) {
        Log::Error("[Tween] A tween callback failed: {}", e.what());
    } catch (...) {
        Log::Error("[Tween] A tween callback failed");
    }
    return !killed;
}

void TweenCore::NotifyEnd(bool completed) {
    if (endListeners.empty()) return;
    // The list is moved out first, so a listener may add new ones without disturbing this loop,
    // and a second call does not repeat the old ones.
    auto listeners = std::move(endListeners);
    endListeners.clear();
    for (auto& listener : listeners) {
        try {
            listener(completed);
        } catch (const std::exception& e) {
            Log::Error("[Tween] A tween callback failed: {}", e.what());
        }
    }
}

// With 0.5 s and 3 loops, 1.2 gives loop 2 at 0.2, and 1.5 gives loop 2 at 0.5 with `end` set. A
// time within the slack of an inner boundary snaps forward: 0.9999995 becomes loop 2 at 0.
TweenLoopPoint TweenCore::Locate(double total) const {
    const int n = LoopCount();
    if (duration <= 0.0f) return {n - 1, 0.0, true};
    const double d = duration;
    if (n > 0 && total >= d * n - kEndSlack) return {n - 1, d, true};
    double k = std::floor(total / d);
    double local = total - k * d;
    if (d - local < kEndSlack) {
        k += 1.0;
        local = 0.0;
    }
    if (local < 0.0) local = 0.0;
    // Endless loops at tiny durations could count past int; the loop number only matters for
    // yoyo parity and incremental offsets, which a wrap keeps sensible.
    const double capped = std::fmod(k, 1073741824.0);
    return {static_cast<int>(capped), local, false};
}

float TweenCore::Ease01(float t, float span) const {
    return Easing::Evaluate(ease, t, span, overshootOrAmplitude, period, curve.get());
}

float TweenCore::EasedProgress(const TweenLoopPoint& p) const {
    float t;
    if (duration <= 0.0f)
        t = p.end ? 1.0f : 0.0f;
    else
        t = static_cast<float>(p.local / duration);
    // Mirrored before easing, so odd loops retrace the same curve backwards: 0.5 s into a 2 s
    // return loop gives 0.75. Two yoyo loops therefore end on the start value.
    if (loopType == LoopType::Yoyo && (p.loop % 2) == 1) t = 1.0f - t;
    return Ease01(t, duration);
}

bool TweenCore::GotoTime(double to, TweenMove move) {
    if (killed) return false;
    if (!TargetsAlive()) {
        // Whatever the tween wrote to is gone: never touch it again.
        if (!parent) manager.Kill(*this, false);
        return false;
    }
    // Written as a negation so that NaN also becomes 0.
    if (!(to >= 0.0)) to = 0.0;
    const double full = FullDuration();
    if (to > full) to = full;

    if (!startedUp) {
        if (move == TweenMove::Rewind) {
            // Nothing was shown yet, so there is nothing to take back.
            position = to;
            return true;
        }
        bool ok = false;
        try {
            ok = Startup();
        } catch (const std::exception& e) {
            Log::Error("[Tween] A tween could not read its start value: {}", e.what());
        }
        if (!ok) {
            if (!parent) manager.Kill(*this, false);
            return false;
        }
        startedUp = true;
    }

    // A nested GotoTime() on this tween raises moveSerial, which tells the outer move to stop. The
    // result is then still true if the tween is alive.
    const uint32_t serial = ++moveSerial;
    auto overtaken = [&] { return killed || moveSerial != serial; };
    const TweenLoopPoint from = point;
    const bool backwards = to < position;
    TweenLoopPoint dest;
    // Locate() puts a zero-length tween at its end whatever the time, so a rewind has to name the
    // start itself.
    if (duration <= 0.0f && move == TweenMove::Rewind)
        dest = {0, 0.0, false};
    else
        dest = Locate(to);

    const int prevCompleted = completedLoops;
    const bool wasComplete = complete;
    // All state is settled before the first callback, so a handle read inside OnStart already
    // gives the new position.
    position = to;
    point = dest;
    const int n = LoopCount();
    completedLoops = dest.end ? n : dest.loop;
    complete = dest.end && n > 0;

    if (move != TweenMove::Rewind && !playedOnce) {
        playedOnce = true;
        Fire(onStart);
        if (overtaken()) return !killed;
    }
    ApplyMove(from, dest, backwards, move);
    if (overtaken()) return !killed;
    if (move != TweenMove::Rewind) {
        Fire(onUpdate);
        if (overtaken()) return !killed;
    }
    if (move == TweenMove::Update) {
        // One call for each loop end passed: a 1.2 s frame from the start of a 0.5 s loop takes
        // completedLoops from 0 to 2 and fires twice.
        for (int i = prevCompleted; i < completedLoops; ++i) {
            Fire(onStepComplete);
            if (overtaken()) return !killed;
        }
    }
    if (complete && !wasComplete && move != TweenMove::Rewind) {
        Fire(onComplete);
        if (overtaken()) return !killed;
        // This empties the listener list, so the kill below cannot tell the same listeners that
        // the tween was cut short.
        NotifyEnd(true);
        if (overtaken()) return !killed;
        if (autoKill && !parent) manager.Kill(*this, false);
    }
    return !killed;
}

void TweenCore::Advance(float delta) {
    if (killed || !playing) return;
    if (link.WasSet()) {
        GameObject* go = link.Get();
        if (!go || go->IsDestroyPending()) {
            manager.Kill(*this, false);
            return;
        }
        if (!go->activeInHierarchy()) {
            switch (linkBehaviour) {
                case LinkBehaviour::KillOnDestroy:
                    // An inactive object does not hold this tween back; it goes on below as usual.
                    break;
                case LinkBehaviour::KillOnDisable:
                    manager.Kill(*this, false);
                    return;
                case LinkBehaviour::PauseOnDisable:
                    // Clears `playing`, so it takes a Play() or Restart() to resume. The next case
                    // only skips the frame and leaves `playing` set, so OnPause and OnPlay don't
                    // fire.
                    manager.Pause(*this);
                    return;
                case LinkBehaviour::PauseOnDisablePlayOnEnable:
                    return;  // holds its place until the object is active again
                case LinkBehaviour::CompleteAndKillOnDisable:
                    manager.Kill(*this, true);
                    return;
            }
        }
    }
    double dt = static_cast<double>(delta) * timeScale;
    if (!(dt >= 0.0)) dt = 0.0;
    if (!delayDone) {
        elapsedDelay += dt;
        if (elapsedDelay + kEndSlack < delay) return;
        // Time left over from the delay goes into the first move: with a 0.25 s delay and 0.1 s
        // frames, the third frame moves the tween by 0.05 s.
        dt = elapsedDelay - delay;
        if (dt < 0.0) dt = 0.0;
        elapsedDelay = delay;
        delayDone = true;
    }
    GotoTime(position + dt, TweenMove::Update);
}

}  // namespace Engine
