#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "framework/services/i_application_events_tracker.h"

namespace Thornvale::Utils {

// The component that turns the engine's application notifications into events plain services
// can subscribe to; it lives on an object of its own for the whole run. It remembers the last focus
// change it was told; an app starts with the focus, as one does on a device when it is opened.
class ApplicationEventsTracker : public Engine::Component, public IApplicationEventsTracker {
    BOWFOLK_COMPONENT(ApplicationEventsTracker)

public:
    Engine::Connection SubscribeApplicationPause(std::function<void(bool)> handler) override;
    Engine::Connection SubscribeApplicationQuitting(std::function<void()> handler) override;
    Engine::Connection SubscribeApplicationFocus(std::function<void(bool)> handler) override;
    bool IsFocused() const override { return focused_; }

    void OnApplicationPause(bool paused) override { applicationPause_.Invoke(paused); }
    void OnApplicationFocus(bool focused) override {
        focused_ = focused;
        applicationFocus_.Invoke(focused);
    }
    void OnApplicationQuit() override { applicationQuitting_.Invoke(); }

private:
    Engine::Event<bool> applicationPause_;
    Engine::Event<> applicationQuitting_;
    Engine::Event<bool> applicationFocus_;
    bool focused_ = true;
};

}  // namespace Thornvale::Utils
