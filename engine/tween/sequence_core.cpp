/*
 * Keeps tweens and callbacks as timed items and plays them by easing the sequence's own loop
 * position into a timeline time, then driving the inner tweens to it. Adding an item clears
 * sorted_, and Sort puts the items in order at start-up or on the next move. ApplyMove walks loop
 * by loop, taking target times from Effective and letting Seek do the moving, while shown_ records
 * where the timeline stands. Code run by Seek may kill or move this same sequence, so the walk
 * stops after any Seek that finds this has happened.
 */
#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

namespace {
// Endless loops over a tiny timeline could ask for millions of passes in one frame; past this
// many the walk skips to the last loops.
constexpr int kMaxLoopPasses = 4096;
}  // namespace

SequenceCore::SequenceCore(TweenManager& m) : TweenCore(m) {
    // A sequence's own ease bends its whole timeline; straight time is the sensible default.
    ease = Ease::Linear;
}

bool SequenceCore::Insert(double time, TweenCore& tween) {
    if (&tween == this) {
        Log::Warning("[Tween] A sequence cannot contain itself");
        return false;
    }
    if (tween.parent) {
        Log::Warning("[Tween] The tween is already inside a sequence");
        return false;
    }
    // Climbs through the enclosing sequences: if A holds B, putting A into B would close a ring.
    for (const SequenceCore* p = parent; p; p = p->parent) {
        if (p == &tween) {
            Log::Warning("[Tween] A sequence cannot contain a sequence it is inside of");
            return false;
        }
    }
    if (tween.playedOnce || tween.startedUp) {
        Log::Warning("[Tween] A tween that has already started cannot go into a sequence");
        return false;
    }
    if (tween.Infinite()) {
        Log::Warning("[Tween] A tween inside a sequence cannot loop for ever: it plays once");
        tween.loops = 1;
    }
    if (time < 0.0) time = 0.0;
    tween.parent = this;
    // The delay becomes part of the item's start and is then cleared, or it would be waited out
    // twice: time 1 with delay 0.5 starts at 1.5.
    time += tween.delay;
    tween.delay = 0.0f;
    tween.elapsedDelay = 0.0;
    tween.delayDone = true;
    Item item;
    item.time = time;
    // Read after an endless tween was cut to one loop. Seek relies on this stored span.
    item.span = tween.FullDuration();
    item.tween = &tween;
    item.order = nextOrder_++;
    items_.push_back(std::move(item));
    length_ = std::max(length_, time + tween.FullDuration());
    duration = static_cast<float>(length_);
    sorted_ = false;
    return true;
}

void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
    if (!callback) return;
    if (time < 0.0) time = 0.0;
    Item item;
    item.time = time;
    item.callback = std::move(callback);
    item.order = nextOrder_++;
    items_.push_back(std::move(item));
    length_ = std::max(length_, time);
    duration = static_cast<float>(length_);
    sorted_ = false;
}

void SequenceCore::ShiftAll(double seconds) {
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(seconds > 0.0)) return;
    // An equal shift keeps the items in sequence, so sorted_ is not cleared.
    for (Item& item : items_) item.time += seconds;
    lastInsertTime += seconds;
    length_ += seconds;
    duration = static_cast<float>(length_);
}

void SequenceCore::Extend(double seconds) {
    if (!(seconds > 0.0)) return;
    length_ += seconds;
    duration = static_cast<float>(length_);
}

std::vector<TweenCore*> SequenceCore::Children() const {
    std::vector<TweenCore*> out;
    for (const Item& item : items_)
        if (item.tween) out.push_back(item.tween);
    return out;
}

bool SequenceCore::Contains(const TweenCore& tween) const {
    for (const Item& item : items_)
        if (item.tween == &tween) return true;
    return false;
}

void SequenceCore::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Two callbacks at time 2 compare equal here and run in the order they were added.
        if (a.time != b.time) return a.time < b.time;
        return a.order < b.order;
    });
    sorted_ = true;
}

bool SequenceCore::Startup() {
    Sort();
    return true;
}

