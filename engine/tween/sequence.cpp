/*
 * Turns the chained calls on a sequence handle into changes to the timeline of the SequenceCore
 * behind it. Each call looks the core up again, does nothing if it is gone or is no sequence, and
 * returns the handle.
 */
#include "engine/tween/sequence.h"

#include "engine/log/log.h"
#include "engine/tween/sequence_core.h"

namespace Engine {

SequenceCore* Sequence::sequence() const {
    TweenCore* c = core();
    return c && c->IsSequence() ? static_cast<SequenceCore*>(c) : nullptr;
}

TweenCore* Sequence::Step(const Tween& tween) const {
    TweenCore* c = tween.core();
    if (!c) Log::Warning("[Tween] A sequence cannot take a tween that is no longer active");
    return c;
}

Sequence& Sequence::Append(const Tween& tween) {
    SequenceCore* s = sequence();
    if (!s) return *this;
    if (TweenCore* c = Step(tween)) {
        // Read before Insert makes the timeline longer: on a 3 s timeline a 2 s tween starts at 3,
        // and a later Join starts there too.
        const double at = s->Length();
        if (s->Insert(at, *c)) s->lastInsertTime = at;
    }
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    SequenceCore* s = sequence();
    if (!s) return *this;
    TweenCore* c = Step(tween);
    // Tested before the shift, so none of these refusals leaves a gap at the front.
    if (!c || c->parent || c == s || c->playedOnce || c->startedUp) {
        if (c) s->Insert(0.0, *c);  // refuses with the reason
        return *this;
    }
    // Insert cuts an endless tween to one loop, so it counts as one duration: delay 0.5 and
    // duration 2 give 2.5.
    const double span = c->delay + (c->Infinite() ? c->duration : c->FullDuration());
    s->ShiftAll(span);
    if (s->Insert(0.0, *c)) s->lastInsertTime = 0.0;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    SequenceCore* s = sequence();
    if (!s) return *this;
    // lastInsertTime is left alone, so several joins in a row share one start.
    if (TweenCore* c = Step(tween)) s->Insert(s->lastInsertTime, *c);
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    SequenceCore* s = sequence();
    if (!s) return *this;
    if (TweenCore* c = Step(tween)) {
        const double at = atPosition > 0.0f ? atPosition : 0.0;
        if (s->Insert(at, *c)) s->lastInsertTime = at;
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = sequence()) s->Extend(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* s = sequence(); s && seconds > 0.0f) s->ShiftAll(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (SequenceCore* s = sequence()) s->InsertCallback(s->Length(), std::move(callback));
    return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (SequenceCore* s = sequence()) s->InsertCallback(0.0, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (SequenceCore* s = sequence()) s->InsertCallback(atPosition, std::move(callback));
    return *this;
}

}  // namespace Engine
