#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/datetime/date_time.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Text;
}
namespace Thornvale::Time {
class ITimeService;
}

namespace UI {

// The countdown of an offer's cooldown to a moment of the preferred UTC time. It steps once a
// second and raises OnEndCountdown once when the moment is reached.
class UIOfferTimer final : public Engine::Component {
    BOWFOLK_COMPONENT(UIOfferTimer)

public:
    void StartNewTimer(Engine::DateTime targetTime);
    bool IsActive() const { return active_; }
    Engine::DateTime targetTime() const { return targetTime_; }
    Engine::Event<>& OnEndCountdown() { return onEndCountdown_; }

    // The countdown's text for a time left: " {h}h {m}m {s}s", each part only when above 0, and ""
    // for nothing left. The hours are the total hours, so a day and two hours left read " 26h",
    // never " 2h": the whole days are not dropped (display only).
    static std::string Format(Engine::TimeSpan remaining);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    Engine::Routine Countdown();

    std::shared_ptr<Thornvale::Time::ITimeService> time_;
    Engine::Ref<Engine::Text> countdownLabel_;
    Engine::DateTime targetTime_;
    bool active_ = false;
    Engine::Coroutine routine_;
    Engine::Event<> onEndCountdown_;
};

}  // namespace UI