double SequenceCore::Effective(int loop, double local) const {
    // A timeline without length is at its end at once; this also avoids dividing by zero.
    if (duration <= 0.0f) return length_;
    double t = local / duration;
    // On a 4 s linear timeline, local time 1 shows 1 in loop 0 but 3 in loop 1 of a yoyo.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0 - t;
    // The clamp keeps an overshooting ease from leaving the timeline.
    const float e = std::clamp(Ease01(static_cast<float>(t), duration), 0.0f, 1.0f);
    // The end is the true end of the timeline, whatever the float duration rounds to.
    return e >= 1.0f ? length_ : e * length_;
}

void SequenceCore::Seek(double from, double to, TweenMove move) {
    const uint32_t serial = moveSerial;
    // A callback may kill or move this sequence; from and to are then out of date and the walk
    // must not go on.
    auto overtaken = [&] { return killed || moveSerial != serial; };
    if (to >= from) {
        const bool callbacks = move == TweenMove::Update || move == TweenMove::Complete;
        // Index loop: a callback may add steps (they go at the end until the next sort).
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i].tween) {
                const double at = items_[i].time;
                // from is left out and to is included: a callback at 2 fires on the step from 1.9
                // to 2 and not again from 2 to 2.1. Starting from -1 lets one at time 0 fire.
                if (!callbacks || !(from < at && at <= to)) continue;
                shown_ = at;  // a nested move starts after this callback, not before it
                Fire(items_[i].callback);
                if (overtaken() || shown_ != at) return;
                continue;
            }
            const double start = items_[i].time;
            const double span = items_[i].span;
            TweenCore* child = items_[i].tween;
            if (to < start) continue;
            // Skips tweens that ended before this step. One ending exactly at from is still driven
            // if it has not completed.
            if (from > start + span || (from == start + span && child->complete)) continue;
            // The child gets its own local time, capped at its length: start 1, span 2 and to 5
            // give 2, its end.
            child->GotoTime(std::min(to - start, span), move);
            if (overtaken()) return;
        }
    } else {
        // Last to first, so where two tweens drive the same value the earlier one writes last and
        // its start value stands.
        for (size_t i = items_.size(); i-- > 0;) {
            TweenCore* child = items_[i].tween;
            if (!child) continue;
            const double start = items_[i].time;
            if (from < start || to > start + items_[i].span) continue;
            child->GotoTime(std::max(0.0, to - start), TweenMove::Rewind);
            if (overtaken()) return;
        }
    }
}

void SequenceCore::ApplyMove(const TweenLoopPoint& from, const TweenLoopPoint& dest, bool backwards,
                             TweenMove move) {
    const uint32_t serial = moveSerial;
    auto overtaken = [&] { return killed || moveSerial != serial; };
    if (!sorted_) Sort();

    int loop = from.loop;
    if (backwards || move == TweenMove::Rewind) {
        // Take every inner tween back to its start, then replay quietly up to the destination.
        if (shown_ >= 0.0) Seek(shown_, 0.0, TweenMove::Rewind);
        if (overtaken()) return;
        shown_ = -1.0;
        loop = 0;
        // Nothing to replay at the very start. shown_ stays -1, so callbacks at time 0 can fire on
        // the next forward move.
        if (move == TweenMove::Rewind || (dest.loop == 0 && dest.local <= 0.0 && !dest.end)) return;
        move = TweenMove::Jump;
    }

    // Going from loop 0 to loop 10000, the walk starts at loop 5904.
    if (dest.loop - loop > kMaxLoopPasses) loop = dest.loop - kMaxLoopPasses;
    while (loop < dest.loop) {
        // With a linear ease an odd yoyo loop ends at 0, so this Seek runs backwards and the next
        // loop continues from there.
        const double end = Effective(loop, duration);
        Seek(shown_, end, move);
        if (overtaken()) return;
        shown_ = end;
        ++loop;
        if (loopType != LoopType::Yoyo) {
            // Restart (and incremental, which a timeline cannot add up): back to the start.
            Seek(shown_, 0.0, TweenMove::Rewind);
            if (overtaken()) return;
            // Set to -1 and not 0, so callbacks at time 0 fire again in the next loop.
            shown_ = -1.0;
        }
    }
    const double to = Effective(dest.loop, dest.end ? duration : dest.local);
    Seek(shown_, to, move);
    if (overtaken()) return;
    shown_ = to;
}

}  // namespace Engine
