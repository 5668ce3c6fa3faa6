#pragma once
// Development builds only: a load-time probe for castle content.
#if BOWFOLK_DEVELOPMENT
#include <array>
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/datetime/date_time.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {
class LevelController;
namespace Loader {
class ContentLoader;
}

// Times content loading: when it starts it ends the map's loading mark, then makes the first
// land's two castles at the world origin and logs how long each took and, after both, the
// whole load since the level's loading began. A content id that does not load is one error and
// still counts, so the full time is logged.
class AsyncSpawnLevel final : public Engine::Component {
    BOWFOLK_COMPONENT(AsyncSpawnLevel)

public:
    static constexpr std::array<std::string_view, 2> kContents = {"Knight_Castle_Player_1", "Knight_Castle_Enemy_1"};

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): either may be null.
    void Use(std::shared_ptr<LevelController> levelController, std::shared_ptr<Loader::ContentLoader> contents);

    Engine::DateTime beginInstantiatingCastleTime;
    int counter = 0;

protected:
    void Start() override;

private:
    void OnLoaded();

    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Loader::ContentLoader> contents_;
};

}  // namespace Bowfolk
#endif
