#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/armies/i_summoners_army.h"
#include "battle/units/warrior.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {
class DiContainer;
class Material;
class ParticleSystem;
}  // namespace Engine
namespace Thornvale::Bowfolk::Save {
class EconomySave;
}
namespace Bowfolk {
class SoundData;
}

namespace Thornvale::Bowfolk::Unit {

// An enemy warrior that, after every march step it completes, calls more warriors into its own
// battle group; the army's step waits for the summon. A frozen summoner cannot hold its spell
// and dies at once.
class WarriorSummoner final : public ::Bowfolk::Warrior {
    BOWFOLK_COMPONENT(WarriorSummoner)

public:
    // The damage that ends a frozen summoner.
    static constexpr float kFreezeDamage = 10000.0f;
    // Seconds between the new warriors' appearance and the summoner's pause.
    static constexpr float kAfterSpawnWait = 1.0f;
    // The team and kind every summoned warrior gets.
    static constexpr int32_t kSummonedTeam = 1;

    void Inject(Engine::Injector& injector) override;
    // Outside a container; any may be null (no army: the summon calls nobody and counts pack 0).
    void Use(std::shared_ptr<::Bowfolk::ISummonersArmy> army,
             std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave,
             Engine::DiContainer* instantiator = nullptr);

    // The unit's own freeze, then 10000 damage through its own Damage.
    void SetFreeze(const std::shared_ptr<Engine::Material>& freezeMaterial,
                   const std::string& unfreezeParticle) override;
    // The summon: its animation, SpawnUnit to its end, then the pause; nothing from a dead summoner.
    Engine::Routine ActionAfterMove() override;
    void SetSpawnAnimation();
    // The effect, the wait, the sound, summonCount new warriors on the group's next slots, the wait.
    Engine::Routine SpawnUnit();

    // Its own group as looked up at start; it keeps it even after the group has merged away.
    ::Bowfolk::Armies::BattleGroup* battleGroup() const { return battleGroup_.get(); }
    const std::string& warriorPrefab() const { return warriorPrefab_; }
    int32_t summonCount() const { return summonCount_; }
    float waitAnimationTime() const { return waitAnimationTime_; }
    float waitSummonTime() const { return waitSummonTime_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    ::Bowfolk::Warrior* CreateWarrior();

    std::shared_ptr<::Bowfolk::ISummonersArmy> armyService_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    Engine::DiContainer* instantiator_ = nullptr;
    std::shared_ptr<::Bowfolk::Armies::BattleGroup> battleGroup_;

    std::string warriorPrefab_;
    int32_t summonCount_ = 3;
    float waitAnimationTime_ = 2.0f;
    float waitSummonTime_ = 1.0f;
    std::string summonSFXName_;
    std::shared_ptr<::Bowfolk::SoundData> summonSFX_;
    Engine::Ref<Engine::ParticleSystem> summonVFX_;
};

}  // namespace Thornvale::Bowfolk::Unit
