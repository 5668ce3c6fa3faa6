/*
 * Gives the consent flow its view of the device, clock and network as thin calls on what
 * ConsentEnvironment holds; the time methods need a non-null world, and LocalDate needs a clock.
 */
#include "services/consent_social_profile/consent/consent_environment.h"

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/datetime/date_time.h"
#include "engine/routines/tasks.h"
#include "engine/routines/worker_pool.h"
#include "platform/device/i_reachability.h"

namespace UCM {

bool ConsentEnvironment::InternetReachable() const {
    return !reachability || reachability->IsReachable();
}

Engine::Task<void> ConsentEnvironment::NextFrame() const {
    return Engine::Tasks::NextFrame(*world, token);
}

float ConsentEnvironment::UnscaledDeltaTime() const {
    return world->time().unscaledDeltaTime();
}

double ConsentEnvironment::RealtimeSinceStartup() const {
    return world->time().realtimeSinceStartupAsDouble();
}

std::string ConsentEnvironment::LocalDate() const {
    const Engine::DateTime today = Engine::DateTime::Today(*clock);
    // Zero padding keeps the length fixed: month 3 and day 5 end the text as "-03-05".
    return fmt::format("{:04}-{:02}-{:02}", today.Year(), today.Month(), today.Day());
}

// The returned function keeps a reference to the world, so it must not outlive it.
ConsentHttpGet WorkerHttpGet(Engine::World& world) {
    return [&world](std::string url, double timeoutSeconds) {
        return world.GetOrCreateSystem<Engine::WorkerPool>().Run(
            [url = std::move(url), timeoutSeconds] { return Platform::HttpGet(url, timeoutSeconds, kMaxBodyBytes); });
    };
}

}  // namespace UCM
