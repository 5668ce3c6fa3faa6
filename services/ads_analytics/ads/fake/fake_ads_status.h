#pragma once
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"

namespace Engine {
class World;
}

namespace Thornvale::Ads::Fake::Status {

// Whether the fake provider reports its ads ready: once, initDelay seconds of real time (the
// game's time scale aside) after Start, counted on its ticks from the world's real-time clock,
// which headless runs and tests advance with their frames.
class FakeAdsStatus final : public Engine::ITickable {
public:
    explicit FakeAdsStatus(Engine::World* world) : world_(world) {}
    explicit FakeAdsStatus(Engine::Injector& injector);

    bool IsReady = false;
    float initDelay = 4.0f;

    void Start();
    void Tick() override;

private:
    Engine::World* world_ = nullptr;
    bool started_ = false;
    double startedAt_ = 0.0;
};

}  // namespace Thornvale::Ads::Fake::Status
