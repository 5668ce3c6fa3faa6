#pragma once
#include <memory>
#include <string_view>

#include "economy/rewards/i_reward_screens.h"
#include "engine/di/fwd.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// The rewarded actions' view of the current scene's screens: open screens are matched by their
// class name, which is also their screen key, and the get-Davizer popup is opened on demand.
class RewardScreens final : public Bowfolk::Davizer::IRewardScreens {
public:
    using Controllers = Thornvale::Core::IProvider<Thornvale::UI::UIController>;

    explicit RewardScreens(std::shared_ptr<Controllers> controllers);
    explicit RewardScreens(Engine::Injector& injector);

    bool HasController() const override;
    bool IsScreenOpen(std::string_view screenKey) const override;
    void UpdateNodes() override;
    // Fails with the controller's error when the popup cannot be made.
    Engine::Task<Bowfolk::Davizer::GetDavizerAnswer> ShowGetDavizerPopup() override;

private:
    static Engine::Task<Bowfolk::Davizer::GetDavizerAnswer> ShowPopup(
        std::shared_ptr<Controllers> controllers);

    std::shared_ptr<Controllers> controllers_;
};

}  // namespace Bowfolk
