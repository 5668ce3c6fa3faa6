#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/units/dynamic_construction.h"
#include "battle/units/i_barrage_shooter.h"
#include "battle/units/i_hero_construction.h"
#include "collection/heroes/i_hero_template.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/routines/routine.h"
#include "engine/scene/component_registry.h"
#include "persistence/contracts/hero_archetype.h"

namespace Engine {
class DiContainer;
class ParticleSystem;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class HeroesSave;
class HeroInfo;
}  // namespace Thornvale::Bowfolk::Save
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}
namespace Bowfolk::Settings {
class HeroesSettings;
}
namespace Thornvale::Coreward::UI::Health {
class HealthBar;
}
namespace Bowfolk {
class SoundData;
}

namespace Bowfolk {

class Level;
class PlayerController;
class Projectile;
class ProjectilePool;

// One of the player's heroes standing on a construction point before the castle: it throws one
// heavy, exploding load in every player volley, grows with its saved level and the gods' boosts,
// and is shielded from most damage for a few levels after it joined (or for good while it is only
// on loan), while the levels since then make it draw more enemy arrows and widen its blasts.
class Hero final : public DynamicConstruction,
                   public IBarrageShooter,
                   public IHeroConstruction,
                   public IHeroTemplate {
    BOWFOLK_COMPONENT(Hero)

public:
    Hero();
    ~Hero() override;

    // The pool, the container that makes loads and health bars, the level (its id), the player's
    // side (the hero hears when every archer has fallen), the heroes' save and the heroes' list
    // that resolves the template's hero name.
    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): any may be null. `levelId` stands in for the level's id.
    void UseSources(std::shared_ptr<ProjectilePool> pool, Engine::DiContainer* instantiator,
                    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave, int levelId,
                    PlayerController* player = nullptr);
    void SetHeroArchetype(Settings::HeroArchetype archetype) { heroArchetype_ = std::move(archetype); }

    // --- DynamicConstruction
    void Init() override;
    void SetupForTurn(bool isOurTurn) override;
    // Puff, model hidden, bar hidden; the object goes one second later.
    void Remove() override;
    // Full health x healthPowerMultiplier.
    float GetPower() const override;
    // The hero's own rule: shielded while young (see the class note), never below 0 health.
    void Damage(const DamageInfo& info) override;

    // --- IBarrageShooter
    int32_t ShootOrder() const override { return kShootOrder; }
    Engine::Vector2 DelayRange() const override { return delayRange_; }
    int32_t FreezeMoves() const override { return Unit::FreezeMoves(); }
    void SetFreezeMoves(int32_t moves) override { Unit::SetFreezeMoves(moves); }
    Engine::Transform& Transform() const override { return transform(); }
    // A fresh load held at the pivot (the previous one handed back); null without a pivot.
    Projectile* PrepareProjectile() override;
    // A new load at the pivot, its blast widened and strengthened by level, boosts and age.
    Projectile* Shoot() override;
    // The sound flag is not read: the loading sound plays on every call.
    void SetAim(float angle, float power, bool sound) override;

    // --- IHeroConstruction
    const Settings::HeroArchetype& heroArchetype() const override { return heroArchetype_; }
    // One saved level more; healed to the new full health with the boosts on top.
    void Upgrade() override;

    // Health from the saved level and HpBoostPercent; keeps the share of health left when asked.
    void RefreshGodPerks(bool preserveHealthRatio) override;
    void PlayPoofParticle() override;
    // Switches the build puff off (before the hero is shown without one).
    void PoofOff() override;
    // Makes the health bar under `parent` once (the battle screen gives its own transform), sets
    // it up to follow this hero, and lets every hit about to land pop it up and shrink it and the
    // hero's death send it away.
    void SetupHealthBar(Engine::Transform* parent);
    void ShowHealthBar();
    void HideHealthBar();
    // What the next shot's blast would carry (no guard against a non-positive factor).
    float GetLastDamage() const;
    float GetLastRadius() const;

    // The age factor: 0 while young, rising to 1 over maxDifficultieLevel levels.
    float DifficultyFactor() const;
    // The cap on enemy arrows at `t`: the nearest integer, ties to even.
    static int32_t ScaledMaxProjectiles(int32_t baseCount, int32_t countAtFull, float t);

