#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/contracts/i_skins_service.h"
#include "collection/contracts/i_skins_shop.h"
#include "collection/skins/skins_save_data.h"
#include "engine/core/connection.h"
#include "framework/boot/i_late_initializable.h"
#include "persistence/saves/saveable_component.h"

namespace Engine {
class SignalBus;
class World;
}  // namespace Engine
namespace PlayerStats {
class IPlayerStatsService;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Thornvale::Wallet {
class CurrencyFactory;
}

namespace Bowfolk {
class LevelService;
}

namespace Bowfolk {

class SkinsSettings;

// The player's skin collection: one skin per setup of the catalogue with the player's state for it,
// built at the end of start-up from the saved record; unlocks skins as the level and the kill count
// grow, keeps the equipped skin of each kind and the one picked on the skins screen, answers the
// new-skin popup, equips what the skins shop sells, and saves all of it as "Skins".
class SkinsService final : public Thornvale::Saves::SaveableComponent<Skins::SkinsSaveData>,
                           public Thornvale::Core::ILateInitializable,
                           public ISkinsService {
public:
    // What the service works with; outside a container any may be null (no level means level 0,
    // no statistics mean no kills, no bus means no signals, no world means nothing is loaded).
    struct Services {
        std::shared_ptr<SkinsSettings> settings;
        std::shared_ptr<LevelService> levels;
        std::shared_ptr<ISkinsShop> shop;
        std::shared_ptr<PlayerStats::IPlayerStatsService> stats;
        std::shared_ptr<Engine::SignalBus> signalBus;
        Engine::World* world = nullptr;
        std::shared_ptr<const Thornvale::Wallet::CurrencyFactory> currencies;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services);

    // Builds the collection, runs the first unlock pass and starts following the level, the kill
    // count and the shop.
    void LateInitialize() override;

    Engine::Event<>& UpdatedEvent() override { return updated_; }
    Engine::Event<>& ActiveArmamentSkinChangedEvent() override { return armamentChanged_; }
    Engine::Event<>& ActiveProjectileTrailSkinChangedEvent() override { return trailChanged_; }
    Engine::Event<>& ActiveColorSkinChangedEvent() override { return colorChanged_; }
    Engine::Event<>& SelectedSkinChangedEvent() override { return selectedChanged_; }

    Skins::ISkin* SelectedSkin() const override { return selected_; }
    Skins::ColorSkin* ActiveColorSkin() const override { return activeColor_; }
    const std::vector<std::shared_ptr<Skins::ColorSkin>>& ColorSkins() const override { return colors_; }
    Skins::ArmamentSkin* ActiveArmamentSkin() const override { return activeArmament_; }
    const std::vector<std::shared_ptr<Skins::ArmamentSkin>>& ArmamentSkins() const override {
        return armaments_;
    }
    Skins::ProjectileTrailSkin* ActiveProjectileTrailSkin() const override { return activeTrail_; }
    const std::vector<std::shared_ptr<Skins::ProjectileTrailSkin>>& ProjectileTrailSkins() const override {
        return trails_;
    }

    bool IsSkinActive(const Skins::ISkin* skin) const override;
    void ActivateSkin(Skins::ISkin* skin) override;
    void SelectSkin(Skins::ISkin* skin) override;
    bool TryGetNewUnlockedSkinForPopup(Skins::ISkin*& skin) const override;
    bool TryGetNextUnlockedNotBoughtSkin(Skins::ISkin*& skin) override;
    void MarkNewSkinPopupShown(Skins::ISkin* skin) override;
    Engine::Event<Skins::ISkin*, Skins::SkinBuySource>& SkinBoughtEvent() override { return bought_; }

    std::shared_ptr<Skins::SkinsSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<Skins::SkinsSaveData> save, Engine::DateTime lastSaveTime) override;

    // Every skin, colours first, then armaments, then trails.
    std::vector<Skins::ISkin*> AllSkins() const;
    int32_t nextUnlockedNotBoughtSkinIndex() const { return nextIndex_; }

private:
    template <typename TSkin, typename TSetup>
    void BuildKind(const std::vector<std::shared_ptr<TSetup>>& setups,
                   const std::optional<std::string>& savedActive, std::vector<std::shared_ptr<TSkin>>& skins,
                   TSkin*& active);
    // Tests one locked skin against its target; true when it has just been unlocked.
    void UnlockTest(Skins::ISkin& skin);
    void UnlockPass();
    void RecordChange();
    // Whether the record handed to the last save holds the collection's values now.
    bool WrittenIsCurrent() const;
    void OnBought(Skins::ISkin* skin, Skins::SkinBuySource source);
    SkinsSettings* Settings() const;

    Services services_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<SkinsSettings>> settingsInstance_;
    std::vector<std::shared_ptr<Skins::ColorSkin>> colors_;
    std::vector<std::shared_ptr<Skins::ArmamentSkin>> armaments_;
    std::vector<std::shared_ptr<Skins::ProjectileTrailSkin>> trails_;
    Skins::ColorSkin* activeColor_ = nullptr;
    Skins::ArmamentSkin* activeArmament_ = nullptr;
    Skins::ProjectileTrailSkin* activeTrail_ = nullptr;
    Skins::ISkin* selected_ = nullptr;
    std::shared_ptr<Skins::SkinsSaveData> loadedData_;
    // The record handed to the last save, shared with its document and never changed after.
    std::shared_ptr<Skins::SkinsSaveData> written_;
    int32_t nextIndex_ = 0;
    bool built_ = false;

    Engine::Event<> updated_, armamentChanged_, trailChanged_, colorChanged_, selectedChanged_;
    Engine::Event<Skins::ISkin*, Skins::SkinBuySource> bought_;
    Engine::ConnectionSet connections_;
};

}  // namespace Bowfolk
