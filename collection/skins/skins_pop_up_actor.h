#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/routines/task.h"

namespace Engine {
class DiContainer;
}  // namespace Engine
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Bowfolk {
class LevelService;
}

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;
class SkinsSettings;

// Offers one skin in the new-skin popup when the player is back on the main menu: a freshly
// unlocked skin once, otherwise every few visits the next unbought one in turn. At most one popup
// of its own is open at a time.
class SkinsPopUpActor final : public std::enable_shared_from_this<SkinsPopUpActor> {
public:
    // `interval`: every how many quiet menu visits the rotation may show a skin (below 2: every
    // visit). Any service may be null; then no popup is ever due.
    SkinsPopUpActor(std::shared_ptr<ISkinsService> skins,
                    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features,
                    std::shared_ptr<const LevelService> levels,
                    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers,
                    int32_t interval = 3);

    // False at once when nothing is due; otherwise opens the popup, completes once the player has
    // closed it and gives true. A failure to open it ends the task with that error.
    Engine::Task<bool> TryShowPopUpAsync();
    // The same choice, but only starts the popup; true when it started.
    bool TryShowPopUp();

    bool isShowing() const { return isShowing_; }
    int32_t nextUnlockedPopUpCalls() const { return nextUnlockedPopUpCalls_; }
    // The skins settings' interval while they are loaded, else the one given.
    int32_t nextUnlockedPopUpInterval() const;
    void SetNextUnlockedPopUpInterval(int32_t interval) { interval_ = interval; }
    // The interval follows the loaded skins settings from now on.
    void UseSettings(std::shared_ptr<Thornvale::Settings::ISettingsInstance<SkinsSettings>> settings) {
        settings_ = std::move(settings);
    }

private:
    // The skin the popup should present now, or null; may advance the rotation.
    Skins::ISkin* ChooseSkin();
    bool MayShowRotation();
    static Engine::Task<bool> Show(std::shared_ptr<SkinsPopUpActor> self, std::shared_ptr<Skins::ISkin> skin);

    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<const LevelService> levels_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<SkinsSettings>> settings_;
    int32_t interval_ = 3;
    bool isShowing_ = false;
    int32_t nextUnlockedPopUpCalls_ = 0;
};

// One shared actor for the game, its interval taken from the skins settings.
void BindSkinsPopUpActor(Engine::DiContainer& container);

}  // namespace Bowfolk
