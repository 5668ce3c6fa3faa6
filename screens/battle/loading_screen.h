#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Slider;
}

namespace Bowfolk {

// The loading view's bar: fills evenly from 0 to exactly 1 over `duration` seconds from the moment
// the view starts, whatever the frame times.
class LoadingScreen final : public Engine::Component {
    BOWFOLK_COMPONENT(LoadingScreen)

public:
    // The bar's value after `elapsed` seconds of `duration`: clamped to 0..1, 1 for a duration not
    // above 0.
    static float Progress(float elapsed, float duration);

    float elapsed() const { return elapsed_; }
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    Engine::Routine Fill();

    Engine::Ref<Engine::Slider> slider_;
    float duration_ = 3.0f;
    float elapsed_ = 0.0f;
};

}  // namespace Bowfolk
