#include "app/slingshot_trace.h"

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "slingshot/contracts/i_slingshot_level_provider.h"
#include "slingshot/contracts/slingshot_signals.h"

namespace Bowfolk {

namespace {
struct SlingshotTraceWatch {};
}  // namespace

struct SlingshotTrace::Line {
    nlohmann::ordered_json json;
};

SlingshotTrace::SlingshotTrace(Engine::World& world, std::filesystem::path file)
    : world_(&world), trace_(std::move(file)) {}

SlingshotTrace::~SlingshotTrace() = default;

void SlingshotTrace::Watch(Engine::DiContainer& container) {
    container.Bind<SlingshotTraceWatch>()
        .FromMethod([this](Engine::Injector& injector) {
            Attach(injector.container());
            return SlingshotTraceWatch{};
        })
        .AsSingle()
        .NonLazy();
}

template <typename TSignal, typename Fill>
void SlingshotTrace::Trace(Engine::SignalBus& bus, const char* name, Fill fill) {
    if (!bus.IsDeclared<TSignal>()) return;
    connections_.push_back(bus.Subscribe<TSignal>([this, name, fill](const TSignal& signal) {
        Line line;
        line.json["frame"] = world_->time().frameCount();
        line.json["time"] = world_->time().frameTimeAsDouble();
        line.json["signal"] = name;
        fill(line.json, signal);
        Write(line);
    }));
}

void SlingshotTrace::Attach(Engine::DiContainer& container) {
    using namespace SlingshotGame;
    using Json = nlohmann::ordered_json;
    levels_ = container.TryResolve<ISlingshotLevelProvider>();
    Engine::SignalBus& bus = container.signalBus();
    auto none = [](Json&, const auto&) {};
    auto level = [this](Json& j, const auto&) { j["level"] = LevelNumber(); };
    Trace<SlingshotSwitchToMenu>(bus, "SlingshotSwitchToMenu", none);
    Trace<SlingshotLevelCreated>(bus, "SlingshotLevelCreated", level);
    Trace<SlingshotLevelStarted>(bus, "SlingshotLevelStarted", level);
    Trace<SlingshotStuntmanLaunched>(bus, "SlingshotStuntmanLaunched",
                                     [](Json& j, const SlingshotStuntmanLaunched& s) {
                                         j["levelNumber"] = s.LevelNumber();
                                         j["levelName"] = s.LevelName();
                                         j["levelLoop"] = s.LevelLoop();
                                         j["totalAttempts"] = s.TotalAttempts();
                                         j["attemptCount"] = s.AttemptCount();
                                         j["levelDistance"] = s.LevelDistance();
                                     });
    Trace<SlingshotTicketOfferRequested>(bus, "SlingshotTicketOfferRequested", none);
    Trace<SlingshotStuntmanFinished>(bus, "SlingshotStuntmanFinished", none);
    Trace<SlingshotShotSettled>(bus, "SlingshotShotSettled", none);
}

int SlingshotTrace::LevelNumber() const {
    return levels_ ? levels_->CurrentLevelNumber() : 0;
}

void SlingshotTrace::Write(const Line& line) {
    if (trace_.file().empty() || failed_) return;
    if (const Engine::IoResult written = trace_.AppendLine(line.json.dump()); !written) {
        failed_ = true;  // said once; the game goes on without a trace
        Engine::Log::Warning("[SlingshotTrace] The trace file {} can not be written: {}",
                             trace_.file().string(), written.error());
    }
}

}  // namespace Bowfolk
