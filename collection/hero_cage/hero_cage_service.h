#pragma once
#include <memory>

#include "collection/contracts/i_hero_cage_service.h"
#include "engine/core/event.h"
#include "persistence/game_configs/hero_cage_config.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
}

namespace Thornvale::Bowfolk::HeroCage {

namespace Save {
class HeroCageSave;
}

// The hero cage's progression: which cage is active, when a won level drops a key, when the
// cage stands on the battlefield and when its popup must open by itself, and the claim that
// frees the hero. Nothing is cached: every read looks at the config and the saves anew, so a
// hero bought elsewhere ends its cage at once.
class HeroCageService final : public ::Bowfolk::IHeroCageService {
public:
    using HeroArchetype = ::Bowfolk::Settings::HeroArchetype;

    void Inject(Engine::Injector& injector);
    // Outside a container.
    void Use(std::shared_ptr<const HeroCageConfig> config, std::shared_ptr<Save::HeroCageSave> save,
             std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave,
             std::shared_ptr<Thornvale::Settings::ISettingsInstance<::Bowfolk::Settings::HeroesSettings>>
                 heroesSettings);

    const HeroCageEntry* ActiveCageEntry() const override;
    int ActiveCageIndex() const override;
    const HeroArchetype* ActiveHeroArchetype() const override;
    // The hero a cage holds; null for no entry or an index outside the heroes' list.
    const HeroArchetype* GetArchetype(const HeroCageEntry* entry) const;

    int KeysCollected() const;
    int OpenedLocks() const;
    bool WasIntroduced() const override;
    bool HasPendingKey() const override { return hasPendingKey_; }

    bool ShouldSpawnCage(int levelId) const override;
    bool ShouldDropKey(int levelId) const;
    // The popup opens by itself while the first key of a cage waits unspent, or while enough
    // keys for every lock are held and some lock is still closed.
    bool ShouldForceShowPopup() const;

    void OnLevelWon(int levelId) override;
    void OnLockOpened();
    void UnlockCurrentHero();

    Engine::Event<const HeroArchetype&>& OnHeroUnlocked() { return onHeroUnlocked_; }
    // Keys, locks or the active cage changed.
    Engine::Event<>& StateChanged() { return stateChanged_; }

private:
    std::shared_ptr<const HeroCageConfig> config_;
    std::shared_ptr<Save::HeroCageSave> save_;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<::Bowfolk::Settings::HeroesSettings>>
        heroesSettings_;
    bool hasPendingKey_ = false;
    Engine::Event<const HeroArchetype&> onHeroUnlocked_;
    Engine::Event<> stateChanged_;
};

}  // namespace Thornvale::Bowfolk::HeroCage
