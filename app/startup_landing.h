#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/di/fwd.h"

namespace Bowfolk {
class LevelService;
}

namespace Bowfolk {

// Where start-up leaves the player: the first place of the run that waits for them. That is the
// battle of the current level (a first level, or a fast restart, starts at once), the menu of a
// returning player's level, the islands map when the player has just reached a new land, or the
// update prompt of the loading screen, which holds start-up until the player answers. A headless
// run without frames or a script ends there and says which it was.
class StartupLanding {
public:
    explicit StartupLanding(Engine::World& world) : world_(&world) {}
    StartupLanding(const StartupLanding&) = delete;
    StartupLanding& operator=(const StartupLanding&) = delete;

    // Watches the container's bus from when the container starts. Call it before the
    // container's installers run.
    void Watch(Engine::DiContainer& container);
    // Watches the bus now.
    void Attach(Engine::DiContainer& container);

    bool landed() const { return landedFrame_.has_value(); }
    // "the battle of level 1", "the menu of level 13", "the islands map of land 2" or "the update
    // prompt"; empty before the landing.
    const std::string& where() const { return where_; }
    int64_t frame() const { return landedFrame_.value_or(-1); }

private:
    void Land(std::string where);

    Engine::World* world_;
    std::shared_ptr<LevelService> levels_;
    Engine::Connection fired_;
    // A level that readies without having started waits on the menu's Play button.
    bool levelStarted_ = false;
    std::string where_;
    std::optional<int64_t> landedFrame_;
};

}  // namespace Bowfolk
