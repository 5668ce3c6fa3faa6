#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Text;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Bowfolk {

// A sale countdown text that keeps its own clock in the heroes save: it starts the first time
// it is shown, runs `minutes`, and once over starts again while the save asks it to.
class TrollTimer final : public Engine::Component {
    BOWFOLK_COMPONENT(TrollTimer)

public:
    // Invoked when the countdown reaches zero.
    std::function<void()> OnTimeOver;

    float timerTime() const { return timerTime_; }
    // The countdown text for `seconds` left: "TIME LEFT: mm:ss" below an hour, else
    // "TIME LEFT: h:mm:ss"; empty at or below zero.
    static std::string Format(float seconds);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    void UpdateText();
    Engine::Routine Tick();

    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    int32_t minutes_ = 60;
    Engine::Ref<Engine::Text> timer_;
    float timerTime_ = 0.0f;
    Engine::Coroutine routine_;
};

}  // namespace Bowfolk
