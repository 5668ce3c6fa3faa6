/*
 * Moves each layer's state through its clip in normalized time, fires the clip events passed on
 * the way and starts the transitions that are due. A layer has a current state and, while a blend
 * runs, a next one; -1 stands for none. Play, the CrossFade methods and UpdateLayer's transitions
 * set them, and Update advances them layer by layer. ResetRuntime sizes the parameter values and
 * layers to the controller, so indexes from its data fit both. Event handlers may change, swap or
 * destroy the animator, so a false return from AdvanceState must end the update at once.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/animator_system.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/owner.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

namespace {
// Float frame steps rarely add up to a state's time exactly; this much short counts as there.
constexpr double kTimeSlack = 1e-6;

// The values are 0 and 2 with a gap between, so each name states its number instead of relying on
// its position.
inline constexpr EnumEntry kUpdateModeNames[] = {{"Normal", 0}, {"UnscaledTime", 2}};
}  // namespace

constexpr EnumNames FieldEnumNames(AnimatorUpdateMode) {
    return {"AnimatorUpdateMode", kUpdateModeNames};
}

// ---------------------------------------------------------------- life cycle

void Animator::Awake() {
    // A controller already set from code wins over the asset name.
    if (!controller_ && !controllerAsset_.empty())
        SetRuntimeAnimatorController(
            world().GetOrCreateSystem<AnimatorSystem>().LoadController(controllerAsset_));
}

void Animator::OnEnable() {
    // The first enable skips the reset, so a state chosen before it survives; only a return from a
    // disable starts over, and not when the state is to be kept.
    if (wasDisabled_ && !keepStateOnDisable_) ResetRuntime(false);
    wasDisabled_ = false;
    world().GetOrCreateSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    if (AnimatorSystem* system = world().TryGetSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::Visit(FieldVisitor& v) {
    v.Field("controller", controllerAsset_);
    v.Field("speed", speed_);
    v.Field("updateMode", updateMode_);
    v.Field("keepAnimatorStateOnDisable", keepStateOnDisable_);
}

// ---------------------------------------------------------------- controller

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    warnedNoController_ = false;
    // Parameters are reset too, because the old values belong to the previous controller's
    // parameter list.
    ResetRuntime(true);
}

// Puts every layer back in its default state. With `resetParameters` false, the parameter values
// and layer weights are kept, unless the number of parameters no longer matches; without a
// controller both vectors end up empty.
void Animator::ResetRuntime(bool resetParameters) {
    if (!controller_) {
        values_.clear();
        layers_.clear();
        return;
    }
    const auto& params = controller_->parameters();
    if (resetParameters || values_.size() != params.size()) {
        values_.assign(params.size(), {});
        for (size_t i = 0; i < params.size(); ++i) {
            values_[i].f = params[i].defaultFloat;
            values_[i].i = params[i].defaultInt;
            values_[i].b = params[i].defaultBool;
        }
    } else {
        // A trigger still raised from before the reset could otherwise start a transition out of
        // the default state.
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].type == AnimatorControllerParameterType::Trigger) values_[i].b = false;
    }
    const auto& layers = controller_->layers();
    std::vector<float> weights;
    // Saved first, since the assign below wipes the layers.
    for (const LayerRuntime& l : layers_) weights.push_back(l.weight);
    layers_.assign(layers.size(), {});
    for (size_t i = 0; i < layers.size(); ++i) {
        // A layer without states gets -1, which UpdateLayer passes over.
        layers_[i].state = layers[i].states.empty() ? -1 : layers[i].defaultState;
        layers_[i].weight = (!resetParameters && i < weights.size()) ? weights[i] : layers[i].defaultWeight;
    }
}

void Animator::Rebind() {
    ResetRuntime(false);
}

// ---------------------------------------------------------------- layers

int Animator::layerCount() const {
    // Equals the controller's layer count, and is 0 without a controller, because ResetRuntime
    // keeps layers_ in step. Callers that check a layer against it may index both lists.
    return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    return controller_->layers()[layer].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers()[i].name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning("[Animator] {} has no layer {}", gameObject().name(), layer);
        return;
    }
    layers_[layer].weight = weight;
}

// ---------------------------------------------------------------- states

const AnimatorState* Animator::State(int layer, int32_t state) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    const auto& states = controller_->layers()[layer].states;
    if (state < 0 || state >= static_cast<int32_t>(states.size())) return nullptr;
    return &states[state];
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    return controller_ && controller_->FindState(layer, stateHash) >= 0;
}

// A layer of 0 or more is the only one searched; a negative one means the first layer that has the
// state. Gives -1 after a warning, so callers just return.
int Animator::ResolveLayer(int layer, int32_t stateHash, std::string_view name) const {
    if (!controller_) {
        Log::Warning("[Animator] {} has no controller to play '{}' on", gameObject().name(), name);
        return -1;
    }
    if (layer >= 0) {
        if (layer < layerCount() && controller_->FindState(layer, stateHash) >= 0) return layer;
    } else {
        for (int i = 0; i < layerCount(); ++i)
            if (controller_->FindState(i, stateHash) >= 0) return i;
    }
    if (name.empty())
        Log::Warning("[Animator] {}: no state with hash {}", gameObject().name(), stateHash);
    else
        Log::Warning("[Animator] {}: no state '{}'", gameObject().name(), name);
    return -1;
}

// Seconds of the state's clip, or 0 for a state that is missing or has no clip; callers treat 0 as
// a case of its own and do not divide by it.
double Animator::StateLength(int layer, int32_t state) const {
    const AnimatorState* s = State(layer, state);
    if (!s || s->clip < 0) return 0.0;
    return controller_->animationClips()[s->clip].length;
}

// The state's speed times its speed parameter, if it has one: 2 with a parameter at 0.5 gives 1.
// The animator's own speed is already in the step that Update passes down.
double Animator::StateRate(int layer, int32_t state) const {
    const AnimatorState* s = State(layer, state);
    if (!s) return 0.0;
    double rate = s->speed;
    if (s->speedParameter >= 0) rate *= values_[s->speedParameter].f;
    return rate;
}

// Cuts to the state at once and drops a running blend. A non-finite time means none was given: the
// state then starts at 0, or carries on from where it is if it was already playing alone.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int32_t hash = StringToHash(state);
    const int l = ResolveLayer(layer, hash, state);
    if (l < 0) return;
    const int32_t s = controller_->FindState(l, hash);
    LayerRuntime& rt = layers_[l];
    const bool same = rt.state == s && rt.next < 0;
    rt.next = -1;
    rt.state = s;
    if (std::isfinite(normalizedTime))
        rt.time = normalizedTime;
    else if (!same)
        rt.time = 0.0;
    // Makes the next step count events lying exactly at the start time.
    rt.entering = true;
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    const int l = ResolveLayer(layer, stateHash, {});
    if (l < 0) return;
    // Continues by name with the layer already resolved, so both overloads share one way of
    // starting a state.
    Play(controller_->layers()[l].states[controller_->FindState(l, stateHash)].name, l, normalizedTime);
}

void Animator::PlayInFixedTime(std::string_view state, int layer, float fixedTime) {
    const int32_t hash = StringToHash(state);
    const int l = ResolveLayer(layer, hash, state);
    if (l < 0) return;
    const double length = StateLength(l, controller_->FindState(l, hash));
    float normalized = kUnsetTime;
    // Seconds become a share of the clip: 0.5 s into a 2 s clip is 0.25. A state of no length has
    // no such share and is put at its end.
    if (std::isfinite(fixedTime)) normalized = length > 0.0 ? static_cast<float>(fixedTime / length) : 1.0f;
    Play(state, l, normalized);
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    const int32_t hash = StringToHash(state);
    const int l = ResolveLayer(layer, hash, state);
    if (l < 0) return;
    // The duration is a share of the current state's length, not the destination's: 0.25 while a 2
    // s clip plays blends for 0.5 s. A current state without a clip gives 0, which cuts at once.
    const double seconds = normalizedTransitionDuration * StateLength(l, layers_[l].state);
    StartTransitionTo(l, controller_->FindState(l, hash), seconds,
                      std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer,
                                    float normalizedTimeOffset) {
    const int32_t hash = StringToHash(state);
    const int l = ResolveLayer(layer, hash, state);
    if (l < 0) return;
    StartTransitionTo(l, controller_->FindState(l, hash), fixedTransitionDuration,
                      std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0);
}

AnimatorStateInfo Animator::Info(int layer, int32_t state, double time) const {
    AnimatorStateInfo info;
    const AnimatorState* s = State(layer, state);
    if (!s) return info;
    info.fullPathHash = s->fullPathHash;
    info.shortNameHash = s->nameHash;
    info.tagHash = s->tagHash;
    // Not wrapped to one loop: 2.25 is a quarter of the way through the third pass.
    info.normalizedTime = static_cast<float>(time);
    info.speed = s->speed;
    info.speedMultiplier = s->speedParameter >= 0 ? values_[s->speedParameter].f : 1.0f;
    if (s->clip >= 0) {
        const AnimationClip& clip = controller_->animationClips()[s->clip];
        info.length = clip.length;
        info.loop = clip.isLooping;
    }
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[layer].state, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[layer].next < 0) return {};
    return Info(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    const AnimatorState* s =
        layer >= 0 && layer < layerCount() ? State(layer, layers_[layer].state) : nullptr;
    if (!s || s->clip < 0) return {};
    const LayerRuntime& rt = layers_[layer];
    float weight = 1.0f;
    // The outgoing share of the blend; GetNextAnimatorClipInfo gives the rest. At 0.1 s of a 0.4 s
    // blend they are 0.75 and 0.25.
    if (rt.next >= 0 && rt.transitionDuration > 0.0)
        weight = 1.0f - static_cast<float>(std::min(1.0, rt.transitionElapsed / rt.transitionDuration));
    return {{&controller_->animationClips()[s->clip], weight}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerRuntime& rt = layers_[layer];
    const AnimatorState* s = State(layer, rt.next);
    if (!s || s->clip < 0) return {};
    const float weight = rt.transitionDuration > 0.0
                             ? static_cast<float>(std::min(1.0, rt.transitionElapsed / rt.transitionDuration))
                             : 1.0f;
    return {{&controller_->animationClips()[s->clip], weight}};
}

// ---------------------------------------------------------------- evaluation

void Animator::Update(float seconds) {
    if (!controller_) return;
    const double dt = static_cast<double>(seconds) * speed_;
    // Animation events may take the animator down with them.
    const Owner owner(*this);
    for (int l = 0; l < layerCount(); ++l) {
        // False means the animator is going away or its controller was swapped, so the remaining
        // layers no longer belong to this pass.
        if (!UpdateLayer(l, dt)) return;
        if (!owner.IsAlive()) return;
    }
}

// Moves one state's time on and fires the events it passed. `time` and `entering` refer into
// layers_, which a handler may rebuild, so both are written before the first event and not touched
// afterwards. Returns false once an event has destroyed the animator or swapped its controller.
bool Animator::AdvanceState(int layer, int32_t state, double& time, bool& entering, double seconds) {
    // Held so the state and clip stay readable even if an event swaps the controller.
    const std::shared_ptr<const AnimatorController> controller = controller_;
    const AnimatorState* s = State(layer, state);
    if (!s) return true;
    const double length = StateLength(layer, state);
    const double before = time;
    // Time counts in clip lengths: 0.5 s at rate 1.5 through a 2 s clip adds 0.375. A state of no
    // length jumps to 1 on its first forward step, so an exit time of up to 1 is reached.
    if (length > 0.0)
        time += seconds * StateRate(layer, state) / length;
    else if (seconds > 0.0)
        time = std::max(time, 1.0);
    const bool inclusive = entering;
    // Cleared before any event runs, so a Play made by a handler can set it again for the next
    // step.
    entering = false;
    // Playing backward fires no events.
    if (s->clip < 0 || time < before) return true;
    const AnimationClip& clip = controller->animationClips()[s->clip];
    if (clip.events.empty()) return true;

    // Every event whose time (in any loop played for a looping clip) lies in the span passed.
    struct Due {
        double at;
        const AnimationEventDefinition* def;
    };
    std::vector<Due> due;
    // The span is shifted by a hair so float steps that add up to an event's time reach it;
    // consecutive spans still meet exactly, so no event fires twice.
    const double from = before + kTimeSlack, to = time + kTimeSlack;
    // The span leaves out its start, which the previous step already covered. On entering there
    // was no such step, so the start counts too; otherwise an event at 0 would be missed in the
    // first pass.
    auto passed = [&](double at) {
        return (at > from || (inclusive && at >= before - kTimeSlack)) && at <= to;
    };
    for (const AnimationEventDefinition& e : clip.events) {
        if (clip.isLooping) {
            // Starts a loop early and lets `passed` reject what is too soon. For an event at 0.25
            // and a step from 1.9 to 2.3, k runs from 0 to 2 and only 2.25 is due.
            for (double k = std::max(0.0, std::floor(before - e.time) - 1.0); e.time + k <= to; k += 1.0) {
                if (passed(e.time + k)) due.push_back({e.time + k, &e});
                if (due.size() > 4096) break;  // a tiny clip at a huge step: enough is enough
            }
        } else if (passed(e.time)) {
            due.push_back({e.time, &e});
        }
    }
    // Events were gathered one definition at a time, so loops are mixed up until sorted; stable
    // keeps events at the same moment in the clip's order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    if (due.empty()) return true;

    const Owner owner(*this);
    // Stops once the animator is destroyed or its controller swapped by an event.
    auto stopped = [&] { return !owner.IsAlive() || IsDestroyPending() || controller_ != controller; };
    // Collected before the first call, since a handler may add or remove components while the loop
    // runs. A receiver added by an event hears nothing of this batch.
    std::vector<std::pair<Ref<Component>, IAnimationEventReceiver*>> receivers;
    for (const auto& c : gameObject().components())
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get(), r);
    for (const Due& d : due) {
        AnimationEvent evt;
        evt.functionName = d.def->functionName;
        evt.floatParameter = d.def->floatParameter;
        evt.intParameter = d.def->intParameter;
        evt.stringParameter = d.def->stringParameter;
        // The place within the clip, not the running time: an event due at 2.25 reports 0.25, and
        // 0.5 s for a 2 s clip.
        evt.normalizedTime = d.def->time;
        evt.time = d.def->time * clip.length;
        evt.stateName = s->name;
        evt.clipName = clip.name;
        evt.layer = layer;
        evt.animator = this;
        if (eventCallback_) {
            // Called through a copy, so a callback that replaces eventCallback_ does not destroy
            // the function it is running in.
            auto callback = eventCallback_;
            callback(evt);
            if (stopped()) return false;
        }
        for (auto& [component, receiver] : receivers) {
            // A receiver destroyed by an earlier one is skipped.
            if (!component || component->IsDestroyPending()) continue;
            receiver->OnAnimationEvent(evt);
            if (stopped()) return false;
        }
    }
    return true;
}

// All conditions must hold, so a transition without any passes. Each c.parameter has to be a valid
// index into values_; If and IfNot read the bool, which also stores triggers, and the rest compare
// numbers.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParameterValue& v = values_[c.parameter];
        const AnimatorControllerParameterType type = controller_->parameters()[c.parameter].type;
        const float number = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// `before` and `after` are the state's time around this step. Without an exit time the conditions
// alone decide.
bool Animator::ExitTimeReached(const AnimatorTransition& t, int layer, int32_t state, double before,
                               double after) const {
    if (!t.hasExitTime) return true;
    const AnimatorState* s = State(layer, state);
    const bool looping = s && s->clip >= 0 && controller_->animationClips()[s->clip].isLooping;
    // True only in the step that crosses the point: with an exit time of 0.9, going from 1.8 to
    // 1.95 passes, while 1.95 to 2.1 does not. The second test keeps out crossings at negative
    // times, before the first pass has got there.
    if (looping && t.exitTime < 1.0f) {
        // Every loop passes the exit time once.
        return std::floor(after + kTimeSlack - t.exitTime) > std::floor(before + kTimeSlack - t.exitTime) &&
               after + kTimeSlack >= t.exitTime;
    }
    // A clip that does not loop, or an exit time of 1 or more, stays reached once passed, so a
    // condition met later can still start the transition.
    return after + kTimeSlack >= t.exitTime;
}

void Animator::StartTransitionTo(int layer, int32_t state, double durationSeconds, double offset) {
    LayerRuntime& rt = layers_[layer];
    // With nothing to blend from or no time to blend in, the layer switches at once.
    if (rt.state < 0 || durationSeconds <= 0.0) {
        rt.state = state;
        rt.time = offset;
        rt.entering = true;
        rt.next = -1;
        return;
    }
    // The current state stays as the source. Started during another blend, this replaces the
    // destination and restarts the clock.
    rt.next = state;
    rt.nextTime = offset;
    rt.nextEntering = true;
    rt.transitionElapsed = 0.0;
    rt.transitionDuration = durationSeconds;
}

void Animator::BeginTransition(int layer, const AnimatorTransition& t) {
    // The triggers the transition tested are used up.
    for (const AnimatorCondition& c : t.conditions) {
        if (controller_->parameters()[c.parameter].type == AnimatorControllerParameterType::Trigger &&
            values_[c.parameter].b) {
            values_[c.parameter].b = false;
            Record(c.parameter, AnimatorParameterChange::Kind::Consumed, 0.0f);
        }
    }
    const LayerRuntime& rt = layers_[layer];
    double seconds = t.duration;
    // A share of the state being left, so it has to be worked out before StartTransitionTo may
    // replace rt.state.
    if (!t.hasFixedDuration) seconds = t.duration * StateLength(layer, rt.state);
    StartTransitionTo(layer, t.destination, seconds, t.offset);
}

// Either carries a running blend forward or plays the single state and then looks for a
// transition. None is looked for during a blend, so only calls such as Play or CrossFade can
// interrupt one. Returns false when the whole update must stop.
bool Animator::UpdateLayer(int layer, double seconds) {
    LayerRuntime& rt = layers_[layer];
    if (rt.state < 0) return true;

    if (rt.next >= 0) {
        // Both states play while the blend runs; the destination takes over at its end.
        if (!AdvanceState(layer, rt.state, rt.time, rt.entering, seconds)) return false;
        // Fetched again after each AdvanceState, because a handler may have rebuilt layers_ or
        // started another state.
        LayerRuntime& r = layers_[layer];
        if (r.next < 0) return true;  // an event changed the layer
        if (!AdvanceState(layer, r.next, r.nextTime, r.nextEntering, seconds)) return false;
        LayerRuntime& r2 = layers_[layer];
        if (r2.next < 0) return true;
        // The blend moves forward even when the animator plays backward; a signed step would never
        // finish it.
        r2.transitionElapsed += std::fabs(seconds);
        if (r2.transitionElapsed + kTimeSlack >= r2.transitionDuration) {
            r2.state = r2.next;
            r2.time = r2.nextTime;
            // The destination has already played during the blend, so its starting events must not
            // count again.
            r2.entering = false;
            r2.next = -1;
        }
        return true;
    }

    const int32_t state = rt.state;
    // Copied now, since AdvanceState overwrites the time and the exit tests need both ends of the
    // step.
    const double before = rt.time;
    const AnimatorController* controller = controller_.get();
    if (!AdvanceState(layer, state, rt.time, rt.entering, seconds)) return false;
    if (controller_.get() != controller) return false;
    LayerRuntime& r = layers_[layer];
    if (r.state != state || r.next >= 0) return true;  // an event moved the layer on
    const double after = r.time;

    const AnimatorControllerLayer& data = controller_->layers()[layer];
    // Transitions from any state come before the state's own, and in each list the first that is
    // due wins, so a layer starts at most one per update.
    for (const AnimatorTransition& t : data.anyStateTransitions) {
        // Otherwise a condition that stays true would restart the state on every update.
        if (t.destination == state && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t) || !ExitTimeReached(t, layer, state, before, after)) continue;
        BeginTransition(layer, t);
        return true;
    }
    for (const AnimatorTransition& t : data.states[state].transitions) {
        if (!ExitTimeReached(t, layer, state, before, after) || !ConditionsHold(t)) continue;
        BeginTransition(layer, t);
        return true;
    }
    return true;
}

}  // namespace Engine