    static constexpr int32_t kShootOrder = -5;
    static constexpr int32_t kArrowsWhenAlone = 1000;
    // The young hero's cap, as a share of its full health, set up for each turn.
    static constexpr float kTurnDamageCapShare = 0.2f;
    static constexpr int32_t kTurnCapLevels = 4;

    float health() const { return health_; }
    float maxDamage() const { return maxDamage_; }
    float radiusEffect() const { return radiusEffect_; }
    int32_t levelDif() const { return levelDif_; }
    bool aiming() const { return aim_; }
    const Engine::Vector3& aimAngle() const { return aimAngle_; }
    Projectile* aimingProjectile() const;
    Thornvale::Coreward::UI::Health::HealthBar* currentHealthBar() const;
    Engine::Transform* bucketPivot() const { return bucketPivot_.Get(); }
    Engine::Transform* spineBone() const { return spineBone_.Get(); }
    // The saved level L (1 without a record).
    int32_t HeroLevel() const;
    bool IsBought() const;

    Engine::Event<> OnUpgraded;
    Engine::Event<> OnStartAim;
    Engine::Event<float> OnUpdateAim;
    Engine::Event<> OnShoot;

    // --- template fields
    std::string animationName = "Idle";
    float healthPowerMultiplier = 1.0f;
    float damageMultiplier = 0.3f;
    float ragdollBlendTime = 0.05f;
    float colorDuration = 0.5f;
    Engine::Vector3 dyingForceMultiplayer{1.0f, 1.0f, 1.0f};
    bool showPrepareProjectile = true;
    int32_t maxDifficultieLevel = 10;
    int32_t unbalancedLevelsCount = 5;
    int32_t maxArrowsMaxDifficultie = 30;
    float maxExpRadiusMaxDifficultie = 0.2f;

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroInfo> Record() const;
    void ResolveArchetype();
    float LevelHealth() const;
    float DamageFactor() const;
    float RadiusFactor() const;
    void LogHealth() const;
    // Keeps a held load on the pivot at the template's size.
    void AttachToPivot(Projectile& projectile, const Engine::Vector3& templateScale);
    Projectile* MakeLoad();
    void Play(const std::shared_ptr<::Bowfolk::SoundData>& sound);
    Engine::Routine FollowProjectile();
    Engine::Routine DeathRoutine(DamageInfo hit);
    Engine::Routine DestroyLater();

    Settings::HeroArchetype heroArchetype_;
    std::string heroName_;
    std::shared_ptr<ProjectilePool> pool_;
    Engine::DiContainer* instantiator_ = nullptr;
    std::shared_ptr<Thornvale::Bowfolk::Save::HeroesSave> heroesSave_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroesSettings>> heroesSettings_;
    Engine::Ref<Level> level_;
    std::optional<int> levelId_;
    Engine::Ref<PlayerController> player_;
    Engine::Connection allArchersDead_;

    Engine::Ref<Engine::Transform> bucketPivot_;
    Engine::Ref<Engine::Transform> spineBone_;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect_;
    Engine::Ref<Engine::Transform> model_;
    Engine::Ref<Engine::ParticleSystem> poofVfx_;
    std::string healthBarPrefab_;
    Engine::Vector2 delayRange_{0.0f, 0.2f};
    Engine::Ref<Engine::GameObject> aura_;
    std::string shootSFXName_, loadingSFXName_, aghSFXName_, hitSFXName_, upgradeMusicSFXName_,
        upgradeAghSFXName_;
    std::shared_ptr<::Bowfolk::SoundData> shootSFX_, loadingSFX_, aghSFX_, hitSFX_, upgradeMusicSFX_,
        upgradeAghSFX_;

    float health_ = 0.0f;
    Engine::Ref<Projectile> aimingProjectile_;
    // The local scale of the load's template, kept on the pivot.
    Engine::Vector3 loadScale_{1.0f, 1.0f, 1.0f};
    Engine::Ref<Projectile> loadPrefab_;
    Engine::Vector3 aimAngle_;
    bool aim_ = false;
    Engine::Ref<Thornvale::Coreward::UI::Health::HealthBar> currentHealthBar_;
    Engine::ConnectionSet barHandlers_;
    int32_t levelDif_ = 0;
    float maxDamage_ = 0.0f;
    float radiusEffect_ = 0.0f;
};

}  // namespace Bowfolk
