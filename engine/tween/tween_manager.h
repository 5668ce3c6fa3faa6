#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_table.h"
#include "engine/tween/tween_types.h"

namespace Engine {

class Tween;

// Owns a world's tweens and plays them once a frame, in the Update phase after the routines
// (HookOrder::Tweens), on the scaled delta or, for tweens set so, the unscaled one. Tweens are
// updated in creation order; a tween created during the update waits for the next frame, and
// one killed during it stops at once. Reach it with world.GetOrCreateSystem<TweenManager>() or
// through the Tweens:: functions.
class TweenManager : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    World& world() const { return world_; }

    // Defaults for new tweens. Sequences start with Linear whatever the default ease is.
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    // A new tween core of type C (constructed with the manager and `args`), playing, with the
    // defaults applied.
    template <typename C, typename... Args>
    C& Create(Args&&... args) {
        static_assert(std::is_base_of_v<TweenCore, C>);
        auto owned = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& core = *owned;
        Adopt(std::move(owned));
        return core;
    }
    // The handle of a core this manager owns.
    Tween HandleOf(TweenCore& core) const;

    // One frame of every playing root tween; the frame hook calls it with the world's deltas.
    void Update(float scaledDelta, float unscaledDelta);

    // --- control of single tweens (the handles call these)
    void Kill(TweenCore& core, bool complete);
    void Complete(TweenCore& core);
    void Pause(TweenCore& core);
    void Play(TweenCore& core);
    void Restart(TweenCore& core, bool includeDelay);
    void Rewind(TweenCore& core, bool includeDelay);
    void Goto(TweenCore& core, float to, bool andPlay);

    // --- every root tween filed under a target; each returns how many tweens it touched
    int KillTarget(TweenTarget target, bool complete = false);
    int CompleteTarget(TweenTarget target);
    int PauseTarget(TweenTarget target);
    int PlayTarget(TweenTarget target);
    int KillAll(bool complete = false);
    bool IsTweening(TweenTarget target, bool onlyPlaying = false) const;

    // Live root tweens and sequences (tweens inside a sequence count with it).
    int ActiveCount() const;
    int PlayingCount() const;

    const std::shared_ptr<TweenTable>& table() const { return table_; }

private:
    // Keeps killed tweens in memory while any tween code may be running.
    class BusyScope;

    void Adopt(std::unique_ptr<TweenCore> core);
    void KillNow(TweenCore& core);
    void Compact();
    template <typename F>
    int ForTarget(TweenTarget target, F&& fn);

    World& world_;
    std::shared_ptr<TweenTable> table_;
    std::vector<std::unique_ptr<TweenCore>> cores_;
    int busy_ = 0;
    bool hasKilled_ = false;
    Connection hook_;
};

}  // namespace Engine
