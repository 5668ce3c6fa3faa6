#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/scene/component_registry.h"

namespace SlingshotGame {

class SlingshotStuntman;

// The finish line of a level area, a trigger volume: the first accepted touch of the stuntman in
// an attempt marks the level as reached. The flight goes on regardless; the flow reads Reached
// once the shot has settled.
class SlingshotFinish final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotFinish)

public:
    bool Reached() const { return reached_; }
    // Raised once per attempt, when Reached becomes true.
    Engine::Event<SlingshotStuntman&>& OnReached() { return onReached_; }
    void ResetFinish() { reached_ = false; }

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool reached_ = false;
    Engine::Event<SlingshotStuntman&> onReached_;
};

}  // namespace SlingshotGame
