#pragma once
#include <cstdint>
#include <memory>

#include "engine/routines/task.h"

namespace Engine {
class AssetStore;
class DiContainer;
}  // namespace Engine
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
class ISkinsService;

// Offers one skin in the new-skin popup when the player is back on the main menu: a freshly
// unlocked skin once, otherwise every few visits the next unbought one in turn. At most one popup
// of its own is open at a time.
class SkinsPopUpActor final : public std::enable_shared_from_this<SkinsPopUpActor> {
public:
    // Used when the skins settings give no interval of their own.
    static constexpr int32_t kDefaultNextUnlockedPopUpInterval = 3;

    // `interval`: every how many quiet menu visits the rotation may show a skin (below 2: every
    // visit). Any service may be null; then no popup is ever due.
    SkinsPopUpActor(std::shared_ptr<ISkinsService> skins,
                    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features,
                    std::shared_ptr<const LevelService> levels,
                    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers,
                    int32_t interval = kDefaultNextUnlockedPopUpInterval);

    // False at once when nothing is due; otherwise opens the popup, completes once the player has
    // closed it and gives true. A failure to open it ends the task with that error.
    Engine::Task<bool> TryShowPopUpAsync();
    // The same choice, but only starts the popup; true when it started.
    bool TryShowPopUp();

    bool isShowing() const { return isShowing_; }
    int32_t nextUnlockedPopUpCalls() const { return nextUnlockedPopUpCalls_; }
    int32_t nextUnlockedPopUpInterval() const { return interval_; }
    void SetNextUnlockedPopUpInterval(int32_t interval) { interval_ = interval; }

    // "NextUnlockedPopUpInterval" of Settings/SkinsSettings, or the default (with a line saying
    // why) when the asset or the field is missing or not a number.
    static int32_t ReadNextUnlockedPopUpInterval(const Engine::AssetStore& assets);

private:
    // The skin the popup should present now, or null; may advance the rotation.
    ISkin* ChooseSkin();
    bool MayShowRotation();
    static Engine::Task<bool> Show(std::shared_ptr<SkinsPopUpActor> self, std::shared_ptr<ISkin> skin);

    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<const Thornvale::Bowfolk::FeaturesConfig> features_;
    std::shared_ptr<const LevelService> levels_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    int32_t interval_ = kDefaultNextUnlockedPopUpInterval;
    bool isShowing_ = false;
    int32_t nextUnlockedPopUpCalls_ = 0;
};

// One shared actor for the game, its interval read from the skins settings asset.
void BindSkinsPopUpActor(Engine::DiContainer& container);

}  // namespace Bowfolk::Skins
