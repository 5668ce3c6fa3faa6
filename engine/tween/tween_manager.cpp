/*
 * Owns the tween records, updates them once a frame and carries out the control calls made on
 * handles. The world's Update hook passes both deltas to Update(), which advances each playing
 * root tween; tweens inside a sequence are left to their parent. Killing happens in two steps:
 * KillNow() marks the record, takes it out of the table and tells its callbacks, and Compact()
 * frees it when the outermost BusyScope closes. Code that can run callbacks has to hold such a
 * scope, as raw record pointers are used after the callbacks return.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween.h"

namespace Engine {

// While any tween code runs, killed tweens stay in memory: a callback may kill the tween that
// is calling it. They are freed once the outermost operation is done.
class TweenManager::BusyScope {
public:
    explicit BusyScope(TweenManager& m) : m_(m) { ++m_.busy_; }
    ~BusyScope() {
        // Scopes nest: a Kill() from a callback inside Update() takes busy_ from 1 to 2 and back
        // to 1, so nothing is freed until Update() itself ends.
        if (--m_.busy_ == 0 && m_.hasKilled_) m_.Compact();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& m_;
};

TweenManager::TweenManager(World& world) : world_(world), table_(std::make_shared<TweenTable>()) {
    hook_ = world.AddHook(FramePhase::Update, HookOrder::Tweens, [this] {
        const Time& t = world_.time();
        Update(t.deltaTime(), t.unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    // The world is going: no callbacks, just make every handle read as gone.
    table_->Clear();
    // Done after the table is cleared, so no handle can resolve to a freed record. Handles share
    // ownership of the table and may outlive the manager.
    cores_.clear();
}

// Registers before the move, which would leave `core` null. The table can keep the raw address
// because a growing vector moves only the unique pointers, not the records.
void TweenManager::Adopt(std::unique_ptr<TweenCore> core) {
    core->key = table_->Register(core.get());
    cores_.push_back(std::move(core));
}

Tween TweenManager::HandleOf(TweenCore& core) const {
    return Tween(table_, core.key);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    BusyScope busy(*this);
    // Tweens created by callbacks during this update wait for the next one.
    const size_t n = cores_.size();
    // Goes by index because a callback may add tweens and make the vector reallocate. The busy
    // scope keeps entries from being removed, so the indices hold.
    for (size_t i = 0; i < n; ++i) {
        TweenCore* core = cores_[i].get();
        if (core->killed || core->parent) continue;
        if (!core->playing) {
            // Paused tweens still die with what they are tied to.
            if (!core->TargetsAlive() || (core->link && core->link->IsDestroyPending())) KillNow(*core);
            continue;
        }
        try {
            core->Advance(core->unscaled ? unscaledDelta : scaledDelta);
        } catch (const std::exception& e) {
            Log::Error("[Tween] A tween failed and was killed: {}", e.what());
            KillNow(*core);
        }
    }
}

// Needs a BusyScope in the caller. The flag is set and the key unregistered before any callback,
// so a kill from inside OnKill returns at once. Children are killed directly because Kill()
// refuses tweens with a parent, and their callbacks run before the sequence's own.
void TweenManager::KillNow(TweenCore& core) {
    if (core.killed) return;
    core.killed = true;
    table_->Unregister(core.key);
    hasKilled_ = true;
    if (core.IsSequence()) {
        for (TweenCore* child : static_cast<SequenceCore&>(core).Children()) KillNow(*child);
    }
    core.Fire(core.onKill);
    core.NotifyEnd(false);
}

void TweenManager::Compact() {
    hasKilled_ = false;
    // Stable, so the update order stays the creation order.
    std::erase_if(cores_, [](const std::unique_ptr<TweenCore>& c) { return c->killed; });
}

void TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.killed || core.parent) return;
    BusyScope busy(*this);
    // With auto-kill on, completing may already kill the tween; KillNow() then returns early and
    // OnKill fires once. An endless tween skips the completion and is simply killed.
    if (complete) Complete(core);
    KillNow(core);
}

void TweenManager::Complete(TweenCore& core) {
    if (core.killed || core.parent || core.Infinite()) return;
    BusyScope busy(*this);
    // Any remaining delay is dropped, or a tween completed early would still count as waiting.
    core.delayDone = true;
    core.elapsedDelay = core.delay;
    core.GotoTime(core.FullDuration(), TweenMove::Complete);
}

void TweenManager::Pause(TweenCore& core) {
    if (core.killed || core.parent || !core.playing) return;
    BusyScope busy(*this);
    core.playing = false;
    core.Fire(core.onPause);
}

void TweenManager::Play(TweenCore& core) {
    // A completed tween has nothing left to play, so it is refused here; Restart() clears
    // `complete` first.
    if (core.killed || core.parent || core.playing || core.complete) return;
    BusyScope busy(*this);
    core.playing = true;
    core.Fire(core.onPlay);
}

// playedOnce is left alone, so OnStart does not fire again on the second run. OnPlay fires only if
// the tween was paused.
void TweenManager::Restart(TweenCore& core, bool includeDelay) {
    if (core.killed || core.parent) return;
    BusyScope busy(*this);
    if (!core.GotoTime(0.0, TweenMove::Rewind)) return;
    core.complete = false;
    core.completedLoops = 0;
    if (includeDelay) {
        core.elapsedDelay = 0.0;
        core.delayDone = core.delay <= 0.0f;
    }
    const bool wasPlaying = core.playing;
    core.playing = true;
    if (!wasPlaying) core.Fire(core.onPlay);
}

void TweenManager::Rewind(TweenCore& core, bool includeDelay) {
    if (core.killed || core.parent) return;
    BusyScope busy(*this);
    // Must be worked out before GotoTime() resets the position. A tween still waiting out its
    // delay is at 0, so rewinding it does not fire OnRewind.
    const bool moved = core.position > 0.0 || core.complete;
    if (!core.GotoTime(0.0, TweenMove::Rewind)) return;
    core.complete = false;
    core.completedLoops = 0;
    core.playing = false;
    if (includeDelay) {
        core.elapsedDelay = 0.0;
        core.delayDone = core.delay <= 0.0f;
    }
    if (moved) core.Fire(core.onRewind);
}

void TweenManager::Goto(TweenCore& core, float to, bool andPlay) {
    if (core.killed || core.parent) return;
    BusyScope busy(*this);
    core.delayDone = true;
    core.elapsedDelay = core.delay;
    if (!core.GotoTime(to, TweenMove::Jump)) return;
    // Set directly, so OnPlay and OnPause don't fire. Landing on the end leaves the tween stopped
    // even with andPlay.
    core.playing = andPlay && !core.complete;
}

// An unset target matches nothing, rather than every tween without a target. The raw pointers in
// the snapshot stay valid because the scope delays freeing, but an earlier callback may have
// killed a later match, hence the second test. The count includes tweens on which `fn` had no
// effect, such as pausing one already paused.
template <typename F>
int TweenManager::ForTarget(TweenTarget target, F&& fn) {
    if (!target.IsSet()) return 0;
    BusyScope busy(*this);
    // A snapshot: the callbacks may create or kill tweens.
    std::vector<TweenCore*> matches;
    for (const auto& c : cores_)
        if (!c->killed && !c->parent && c->target == target) matches.push_back(c.get());
    int count = 0;
    for (TweenCore* c : matches) {
        if (c->killed) continue;
        fn(*c);
        ++count;
    }
    return count;
}

int TweenManager::KillTarget(TweenTarget target, bool complete) {
    return ForTarget(target, [&](TweenCore& c) { Kill(c, complete); });
}

int TweenManager::CompleteTarget(TweenTarget target) {
    return ForTarget(target, [&](TweenCore& c) { Complete(c); });
}

int TweenManager::PauseTarget(TweenTarget target) {
    return ForTarget(target, [&](TweenCore& c) { Pause(c); });
}

int TweenManager::PlayTarget(TweenTarget target) {
    return ForTarget(target, [&](TweenCore& c) { Play(c); });
}

int TweenManager::KillAll(bool complete) {
    BusyScope busy(*this);
    // Tweens created by callbacks during the kill are not in this snapshot and survive it.
    std::vector<TweenCore*> roots;
    for (const auto& c : cores_)
        if (!c->killed && !c->parent) roots.push_back(c.get());
    int count = 0;
    for (TweenCore* c : roots) {
        if (c->killed) continue;
        Kill(*c, complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(TweenTarget target, bool onlyPlaying) const {
    if (!target.IsSet()) return false;
    for (const auto& c : cores_) {
        if (c->killed || c->parent || !(c->target == target)) continue;
        // Without onlyPlaying, paused tweens and completed ones kept alive count as well.
        if (!onlyPlaying || (c->playing && !c->complete)) return true;
    }
    return false;
}

// A sequence counts as one, whatever it holds; paused and completed tweens that are still kept are
// included.
int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(cores_.begin(), cores_.end(), [](const auto& c) { return !c->killed && !c->parent; }));
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(cores_.begin(), cores_.end(), [](const auto& c) {
        return !c->killed && !c->parent && c->playing && !c->complete;
    }));
}

}  // namespace Engine
