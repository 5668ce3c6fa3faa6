/*
 * Lets a warrior call new warriors into its own group after a march step. Services arrive through
 * Inject or Use, Start looks up the group, and ActionAfterMove awaits SpawnUnit, which builds the
 * newcomers through CreateWarrior. The army service has to be set before Start, since the lookup
 * is not repeated. Without a group the effects and waits still run, but nobody is created.
 */
#include "battle/armies/warrior_summoner.h"

#include "battle/armies/battle_group.h"
#include "battle/units/settings_assets.h"
#include "battle/units/unit_death_tracker.h"
#include "engine/animation/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/routine_waits.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/game_save_components.h"

namespace Thornvale::Bowfolk::Unit {

void WarriorSummoner::Visit(Engine::FieldVisitor& v) {
    Warrior::Visit(v);
    v.Field("warriorPrefab", warriorPrefab_);
    v.Field("summonCount", summonCount_);
    v.Field("waitAnimationTime", waitAnimationTime_);
    v.Field("waitSummonTime", waitSummonTime_);
    v.Field("summonSFX", summonSFXName_);
    v.Field("summonVFX", summonVFX_);
    // The field holds just the sound's name, so the sound is loaded after that name has been read,
    // and not when the fields are being written.
    if (v.IsReading()) summonSFX_ = ::Bowfolk::LoadSettingsSound(world(), summonSFXName_);
}

void WarriorSummoner::Inject(Engine::Injector& injector) {
    Warrior::Inject(injector);
    armyService_ = injector.TryGet<::Bowfolk::ISummonersArmy>();
    economySave_ = injector.TryGet<Thornvale::Bowfolk::Save::EconomySave>();
    // A plain pointer that owns nothing: the container has to outlive the last summon.
    instantiator_ = &injector.container();
}

void WarriorSummoner::Use(std::shared_ptr<::Bowfolk::ISummonersArmy> army,
                          std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave,
                          Engine::DiContainer* instantiator) {
    armyService_ = std::move(army);
    economySave_ = std::move(economySave);
    instantiator_ = instantiator;
}

void WarriorSummoner::Start() {
    // Once only: a group merged away later still gets the summoned warriors.
    battleGroup_ = armyService_ ? armyService_->GetBattleGroupFor(this) : nullptr;
    if (!battleGroup_)
        Engine::Log::Error("[WarriorSummoner] '{}' belongs to no enemy group; its summons call nobody",
                           gameObject().name());
}

void WarriorSummoner::SetFreeze(const std::shared_ptr<Engine::Material>& freezeMaterial,
                                const std::string& unfreezeParticle) {
    Warrior::SetFreeze(freezeMaterial, unfreezeParticle);
    // A summoner cannot hold its spell frozen: the ice kills it.
    ::Bowfolk::DamageInfo hit;
    hit.damage = kFreezeDamage;
    hit.team = 0;
    Damage(hit);
}

void WarriorSummoner::SetSpawnAnimation() {
    SetAnimatorTrigger("Summon");
}

Engine::Routine WarriorSummoner::ActionAfterMove() {
    // A dead summoner still gives up one frame, so awaiting this routine does not finish within
    // the same frame.
    if (IsDead()) {
        co_await Engine::NextFrame{};
        co_return;
    }
    SetSpawnAnimation();
    co_await SpawnUnit();
    // With the default times the whole step lasts 4 seconds: 1 before the warriors appear, 1 after
    // them and 2 here.
    co_await Engine::WaitForSeconds{waitAnimationTime_};
}

Engine::Routine WarriorSummoner::SpawnUnit() {
    if (Engine::ParticleSystem* vfx = summonVFX_.Get()) vfx->Play();
    co_await Engine::WaitForSeconds{waitSummonTime_};
    PlaySound(summonSFX_, transform().position());
    ::Bowfolk::Armies::BattleGroup* group = battleGroup_.get();
    for (int32_t i = 0; group && i < summonCount_; ++i) {
        ::Bowfolk::Warrior* warrior = CreateWarrior();
        if (!warrior) break;  // the same template fails every time; one error is enough
        warrior->Setup(kSummonedTeam, ::Bowfolk::UnitType::Default);
        warrior->ScaleByLevel(0);
        if (auto* tracker = warrior->gameObject().GetComponent<::Bowfolk::UnitDeathTracker>()) {
            // Pack 0 gives a multiplier of 1 and pack 4 gives 5; without an army service it is 1
            // as well.
            tracker->SetMultiplier((armyService_ ? armyService_->PackId() : 0) + 1);
            tracker->SetKillBonus(economySave_ ? economySave_->KillRewardLevel() : 0);
        }
        // The warrior joins after its team, level and rewards are set, so the group and the army
        // service receive it fully prepared.
        group->AddUnit(warrior, true);
        if (armyService_) armyService_->SetupUnit(warrior);
    }
    co_await Engine::WaitForSeconds{kAfterSpawnWait};
}

::Bowfolk::Warrior* WarriorSummoner::CreateWarrior() {
    if (warriorPrefab_.empty()) {
        Engine::Log::Error("[WarriorSummoner] '{}' names no warrior to summon", gameObject().name());
        return nullptr;
    }
    Engine::GameObject* root =
        Engine::InstantiateTemplate(&world(), instantiator_, warriorPrefab_, transform().parent(),
                                    Engine::TemplatePose{transform().position(), transform().rotation()});
    if (!root) return nullptr;  // the instantiator said why
    auto* warrior = root->GetComponent<::Bowfolk::Warrior>();
    if (!warrior) {
        Engine::Log::Error("[WarriorSummoner] '{}': template '{}' carries no warrior; nobody is summoned",
                           gameObject().name(), warriorPrefab_);
        // Switched off first, so the useless object is inactive however soon its removal takes
        // effect. The null warrior is then returned and ends the caller's loop.
        root->SetActive(false);
        Engine::Destroy(root);
    }
    return warrior;
}

}  // namespace Thornvale::Bowfolk::Unit
