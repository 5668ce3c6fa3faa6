// What the menu and the battle screen change on the live battle: the upgrades and the difficulty
// counters they drive, the camera's peeks and moves, the shake and the slow motion.
#include "battle/level/level.h"
#include "battle/level/level_presentation_controller.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_army_service.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "battle/sides/power_data.h"
#include "battle/units/unit.h"
#include "battle/units/unit_death_tracker.h"
#include "collection/contracts/i_statues_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/routines/routine_waits.h"
#include "engine/tween/tweens.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

namespace {
constexpr float kCameraMoveTime = 0.5f;
constexpr float kPeekReturnWait = 0.5f;
}  // namespace

// ---- upgrades and the difficulty

void Level::CountLevelUp() {
    if (balanceSave_) balanceSave_->SetPlayerLevelUps(balanceSave_->PlayerLevelUps() + 1);
    LevelUpCheckDifficulty();
}

void Level::LevelUpCheckDifficulty() {
    if (!balanceSave_ || !balance_) return;
    // A remote setting of 0 (or less) would divide by zero: it never arms the rise.
    const int every = balance_->LevelUpsUntilDifficultyUps;
    if (every <= 0) return;
    if (balanceSave_->PlayerLevelUps() % every == 0) balanceSave_->SetWinsUntilDifficultyUps(1);
}

void Level::UpdateDifficulty() {
    if (balanceSave_ && balance_) balanceSave_->SetWinsUntilDifficultyUps(balance_->WinsUntilDifficultyUps);
    // The units are re-powered (boosts, gear) and the player's side sums their power into the
    // battle's power data, which the enemy is balanced against from now on.
    if (PlayerController* player = player_.Get()) player->UpdateUnitsPower();
    if (balanceSave_ && powerData_) balanceSave_->SetCachedPlayerPower(powerData_->PlayerPower);
    FlushPrefs();
}

void Level::UpdateCastle() {
    if (economySave_) economySave_->SetCastleLevel(economySave_->CastleLevel() + 1);
    CountLevelUp();
    Engine::StartCoroutine(*this, UpdateCastleRoutine());
}

Engine::Routine Level::UpdateCastleRoutine() {
    LevelContent* content = PlayerContent();
    if (Castle* castle = content ? content->Castle() : nullptr) castle->ActivateNextModule();
    if (presentation_) presentation_->RefreshVisualState();
    if (statuesManager_) statuesManager_->TrySetupStatue(false, false);
    if (presentation_) presentation_->RefreshVisualState();
    Engine::StartCoroutine(*this, CreateUnits(true, false));
    co_await UpdateCastleCoroutine();
    content = PlayerContent();
    if (Castle* castle = content ? content->Castle() : nullptr) castle->PlayUpgradeParticle();
    // The army re-forms in front of the larger castle.
    if (PlayerController* player = player_.Get())
        if (PlayerArmyService* army = player->ArmyService(); army && army->HasArmy) {
            army->DestroyArmy();
            army->CreateArmy();
        }
    if (presentation_) presentation_->RefreshVisualState();
}

void Level::UpdateGear() {
    if (economySave_) economySave_->SetGearLevel(economySave_->GearLevel() + 1);
    CountLevelUp();
    // The archers standing on the castle take the new gear in place.
    if (PlayerController* player = player_.Get())
        player->SetUnitsGearLevel(economySave_ ? economySave_->GearLevel() : 0);
}

void Level::UpdateArmy() {
    if (economySave_) economySave_->SetArmyLevel(economySave_->ArmyLevel() + 1);
    CountLevelUp();
    // One more archer pops in on the next free slot; the others stay where they stand.
    if (playerBowfolkService_) playerBowfolkService_->AddArcher(skin_);
    if (PlayerController* player = player_.Get()) player->UpdateStats();
}

void Level::UpdateKillReward(int amount) {
    if (economySave_) economySave_->SetKillRewardLevel(economySave_->KillRewardLevel() + amount);
    CountLevelUp();
    const int level = economySave_ ? economySave_->KillRewardLevel() : 0;
    // The enemies already on the field pay the new reward too.
    if (AIController* ai = ai_.Get())
        for (Unit* unit : ai->GetUnits())
            if (UnitDeathTracker* tracker =
                    unit ? unit->gameObject().GetComponent<UnitDeathTracker>() : nullptr)
                tracker->SetKillBonus(level);
}

void Level::RefreshUnitSkin() {
    Engine::StartCoroutine(*this, CreateUnits(true, false));
}

