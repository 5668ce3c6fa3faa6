/*
 * Measures how long the contents named in kContents take to arrive and be instantiated. Start
 * stamps the beginning and requests each key; each request, whether it succeeds or not, ends in
 * OnLoaded, which counts it and logs the elapsed time. When the count reaches the number of keys,
 * the time since the level's own loading mark is logged too. Both collaborators may be null, and
 * the probe then does less but still counts.
 */
#include "services/consent_social_profile/debug/async_spawn_level.h"

#if BOWFOLK_DEVELOPMENT
#include <string>

#include "battle/level/level_controller.h"
#include "engine/core/world.h"
#include "engine/datetime/time_span.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/template_instantiator.h"
#include "framework/ui/content_loader.h"

namespace Bowfolk {

void AsyncSpawnLevel::Inject(Engine::Injector& injector) {
    // TryGet is used so that a scene without these services still starts; Start and OnLoaded test
    // for null.
    Use(injector.TryGet<LevelController>(), injector.TryGet<Loader::ContentLoader>());
}

void AsyncSpawnLevel::Use(std::shared_ptr<LevelController> levelController,
                          std::shared_ptr<Loader::ContentLoader> contents) {
    levelController_ = std::move(levelController);
    contents_ = std::move(contents);
}

void AsyncSpawnLevel::Start() {
    const Engine::DateTime now = Engine::DateTime::Now(world().clock());
    if (levelController_) levelController_->loadingStuff().EndMapLoading(now);
    // Must be set before the first request, because a callback may run inside Get and OnLoaded
    // subtracts this stamp.
    beginInstantiatingCastleTime = now;
    for (std::string_view key : kContents) {
        if (!contents_) {
            Engine::Log::Error("[AsyncSpawnLevel] No content loader; '{}' is not made", key);
            OnLoaded();
            continue;
        }
        // The loader calls back on the main thread, at once for content it holds already.
        contents_->Get<const Engine::ObjectTemplate>(
            std::string(key), [this](const Engine::ObjectTemplate* objectTemplate) {
                // A content id that does not load was reported by the store, once per load.
                if (objectTemplate)
                    world().GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(
                        *objectTemplate, nullptr, Engine::Vector3::zero(), Engine::Quaternion::identity());
                // Outside the null test on purpose: a failed load has to count, or the counter
                // would stop short of the total and the full time would not be logged.
                OnLoaded();
            });
    }
}

void AsyncSpawnLevel::OnLoaded() {
    ++counter;
    const Engine::DateTime now = Engine::DateTime::Now(world().clock());
    // Measured from the one shared start, not from the previous content, so the second figure
    // includes the first.
    Engine::Log::Info("Loading: Instantiate time: {:.0f}", (now - beginInstantiatingCastleTime).TotalMilliseconds());
    if (counter == static_cast<int>(kContents.size()) && levelController_)
        Engine::Log::Info("Loading: Full time: {:.0f}",
                          (now - levelController_->loadingStuff().BeginLoadingTime).TotalMilliseconds());
}

}  // namespace Bowfolk
#endif
