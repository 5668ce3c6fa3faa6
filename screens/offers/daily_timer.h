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

namespace Bowfolk {

// A countdown text that steps once a second of game time: to a moment of the time service's
// local time (the hero offers), or to a moment of the device's local time, by default the next
// local midnight (the free-reward popup). It raises OnEndCountdown once when it reaches zero.
class DailyTimer final : public Engine::Component {
    BOWFOLK_COMPONENT(DailyTimer)

public:
    void StartTimer(Engine::DateTime targetTime);
    void StartNextDayCountdown(Engine::DateTime timeForCountdown);
    // Again to the stored target.
    void StartNextDayCountdown();
    Engine::Event<>& OnEndCountdown() { return onEndCountdown_; }

    // The countdown's text for a time left: " {h}h {m}m {s}s", each part only when above 0. The
    // hours are the total hours, whole days included (display only: a day and two hours left
    // read "26h", never "2h").
    static std::string Format(Engine::TimeSpan remaining);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDisable() override;

private:
    enum class Mode { Target, NextDay };
    void Start(Mode mode);
    Engine::TimeSpan Remaining() const;
    Engine::Routine Countdown();

    std::shared_ptr<Thornvale::Time::ITimeService> time_;
    Engine::Ref<Engine::Text> countdownText_;
    Engine::DateTime targetTime_;
    Engine::DateTime timeForCountdown_;
    bool haveCountdownTime_ = false;
    Mode mode_ = Mode::Target;
    Engine::Coroutine routine_;
    Engine::Event<> onEndCountdown_;
};

}  // namespace Bowfolk
