#pragma once
#include <memory>

#include "collection/heroes/i_hero_balloon_screens.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// The hero balloon's screens through the scene's screen controller; screens of higher layers are
// recognised by their class name.
class UIControllerBalloonScreens final : public IHeroBalloonScreens {
public:
    static constexpr const char* kRestartScreen = "UIRestartScreen";

    explicit UIControllerBalloonScreens(
        std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers)
        : controllers_(std::move(controllers)) {}

    bool IsBattleScreenOpen() const override;
    bool IsRestartScreenOpen() const override;
    bool CheckInternetConnection() override;
    void ShowNetworkProblemPopup() override;
    void ShowSpotlight(Engine::Transform& balloon, std::function<void()> onTap) override;

private:
    Thornvale::UI::UIController* Controller() const;

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
};

}  // namespace Bowfolk
