#pragma once
#include <cstdint>

#include "engine/core/object.h"

namespace Engine {

// What a looping tween does at the end of each loop.
enum class LoopType : int32_t {
    Restart = 0,      // jumps back to the start
    Yoyo = 1,         // plays backwards, then forwards again
    Incremental = 2,  // carries on from the end, adding the same change again (sequences restart)
};

// What a tween linked to an object does when the object changes state. Destruction kills the
// tween in every mode.
enum class LinkBehaviour : int32_t {
    KillOnDestroy = 0,
    KillOnDisable,               // killed when the object goes inactive
    PauseOnDisable,              // paused when it goes inactive (Play resumes it)
    PauseOnDisablePlayOnEnable,  // holds while inactive and carries on when active again
    CompleteAndKillOnDisable,    // completed (callbacks run) and killed when it goes inactive
};

// How a rotation tween given in Euler angles turns.
enum class RotateMode : int32_t {
    Fast = 0,       // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles themselves, so 720 means two full turns
    WorldAxisAdd,   // adds the angles about the world axes to the start rotation
    LocalAxisAdd,   // adds the angles about the object's own axes to the start rotation
};

// How a shake picks its successive directions.
enum class ShakeRandomnessMode : int32_t {
    Full = 0,  // each swing turns from the opposite of the last by up to `randomness` degrees
    Harmonic,  // swings stay close to back and forth (a quarter of the randomness)
};

// The identity a tween is filed under, so every tween of one target can be killed or
// completed together (a transform's tweens, a component's tweens, any pointer or number).
class TweenTarget {
public:
    constexpr TweenTarget() = default;
    // An engine object, by its instance id (never reused, so a dead target matches nothing new).
    TweenTarget(const Object& object) : kind_(Kind::Object), value_(object.GetInstanceID()) {}  // NOLINT
    TweenTarget(const Object* object)  // NOLINT(google-explicit-constructor)
        : kind_(object ? Kind::Object : Kind::None), value_(object ? object->GetInstanceID() : 0) {}
    // Any other address.
    static TweenTarget Pointer(const void* address) {
        return TweenTarget(Kind::Pointer, static_cast<int64_t>(reinterpret_cast<intptr_t>(address)));
    }
    // A plain number the caller picks.
    static constexpr TweenTarget Id(int64_t id) { return TweenTarget(Kind::Id, id); }

    constexpr bool IsSet() const { return kind_ != Kind::None; }
    constexpr bool operator==(const TweenTarget& o) const = default;

private:
    enum class Kind : uint8_t { None, Object, Pointer, Id };
    constexpr TweenTarget(Kind kind, int64_t value) : kind_(kind), value_(value) {}
    Kind kind_ = Kind::None;
    int64_t value_ = 0;
};

}  // namespace Engine
