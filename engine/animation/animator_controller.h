#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/json.h"

namespace Engine {

class AssetStore;

// The kinds of animator parameters.
enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

// One parameter of a controller with its default value.
struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

// How a transition condition tests its parameter.
enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

// One test of a parameter; every condition of a transition must hold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int32_t parameter = -1;  // index into the controller's parameters
    float threshold = 0.0f;
};

// A way from a state (or from any state) to another state.
struct AnimatorTransition {
    int32_t destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits for the source state's normalised time to reach
    // it (every loop when below 1 on a looping state).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds, or a fraction of the source state's length when not fixed.
    bool hasFixedDuration = true;
    float duration = 0.0f;
    // Normalised time the destination starts at.
    float offset = 0.0f;
    // Any-state transitions only: may it start again while its destination plays.
    bool canTransitionToSelf = false;
};

// An event placed on a clip at a normalised time.
struct AnimationEventDefinition {
    float time = 0.0f;  // 0..1 of the clip
    std::string functionName;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    std::string stringParameter;
};

// A clip as the stand-in knows it: a name, a length, whether it loops, and its events.
struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool isLooping = false;
    std::vector<AnimationEventDefinition> events;
};

// One state of a layer: it plays a clip at a speed (times an optional float parameter).
struct AnimatorState {
    std::string name;
    int32_t nameHash = 0;
    int32_t fullPathHash = 0;  // of "Layer.State"
    std::string tag;
    int32_t tagHash = 0;
    int32_t clip = -1;  // index into the controller's clips
    float speed = 1.0f;
    int32_t speedParameter = -1;  // a float parameter multiplying the speed, or -1
    std::vector<AnimatorTransition> transitions;
};

// A layer: its states, the one it starts in, its any-state transitions and its weight.
struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int32_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

// The data behind an Animator: parameters, layers of states with transitions, and clips,
// read from a JSON asset (format below). Shared and never changed once read.
//
//   {
//     "parameters": [ { "name": "Speed", "type": "Float", "default": 1 },
//                     { "name": "Open", "type": "Trigger" } ],
//     "layers": [ {
//       "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//       "states": [
//         { "name": "Idle", "clip": "Idle", "length": 1.5, "loop": true, "speed": 1,
//           "speedParameter": "Speed", "tag": "Calm",
//           "events": [ { "time": 0.5, "function": "Step", "float": 0, "int": 0, "string": "" } ],
//           "transitions": [ { "to": "Opened", "conditions": [ { "parameter": "Open", "mode": "If" } ],
//                              "hasExitTime": false, "exitTime": 1, "duration": 0.1,
//                              "fixedDuration": true, "offset": 0 } ] } ],
//       "anyState": [ { "to": "Hit", "conditions": [ { "parameter": "Hit", "mode": "If" } ],
//                       "canTransitionToSelf": true } ] } ]
//   }
//
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If, IfNot (bools, triggers),
// Greater, Less (floats, ints; "threshold"), Equals, NotEqual (ints). A state's clip defaults to
// the state's name; states naming the same clip share it (the first one describing it wins).
// The first layer always weighs 1. Broken entries are warnings and are left out.
class AnimatorController {
public:
    // The name hash animators use for parameters and states (CRC-32 of the UTF-8 text).
    static int32_t StringToHash(std::string_view name);

    // Reads a controller; null after one error line when the document is not one.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& document, std::string name);
    static std::shared_ptr<const AnimatorController> FromText(std::string_view text, std::string name);
    // From the asset store by asset name ("Animators/Archer"); null after an error line.
    static std::shared_ptr<const AnimatorController> Load(const AssetStore& store, std::string_view name);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    // Every clip the states play, in the order the states first name them.
    const std::vector<AnimationClip>& animationClips() const { return clips_; }

    int32_t FindParameter(int32_t nameHash) const;
    // A state of a layer by its short name hash or its full path hash; -1 when none.
    int32_t FindState(int32_t layer, int32_t stateHash) const;

private:
    friend class AnimatorControllerReader;
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
    std::vector<AnimationClip> clips_;
};

}  // namespace Engine
