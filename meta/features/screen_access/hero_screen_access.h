#pragma once
#include <memory>

#include "meta/features/screen_access/screen_access.h"

namespace Engine {
class SignalBus;
}
namespace Bowfolk {
class IHeroManager;
}

namespace Thornvale::Bowfolk::UI {

// The heroes screen: open from FeaturesConfig.HeroesUnlockAtLevel, or earlier once the player
// owns HeroCountToUnlock heroes; every recruit is a reason to ask again.
class HeroScreenAccess final : public ScreenAccess {
    BOWFOLK_COMPONENT(HeroScreenAccess)

public:
    int32_t LevelToUnlock() const override;
    bool IsUnlocked() const override;

    void Inject(Engine::Injector& injector) override;

    // A hero joined the player.
    void RecruitedNewHero() { UpdateAccess(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Core::IProvider<::Bowfolk::IHeroManager>> heroManagers_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    Engine::Connection recruited_;
};

}  // namespace Thornvale::Bowfolk::UI
