#pragma once
#include <memory>
#include <string>

#include "engine/di/fwd.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace Bowfolk {

class Level;
class LevelController;

// The battle as the lose and restart screens reach it: the level's id (the interstitial rules go
// by it) and the two ways back into a battle. The game's screens use BattleResultLevel; a test
// binds a level of its own under this interface.
class IResultLevel {
public:
    virtual ~IResultLevel() = default;
    virtual int LevelId() const = 0;
    // Rebuilds the battle scene for the same level, without the level's restart bookkeeping.
    virtual void NewLevelScene() = 0;
    // The level's own restart ("restart" or "exit_menu"): its bookkeeping, then the rebuild.
    virtual void LevelRestarted(const std::string& method) = 0;
};

// The open battle scene's Level and the level controller, read afresh at every call: a rebuilt
// scene brings a new Level.
class BattleResultLevel final : public IResultLevel {
public:
    explicit BattleResultLevel(Engine::Injector& injector);

    int LevelId() const override;
    void NewLevelScene() override;
    void LevelRestarted(const std::string& method) override;

    // The interface bound in the container, else this over the container's level and controller.
    static std::shared_ptr<IResultLevel> From(Engine::Injector& injector);

private:
    Level* CurrentLevel() const;

    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;
    std::shared_ptr<LevelController> levelController_;
};

}  // namespace Bowfolk
