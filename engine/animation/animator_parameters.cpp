// The animator's parameters: typed values by name or hash, checked against the controller,
// with a record of every change for tests.
#include "engine/animation/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Engine {

namespace {
// Parameter records kept for tests; older ones fall off.
constexpr size_t kParameterLogLimit = 512;

// Names the types for the mismatch warning in Parameter. A value outside the four enumerators,
// possible through a cast, leaves the switch and gives "?".
const char* ParameterTypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "Float";
        case AnimatorControllerParameterType::Int:
            return "Int";
        case AnimatorControllerParameterType::Bool:
            return "Bool";
        case AnimatorControllerParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}

}  // namespace

// ---------------------------------------------------------------- parameters

std::span<const AnimatorControllerParameter> Animator::parameters() const {
    // An empty span lets callers loop without a controller check. Otherwise the span points into
    // the controller's own vector and must not outlive that controller.
    if (!controller_) return {};
    return controller_->parameters();
}

// Asks without any warning, and the type has to match too: the hash of a Bool asked for as a
// Trigger gives false.
bool Animator::HasParameter(int32_t hash, AnimatorControllerParameterType type) const {
    if (!controller_) return false;
    const int32_t i = controller_->FindParameter(hash);
    return i >= 0 && controller_->parameters()[i].type == type;
}

// The typed getters and setters all pass through here. It turns a hash into an index that fits
// both the controller's parameters and values_, or gives -1 for no controller, an unknown hash or
// another type. The lookup goes by hash alone; name only serves the warning text.
int32_t Animator::Parameter(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                            bool warn) const {
    if (!controller_) {
        // While the flag is set, further calls fail silently, so code setting parameters every
        // frame does not flood the log. The two warnings below have no such limit. The flag
        // changes inside a const method, so the field must be mutable.
        if (warn && !warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("[Animator] {} has no controller to set parameters on", gameObject().name());
        }
        return -1;
    }
    const int32_t i = controller_->FindParameter(hash);
    if (i < 0) {
        if (warn) {
            // The hash overloads pass an empty name, which leaves only the number to report.
            if (name.empty())
                Log::Warning("[Animator] Parameter hash {} does not exist", hash);
            else
                Log::Warning("[Animator] Parameter '{}' does not exist", name);
        }
        return -1;
    }
    const AnimatorControllerParameter& p = controller_->parameters()[i];
    // Nothing is converted: SetFloat on an Int parameter is refused and the old value stays. Bools
    // and triggers share the b slot of values_, so this test is what keeps SetBool off a trigger.
    if (p.type != type) {
        if (warn)
            Log::Warning("[Animator] Parameter '{}' is a {}, not a {}", p.name, ParameterTypeName(p.type),
                         ParameterTypeName(type));
        return -1;
    }
    return i;
}

// The index must come from a successful Parameter call, since neither it nor controller_ is
// checked here. The name is copied into the record, so the record does not depend on the
// controller staying alive.
void Animator::Record(int32_t index, AnimatorParameterChange::Kind kind, float value) {
    const AnimatorControllerParameter& p = controller_->parameters()[index];
    AnimatorParameterChange change;
    change.frame = world().time().frameCount();
    change.name = p.name;
    change.type = p.type;
    change.kind = kind;
    change.value = value;
    parameterLog_.push_back(std::move(change));
    // The 513th record pushes out the first, so the log runs from oldest to newest.
    if (parameterLog_.size() > kParameterLogLimit) parameterLog_.pop_front();
}

// A refused call neither stores nor logs. An accepted one is logged even when the value equals the
// old one, so the log counts calls, not differences.
void Animator::SetFloat(std::string_view name, float value) {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Float, true);
    if (i < 0) return;
    values_[i].f = value;
    Record(i, AnimatorParameterChange::Kind::Set, value);
}
void Animator::SetFloat(int32_t hash, float value) {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Float, true);
    if (i < 0) return;
    values_[i].f = value;
    Record(i, AnimatorParameterChange::Kind::Set, value);
}
// A failed lookup warns and reads as 0, the same as a real 0; HasParameter tells the two apart.
float Animator::GetFloat(std::string_view name) const {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Float, true);
    return i < 0 ? 0.0f : values_[i].f;
}
float Animator::GetFloat(int32_t hash) const {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Float, true);
    return i < 0 ? 0.0f : values_[i].f;
}

void Animator::SetInteger(std::string_view name, int32_t value) {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Int, true);
    if (i < 0) return;
    values_[i].i = value;
    // The log holds floats, so an int beyond 16777216 may be rounded there, while values_ keeps it
    // exact.
    Record(i, AnimatorParameterChange::Kind::Set, static_cast<float>(value));
}
void Animator::SetInteger(int32_t hash, int32_t value) {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Int, true);
    if (i < 0) return;
    values_[i].i = value;
    Record(i, AnimatorParameterChange::Kind::Set, static_cast<float>(value));
}
int32_t Animator::GetInteger(std::string_view name) const {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Int, true);
    return i < 0 ? 0 : values_[i].i;
}
int32_t Animator::GetInteger(int32_t hash) const {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Int, true);
    return i < 0 ? 0 : values_[i].i;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Bool, true);
    if (i < 0) return;
    values_[i].b = value;
    Record(i, AnimatorParameterChange::Kind::Set, value ? 1.0f : 0.0f);
}
void Animator::SetBool(int32_t hash, bool value) {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Bool, true);
    if (i < 0) return;
    values_[i].b = value;
    Record(i, AnimatorParameterChange::Kind::Set, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Bool, true);
    // The index is tested first because -1 must never reach values_.
    return i >= 0 && values_[i].b;
}
bool Animator::GetBool(int32_t hash) const {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Bool, true);
    return i >= 0 && values_[i].b;
}

// A trigger is a flag, not a counter: two sets and one ResetTrigger leave it false, with three
// records in the log.
void Animator::SetTrigger(std::string_view name) {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Trigger, true);
    if (i < 0) return;
    values_[i].b = true;
    Record(i, AnimatorParameterChange::Kind::Set, 1.0f);
}
void Animator::SetTrigger(int32_t hash) {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Trigger, true);
    if (i < 0) return;
    values_[i].b = true;
    Record(i, AnimatorParameterChange::Kind::Set, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    const int32_t i = Parameter(StringToHash(name), name, AnimatorControllerParameterType::Trigger, true);
    if (i < 0) return;
    values_[i].b = false;
    // Logged even when the trigger was not set; the Reset kind keeps it apart from a Consumed
    // record.
    Record(i, AnimatorParameterChange::Kind::Reset, 0.0f);
}
void Animator::ResetTrigger(int32_t hash) {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Trigger, true);
    if (i < 0) return;
    values_[i].b = false;
    Record(i, AnimatorParameterChange::Kind::Reset, 0.0f);
}
// The one getter that looks up without warning: an unknown or mistyped hash is simply false.
bool Animator::GetTrigger(int32_t hash) const {
    const int32_t i = Parameter(hash, {}, AnimatorControllerParameterType::Trigger, false);
    return i >= 0 && values_[i].b;
}

}  // namespace Engine
