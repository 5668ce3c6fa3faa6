#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/animator_controller.h"

namespace Engine {

// What a layer plays: the state's hashes, its normalised time (the whole part counts the
// loops played; it keeps growing past 1 on a state that does not loop), length and speed.
struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    int32_t tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // its speed parameter, 1 without one
    bool loop = false;

    // The full path hash, as the name hash is read.
    int32_t nameHash() const { return fullPathHash; }
    // Matches the state's short name or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        const int32_t h = AnimatorController::StringToHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorController::StringToHash(tag) == tagHash; }
};

// A clip a layer plays, with its share of the layer's pose.
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

// One change of an animator parameter, as tests read them back.
struct AnimatorParameterChange {
    enum class Kind { Set, Reset, Consumed };
    int64_t frame = 0;
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    Kind kind = Kind::Set;
    float value = 0.0f;  // floats as they are, ints and bools as numbers, triggers 1 set / 0 reset
};

}  // namespace Engine
