#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/fwd.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/fwd.h"
#include "engine/di/signal_bus.h"
#include "engine/io/trace_file.h"

namespace Bowfolk {

// A run's signals as JSON lines in a trace file under the data directory, each with the frame and
// the game time and then what its signal carries. A subclass says which signals in Attach.
class SignalTrace {
public:
    using Json = nlohmann::ordered_json;

    SignalTrace(Engine::World& world, std::filesystem::path file, std::string tag);
    virtual ~SignalTrace();
    SignalTrace(const SignalTrace&) = delete;
    SignalTrace& operator=(const SignalTrace&) = delete;

    // Subscribes to the declared signals of the container's bus now.
    virtual void Attach(Engine::DiContainer& container) = 0;

    const std::filesystem::path& file() const { return trace_.file(); }

protected:
    // One line per firing of TSignal, when the bus declares it; `fill` adds the payload.
    template <typename TSignal, typename Fill>
    void Trace(Engine::SignalBus& bus, const char* name, Fill fill) {
        if (!bus.IsDeclared<TSignal>()) return;
        connections_.push_back(bus.Subscribe<TSignal>([this, name, fill](const TSignal& signal) {
            Json line = Stamp(name);
            fill(line, signal);
            Write(line);
        }));
    }

    // One line, named like a signal, per raising of a service's event that has no signal.
    template <typename... Args, typename Fill>
    void TraceEvent(Engine::Event<Args...>& event, const char* name, Fill fill) {
        connections_.push_back(event.Subscribe([this, name, fill](Args... args) {
            Json line = Stamp(name);
            fill(line, args...);
            Write(line);
        }));
    }

private:
    // The frame, the game time and the signal's name. A kill inside a physics step happens in
    // the frame, not at the step's lagging fixed time.
    Json Stamp(const char* name) const;
    void Write(const Json& line);

    Engine::World* world_;
    // Opened once and kept open, rotated and private like the other traces.
    Engine::TraceFile trace_;
    std::string tag_;
    std::vector<Engine::Connection> connections_;
    bool failed_ = false;
};

// A trace of one kind: its own marker in a container, so two kinds can watch the same one.
template <typename Kind>
class SignalTraceOf : public SignalTrace {
public:
    using SignalTrace::SignalTrace;

    // Subscribes when the container starts, once its installers have declared the signals. Call
    // it before the container's installers run.
    void Watch(Engine::DiContainer& container) {
        container.Bind<Marker>()
            .FromMethod([this](Engine::Injector& injector) {
                Attach(injector.container());
                return Marker{};
            })
            .AsSingle()
            .NonLazy();
    }

private:
    // Made once per container, when it starts: its making is what attaches the trace.
    struct Marker {};
};

}  // namespace Bowfolk
