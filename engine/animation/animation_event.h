#pragma once
#include <cstdint>
#include <string>

namespace Engine {

class Animator;

// An event a playing state reached: the clip's function name and parameters, and where.
struct AnimationEvent {
    std::string functionName;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    std::string stringParameter;
    float time = 0.0f;            // seconds into the clip
    float normalizedTime = 0.0f;  // 0..1 of the clip
    std::string stateName;
    std::string clipName;
    int32_t layer = 0;
    Animator* animator = nullptr;  // the animator that played it, valid during the call
};

// A component on the animator's object that hears its animation events.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace Engine
