#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace SlingshotGame {

class SlingshotStart;
class SlingshotFinish;
class SlingshotStuntman;

// The root of a level area template: the whole playfield of one level, with its start point,
// finish line and the character it launches.
class SlingshotLevelArea final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLevelArea)

public:
    SlingshotStart* Start() const { return Start_.Get(); }
    SlingshotFinish* Finish() const { return Finish_.Get(); }
    SlingshotStuntman* Stuntman() const { return Stuntman_.Get(); }
    // Whether the template set all three.
    bool IsComplete() const { return Start() && Finish() && Stuntman(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<SlingshotStart> Start_;
    Engine::Ref<SlingshotFinish> Finish_;
    Engine::Ref<SlingshotStuntman> Stuntman_;
};

}  // namespace SlingshotGame
