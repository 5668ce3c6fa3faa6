#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class ILevelStarter;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Bowfolk::Meta::FeaturesUnlock {
class IFeaturesUnlockStatus;
}

namespace Thornvale::Bowfolk::UI {

// Says whether the screen behind a main-menu button is open to the player yet, and from which
// level; it never caches the answer, it only announces when the answer may have changed.
class ScreenAccess : public Engine::Component {
public:
    // The 0-based level id from which the screen is open.
    virtual int32_t LevelToUnlock() const = 0;
    virtual bool IsUnlocked() const;

    // Raised when the features' unlock status changed: ask IsUnlocked again.
    Engine::Event<>& OnUpdateAccess() { return onUpdateAccess_; }
    void UpdateAccess() { onUpdateAccess_.Invoke(); }

    void Inject(Engine::Injector& injector) override;

protected:
    ScreenAccess() = default;

    void OnEnable() override;
    void OnDisable() override;

    // The current level id (0 with no level up).
    int32_t CurrentLevelId() const;
    // The features configuration, its defaults when none is bound.
    const FeaturesConfig& Config() const;

private:
    std::shared_ptr<FeaturesConfig> featuresConfig_;
    std::shared_ptr<Core::IProvider<Thornvale::UI::ILevelStarter>> levels_;
    std::shared_ptr<Meta::FeaturesUnlock::IFeaturesUnlockStatus> featuresUnlockStatus_;
    Engine::Event<> onUpdateAccess_;
    Engine::Connection statusUpdated_;
};

// The battle view (the menu itself): always open.
class BattleScreenAccess final : public ScreenAccess {
    BOWFOLK_COMPONENT(BattleScreenAccess)

public:
    int32_t LevelToUnlock() const override { return 0; }
};

// The shop, from FeaturesConfig.ShopUnlockAtLevel.
class ShopScreenAccess final : public ScreenAccess {
    BOWFOLK_COMPONENT(ShopScreenAccess)

public:
    int32_t LevelToUnlock() const override;
};

// The gods screen, from FeaturesConfig.GodsUnlockAtLevel.
class GodsScreenAccess final : public ScreenAccess {
    BOWFOLK_COMPONENT(GodsScreenAccess)

public:
    int32_t LevelToUnlock() const override;
};

// The skins screen, from FeaturesConfig.SkinsUnlockAtLevel.
class SkinsScreenAccess final : public ScreenAccess {
    BOWFOLK_COMPONENT(SkinsScreenAccess)

public:
    int32_t LevelToUnlock() const override;
};

}  // namespace Thornvale::Bowfolk::UI
