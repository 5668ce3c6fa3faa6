#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/damage_info.h"
#include "battle/units/i_barrage_targetable.h"
#include "battle/units/i_damagable.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Animator;
class Prefs;
class SignalBus;
}  // namespace Engine
namespace Bowfolk {
class SoundData;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
class GameStagesSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {

class ChestReward;
class PlayerAbility;

// The booster chest the enemy side may stand on the battlefield: the player's volleys aim at it
// like at an enemy unit, and when its health is gone it opens once, reports the collection and
// gives the player one charge of its ability. With the battle screen up the charge arrives with
// the ability's reward picture flying to that ability's button; without it, at once.
class Chest final : public Engine::Component, public IDamagable, public IBarrageTargetable {
    BOWFOLK_COMPONENT(Chest)

public:
    static constexpr int32_t kTeam = 1;
    static constexpr int32_t kPriority = 2;
    static constexpr int32_t kDeathDoorProjectiles = 1000;
    // The button's bounce when the picture lands on it.
    static constexpr float kPunch = 0.4f;
    static constexpr float kPunchTime = 0.3f;
    static constexpr int kPunchVibrato = 1;
    static constexpr float kPunchElasticity = 2.0f;
    static constexpr const char* kOpenTrigger = "Open";

    Chest();
    ~Chest() override;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the screens, the saves, the bus and the preferences; any may be null.
    void Use(Thornvale::UI::UIController* ui, std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
             std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages,
             std::shared_ptr<Engine::SignalBus> signalBus, std::shared_ptr<Engine::Prefs> prefs);

    // Outside the screens' controller (tests): the object standing for the open battle screen,
    // with the ability panel under it; null for none.
    void UseBattleScreen(Engine::GameObject* screen) { battleScreen_ = screen; }

    // The ability it grants; the enemy side sets it when it stands the chest on the field.
    void Setup(std::shared_ptr<PlayerAbility> ability);
    const std::shared_ptr<PlayerAbility>& Ability() const { return ability_; }

    // --- IDamagable (Health serves both interfaces)
    Engine::Event<const DamageReserved&>& OnDamageReserved() override { return onDamageReserved_; }
    float Health() const override { return currentHealth_; }
    // Hits of the enemy's team and hits after the opening are ignored; the hit that takes the
    // health to 0 or below opens the chest.
    void Damage(const DamageInfo& info) override;

    // --- IBarrageTargetable
    float Height() const override { return height_; }
    float HitChance() const override { return 1.0f; }
    int32_t Team() const override { return kTeam; }
    int32_t Priority() const override { return kPriority; }
    int32_t MaxProjectiles() const override { return maxProjectiles_; }
    int32_t DeathDoorProjectilesCount() const override { return kDeathDoorProjectiles; }
    // Empty: volleys aim by Height.
    Engine::Bounds TargetableBounds() const override { return Engine::Bounds(); }

    // Opens the chest: reports it, sounds, animates, flies or pays the reward, and removes the
    // chest object (the flight goes on without it).
    void DestroyChest();
    // One more charge of the ability in the economy save, then the preferences written.
    void AddAbility();

    bool destroyed() const { return destroyed_; }
    int32_t health() const { return health_; }
    Engine::Animator* animator() const { return animator_.Get(); }
    const std::shared_ptr<::Bowfolk::SoundData>& chestOpenSFX() const { return chestOpenSFX_; }
    // The reward picture's flight to its button; inactive when none is under way.
    const Engine::Tween& flight() const { return flight_; }

    Engine::Event<> OnDestroyChest;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    // Flies the picture to the ability's button on the battle screen; false (nothing started)
    // without the screen, the panel's button or the picture.
    bool FlyReward(const std::shared_ptr<ChestReward>& reward);
    Engine::Vector3 ScreenPointOfChest() const;
    // The open battle screen's object; null when the battle screen is not showing.
    Engine::GameObject* BattleScreen() const;

    Engine::Ref<Thornvale::UI::UIController> ui_;
    Engine::Ref<Engine::GameObject> battleScreen_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages_;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<Engine::Prefs> prefs_;
    Engine::Event<const DamageReserved&> onDamageReserved_;
    float height_ = 3.0f;
    int32_t health_ = 30;
    Engine::Ref<Engine::Animator> animator_;
    int32_t maxProjectiles_ = 100;
    std::string chestOpenSFXName_;
    std::shared_ptr<::Bowfolk::SoundData> chestOpenSFX_;
    float currentHealth_ = 30.0f;
    std::shared_ptr<PlayerAbility> ability_;
    bool destroyed_ = false;
    Engine::Tween flight_;
};

}  // namespace Bowfolk
