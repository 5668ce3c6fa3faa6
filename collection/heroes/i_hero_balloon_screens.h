#pragma once
#include <functional>

namespace Engine {
class Transform;
}

namespace Bowfolk {

// What a hero balloon needs of the scene's screens; the game's screen controller serves it.
class IHeroBalloonScreens {
public:
    virtual ~IHeroBalloonScreens() = default;
    virtual bool IsBattleScreenOpen() const = 0;
    virtual bool IsRestartScreenOpen() const = 0;
    // Whether the internet is reachable; when not, the no-internet popup shows.
    virtual bool CheckInternetConnection() = 0;
    virtual void ShowNetworkProblemPopup() = 0;
    // Opens the spotlight over the balloon; `onTap` runs on the player's first tap.
    virtual void ShowSpotlight(Engine::Transform& balloon, std::function<void()> onTap) = 0;
};

}  // namespace Bowfolk
