#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Which clock an animator follows.
enum class AnimatorUpdateMode : int32_t { Normal = 0, UnscaledTime = 2 };

// The state machine stand-in of the engine's animator: plays the states of a data-driven
// controller per layer, moves between them on transitions (triggers, conditions, exit times,
// cross-fades), and sends the clip events it passes to a callback and to the object's
// IAnimationEventReceiver components. There is no pose: tests and game code read the states,
// the parameters and the events. The world's AnimatorSystem updates every enabled animator
// once a frame, after the tweens; Update(seconds) evaluates one by hand.
class Animator : public Component {
    BOWFOLK_COMPONENT(Animator)

public:
    static constexpr float kUnsetTime = -std::numeric_limits<float>::infinity();

    // The name hash of parameters and states.
    static int32_t StringToHash(std::string_view name) { return AnimatorController::StringToHash(name); }

    // --- controller
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swapping starts over: parameters at the new controller's defaults, layers in their
    // default states. Null leaves the animator without states.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    // The asset the controller is loaded from when the animator wakes (templates set it).
    const std::string& controllerAsset() const { return controllerAsset_; }
    void SetControllerAsset(std::string assetName) { controllerAsset_ = std::move(assetName); }
    bool isInitialized() const { return controller_ != nullptr; }

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // False (the default) puts the layers back in their default states when re-enabled.
    bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // --- parameters (by name or hash); a missing one, or one of another type, is a warning
    std::span<const AnimatorControllerParameter> parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    bool HasParameter(int32_t hash, AnimatorControllerParameterType type) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int32_t hash, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t hash) const;
    void SetInteger(std::string_view name, int32_t value);
    void SetInteger(int32_t hash, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    int32_t GetInteger(int32_t hash) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t hash, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t hash) const;
    // A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t hash);
    bool GetTrigger(int32_t hash) const;

    // --- layers
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // --- states. Layer -1 means the first layer that has the state. A normalised time of
    // kUnsetTime starts a new state from 0 and leaves the current one where it is.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kUnsetTime);
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = kUnsetTime);
    void PlayInFixedTime(std::string_view state, int layer = -1, float fixedTime = kUnsetTime);
    // Blends from the current state over a fraction of its length, or over seconds.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kUnsetTime);
    void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                              float normalizedTimeOffset = kUnsetTime);
    bool HasState(int layer, int32_t stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a layer is blending into (empty info when not in a transition).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;

    // --- evaluation
    // Back to the default states at their start; triggers cleared, parameters kept.
    void Rebind();
    // Advances by `seconds` (times the animator's speed): events, transitions. Update(0)
    // settles the current frame (entry events, transitions already due).
    void Update(float seconds);

    // --- events and records
    void SetEventCallback(std::function<void(const AnimationEvent&)> callback) {
        eventCallback_ = std::move(callback);
    }
    // The latest parameter changes (a few hundred at most), oldest first.
    const std::deque<AnimatorParameterChange>& parameterLog() const { return parameterLog_; }
    void ClearParameterLog() { parameterLog_.clear(); }

    void Visit(FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int32_t i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int32_t state = -1;
        double time = 0.0;     // normalised
        bool entering = true;  // the next advance fires events at its start time too
        float weight = 1.0f;
        int32_t next = -1;
        double nextTime = 0.0;
        bool nextEntering = true;
        double transitionElapsed = 0.0;
        double transitionDuration = 0.0;
    };

    void ResetRuntime(bool resetParameters);
    int32_t Parameter(int32_t hash, std::string_view name, AnimatorControllerParameterType type,
                      bool warn) const;
    void Record(int32_t index, AnimatorParameterChange::Kind kind, float value);
    const AnimatorState* State(int layer, int32_t state) const;
    int ResolveLayer(int layer, int32_t stateHash, std::string_view name) const;
    AnimatorStateInfo Info(int layer, int32_t state, double time) const;
    double StateLength(int layer, int32_t state) const;
    double StateRate(int layer, int32_t state) const;
    // Moves one state's time forward and fires the events passed. False when the animator
    // died or was disabled by an event.
    bool AdvanceState(int layer, int32_t state, double& time, bool& entering, double seconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, int layer, int32_t state, double before,
                         double after) const;
    void BeginTransition(int layer, const AnimatorTransition& t);
    void StartTransitionTo(int layer, int32_t state, double durationSeconds, double offset);
    bool UpdateLayer(int layer, double seconds);

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerAsset_;
    std::vector<ParameterValue> values_;
    std::vector<LayerRuntime> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    bool wasDisabled_ = false;
    mutable bool warnedNoController_ = false;
    std::function<void(const AnimationEvent&)> eventCallback_;
    std::deque<AnimatorParameterChange> parameterLog_;
};

}  // namespace Engine
