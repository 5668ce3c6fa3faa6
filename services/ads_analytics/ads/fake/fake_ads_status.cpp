/*
 * Turns ready once initDelay seconds have passed on the world's clock since the first Start.
 */
#include "services/ads_analytics/ads/fake/fake_ads_status.h"

#include "engine/core/world.h"
#include "engine/di/injector.h"

namespace Thornvale::Ads::Fake::Status {

FakeAdsStatus::FakeAdsStatus(Engine::Injector& injector)
    : FakeAdsStatus(injector.TryGet<Engine::World>().get()) {}

void FakeAdsStatus::Start() {
    if (started_) return;
    started_ = true;
    startedAt_ = world_ ? world_->time().realtimeSinceStartupAsDouble() : 0.0;
    // Without a world, Tick takes the delay as elapsed, so this call makes the status ready at
    // once.
    Tick();
}

void FakeAdsStatus::Tick() {
    if (!started_ || IsReady) return;
    const double now = world_ ? world_->time().realtimeSinceStartupAsDouble() : startedAt_ + initDelay;
    // Started at 10.0 with a delay of 4, it turns ready on the first tick at about 14.0; 1e-6
    // absorbs rounding.
    if (now - startedAt_ + 1e-6 >= initDelay) IsReady = true;
}

}  // namespace Thornvale::Ads::Fake::Status