void Level::UpdateStatue(bool showUnitsSpawnVfx) {
    Engine::StartCoroutine(*this, UpdateStatueRoutine(showUnitsSpawnVfx));
}

Engine::Routine Level::UpdateStatueRoutine(bool showUnitsSpawnVfx) {
    co_await Engine::NextFrame{};
    if (statuesManager_) {
        statuesManager_->RequestStatueChange();
        statuesManager_->TrySetupStatue(true, showUnitsSpawnVfx);
    }
    if (presentation_) presentation_->RefreshVisualState();
}

bool Level::CastleIsMaxed() const {
    LevelContent* content = PlayerContent();
    const Castle* castle = content ? content->Castle() : nullptr;
    return castle && CastleSteps() >= castle->TotalModuleCount();
}

bool Level::ArmyIsMaxed() const {
    PlayerController* player = player_.Get();
    const int taken = playerBowfolkService_ ? playerBowfolkService_->GetAbstractUnitsCount() : 0;
    return player && taken >= player->GetUnitMaxCount() && CastleIsMaxed();
}

// ---- camera moves and peeks

void Level::LookAtEnemy() {
    CameraController* c = camera();
    if (AIController* ai = ai_.Get(); c && ai)
        c->LookAt(ai->GetFurthestFeaturesViewCenterPoint(), kCameraMoveTime,
                  ai->GetActiveFeaturesViewBounds());
}

void Level::LookAtEnemyCastle() {
    CameraController* c = camera();
    if (AIController* ai = ai_.Get(); c && ai)
        c->LookAt(ai->GetCastleViewCenterPoint(), kCameraMoveTime, ai->GetCastleViewBounds());
}

void Level::LookAtEnemyArmy() {
    CameraController* c = camera();
    if (AIController* ai = ai_.Get(); c && ai)
        c->LookAt(ai->GetArmyViewCenterPoint(), kCameraMoveTime, ai->GetArmyViewBounds());
}

void Level::LookAtPlayer() {
    CameraController* c = camera();
    if (PlayerController* player = player_.Get(); c && player)
        c->LookAt(player->CastlePoint(), kCameraMoveTime, player->CastleBounds());
}

void Level::PeekEnemy(float duration) {
    // Both kinds of peek share one routine: a new one replaces the running one.
    Engine::StopCoroutine(peekCoroutine_);
    peekCoroutine_ = Engine::StartCoroutine(*this, PeekRoutine(duration, false));
}

void Level::PeekArmy(float duration) {
    Engine::StopCoroutine(peekCoroutine_);
    peekCoroutine_ = Engine::StartCoroutine(*this, PeekRoutine(duration, true));
}

Engine::Routine Level::PeekRoutine(float duration, bool army) {
    // No shot while the camera is away from the player's castle; a peek replacing this one blocks
    // again, so only the last one's end lets the player shoot.
    if (PlayerController* player = player_.Get()) player->BlockShooting(true);
    OnPeekEnemyStart.Invoke();
    if (army)
        LookAtEnemyArmy();
    else
        LookAtEnemyCastle();
    co_await Engine::WaitForSeconds{duration};
    LookAtPlayer();
    co_await Engine::WaitForSeconds{kPeekReturnWait};
    if (PlayerController* player = player_.Get()) player->BlockShooting(false);
    OnPeekEnemyEnd.Invoke();
}

void Level::ShakeCamera(float power) {
    if (CameraController* c = camera()) c->Shake(power);
}

// ---- slow motion

void Level::SlowMotion(float /*time*/) {
    // A running slow motion is neither restarted nor extended.
    if (slowMotionTween_.IsActive() && !slowMotionTween_.IsComplete()) return;
    Engine::World& w = world();
    w.time().SetTimeScale(kSlowMotionScale);
    w.time().SetFixedDeltaTime(kSlowMotionScale * kFixedStep);
    // The tween runs on real time, so its own time scale does not slow it; it belongs to the
    // world, so it ends by itself also when this scene goes meanwhile.
    Engine::World* host = &w;
    slowMotionTween_ = Engine::Tweens::Float(w, kSlowMotionScale, 1.0f, kSlowMotionSeconds,
                                             [host](float scale) {
                                                 host->time().SetTimeScale(scale);
                                                 host->time().SetFixedDeltaTime(scale * kFixedStep);
                                             })
                           .SetEase(Engine::Ease::InQuad)
                           .SetUpdate(true)
                           .OnComplete([host] {
                               host->time().SetTimeScale(1.0f);
                               host->time().SetFixedDeltaTime(kFixedStep);
                           });
}

}  // namespace Bowfolk
