#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/tween_core.h"

namespace Engine {

// A sequence's timeline: tweens and callbacks at given times, played as one tween. Its ease
// bends the timeline itself; each inner tween keeps its own ease. Inner tweens read their
// start values when the timeline first reaches them. Moving forwards fires the callbacks passed
// (each once per loop); moving backwards (yoyo loops, rewinds) fires none.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager& manager);

    bool IsSequence() const override { return true; }

    // Puts a tween on the timeline at `time` (its own delay is added). False, with a warning,
    // for a tween that cannot go there (already in a sequence, started, this sequence itself).
    bool Insert(double time, TweenCore& tween);
    void InsertCallback(double time, std::function<void()> callback);
    // Pushes everything later by `seconds`.
    void ShiftAll(double seconds);
    // Adds empty time at the end.
    void Extend(double seconds);
    // The timeline's length in full precision (duration holds it as a float).
    double Length() const { return length_; }
    // Where the last tween went in, for joining.
    double lastInsertTime = 0.0;
    // Every inner tween, in timeline order (for kills).
    std::vector<TweenCore*> Children() const;
    bool Contains(const TweenCore& tween) const;

protected:
    bool Startup() override;
    void ApplyMove(const TweenLoopPoint& from, const TweenLoopPoint& dest, bool backwards,
                   TweenMove move) override;

private:
    struct Item {
        double time = 0.0;
        double span = 0.0;           // the tween's full length (0 for callbacks)
        TweenCore* tween = nullptr;  // null for a callback
        std::function<void()> callback;
        uint64_t order = 0;  // insertion order, to keep equal times stable
    };

    void Sort();
    // The eased timeline time of a loop-local time.
    double Effective(int loop, double local) const;
    // Moves the inner tweens from one eased time to another; -1 is "before the start".
    void Seek(double from, double to, TweenMove move);

    std::vector<Item> items_;
    uint64_t nextOrder_ = 0;
    double length_ = 0.0;
    double shown_ = -1.0;  // the eased time shown last; -1 before the start of a loop
    bool sorted_ = true;
};

}  // namespace Engine
