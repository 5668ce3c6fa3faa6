#pragma once
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "framework/services/i_application_events_tracker.h"

namespace Thornvale::Utils {

// The component that turns the engine's application notifications into events plain services
// can subscribe to; it lives on an object of its own for the whole run. Its focus is the world's:
// the last focus change sent, so one that came before the tracker existed counts too.
class ApplicationEventsTracker : public Engine::Component, public IApplicationEventsTracker {
    BOWFOLK_COMPONENT(ApplicationEventsTracker)

public:
    Engine::Connection SubscribeApplicationPause(std::function<void(bool)> handler) override;
    Engine::Connection SubscribeApplicationQuitting(std::function<void()> handler) override;
    Engine::Connection SubscribeApplicationFocus(std::function<void(bool)> handler) override;
    bool IsFocused() const override { return world().hasFocus(); }

    void OnApplicationPause(bool paused) override { applicationPause_.Invoke(paused); }
    void OnApplicationFocus(bool focused) override { applicationFocus_.Invoke(focused); }
    void OnApplicationQuit() override { applicationQuitting_.Invoke(); }

private:
    Engine::Event<bool> applicationPause_;
    Engine::Event<> applicationQuitting_;
    Engine::Event<bool> applicationFocus_;
};

}  // namespace Thornvale::Utils
