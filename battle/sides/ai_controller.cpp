/*
 * Runs the enemy side from loading its castle to reporting its loss, leaving archers, army and
 * shooting to three services that may each be absent. SetupController picks a content id, and
 * OnContentLoaded places the content, sets the services up, subscribes to their events and only
 * then balances and counts. A turn goes from StartTurn through one of two routines to EndTurn,
 * with turnCoroutine_ holding the running one. On a two-wave level bowfolkIsHide_ keeps the
 * archers out of the fight until the army falls, and turnOnPause_ then holds the volley back until
 * the castle has come up.
 */
#include "battle/sides/ai_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/scene/camera_controller.h"
#include "battle/scene/castle.h"
#include "battle/scene/content_instance.h"
#include "battle/scene/ground.h"
#include "battle/scene/ground_segment.h"
#include "battle/scene/level_content.h"
#include "battle/sides/ai_army_service.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/ai_shoot_service.h"
#include "battle/sides/power_balance.h"
#include "battle/sides/power_data.h"
#include "battle/sides/tutorials_settings.h"
#include "battle/units/archer.h"
#include "battle/units/i_battle_level.h"
#include "battle/units/player_ability.h"
#include "battle/units/warrior.h"
#include "collection/contracts/i_hero_cage_service.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owner.h"
#include "engine/routines/routine_waits.h"
#include "framework/ui/content_loader.h"
#include "persistence/game_configs/abilities_config.h"
#include "persistence/game_configs/balance_config.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

void AIController::Inject(Engine::Injector& injector) {
    SideController::Inject(injector);
    if (auto ground = injector.TryGet<Ground>()) ground_ = ground.get();
    contentLoader_ = injector.TryGet<Loader::ContentLoader>();
    tutorialsSettings_ = injector.TryGet<TutorialsSettings>();
    bowfolk_ = injector.TryGet<AIBowfolkService>();
    army_ = injector.TryGet<AIArmyService>();
    if (auto camera = injector.TryGet<CameraController>()) camera_ = camera.get();
    shoot_ = injector.TryGet<SideControllers::AIServices::AIShootService>();
    powerData_ = injector.TryGet<SideControllers::PowerData>();
    balance_ = injector.TryGet<Thornvale::Bowfolk::BalanceConfig>();
    balanceSave_ = injector.TryGet<Thornvale::Bowfolk::Save::BalanceSave>();
    stagesSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameStagesSave>();
    progressSave_ = injector.TryGet<Thornvale::Bowfolk::Save::GameProgressSave>();
    abilities_ = injector.TryGet<PlayerAbilityCollection>();
    abilitiesConfig_ = injector.TryGet<Thornvale::Bowfolk::AbilitiesConfig>();
    heroCages_ = injector.TryGet<IHeroCageService>();
}

void AIController::SetupController(const LevelTemplate& levelTemplate) {
    SideController::SetupController(levelTemplate);
    // Stored before the load is requested, because OnContentLoaded reads them and may run before
    // this method returns.
    castleStartX_ = levelTemplate.enemyCastleStartX;
    castleEndX_ = levelTemplate.enemyCastleEndX;
    castleRandX_ = levelTemplate.enemyCastleRandX;

    const IBattleLevel* lvl = level();
    // With no level at all the id falls to 0, which selects the tutorial content below.
    const int levelId = lvl ? lvl->LevelId() : 0;
    const int pack = lvl ? lvl->PackId() : 0;
    const int levelInPack = lvl ? lvl->LevelInPack() : 0;
    std::string id;
    if (levelId == 0) {
        if (tutorialsSettings_) id = tutorialsSettings_->BeginingTutorialContent;
    } else if (const std::vector<std::string>* enemyCastles = lvl ? lvl->EnemyCastles() : nullptr) {
        const std::vector<std::string>& castles = *enemyCastles;
        // The index is checked at both ends before the cast to size_t, which would turn a negative
        // number into a huge one. With 5 castles, levelInPack 4 takes the last, while 5 leaves the
        // id empty and ends in the error below.
        if (levelInPack >= 0 && levelInPack < static_cast<int>(castles.size()))
            id = castles[static_cast<size_t>(levelInPack)];
    }
    currentCastleId_ = id;
    if (id.empty() || !contentLoader_) {
        // The second placeholder completes the sentence: it stays empty when the loader exists,
        // and makes the line read "names no enemy castle loader" when that is what is absent.
        Engine::Log::Error(
            "[AIController] Pack {}, level {} names no enemy castle{}; the enemy side has no castle", pack,
            levelInPack, contentLoader_ ? "" : " loader");
        return;
    }
    // The loader may answer after the side is gone.
    contentLoader_->Get<Engine::GameObject>(
        id,
        Engine::Owner(*this).Bind([this, id](Engine::GameObject* loaded) { OnContentLoaded(id, loaded); }));
}

void AIController::OnContentLoaded(const std::string& id, Engine::GameObject* loaded) {
    const IBattleLevel* lvl = level();
    const int levelId = lvl ? lvl->LevelId() : 0;
    // The loaded object only serves to check for a LevelContent; what gets placed is a new
    // instance built from the template of the same id.
    const Engine::ObjectTemplate* content =
        loaded && loaded->GetComponent<LevelContent>() ? contentLoader_->GetTemplateSync(id) : nullptr;
    Engine::GameObject* instance =
        content ? InstantiateContent(world(), *content, &transform(), instantiator_) : nullptr;
    LevelContent* placed = instance ? instance->GetComponent<LevelContent>() : nullptr;
    if (!placed) {
        Engine::Log::Error(
            "[AIController] The enemy castle '{}' of pack {}, level {} {}; the enemy side has no castle", id,
            lvl ? lvl->PackId() : 0, lvl ? lvl->LevelInPack() : 0,
            !loaded   ? "did not load"
            : content ? "could not be built"
                      : "carries no LevelContent");
        return;
    }
    // Set before the services' Setup calls below, which pass it on to the units they create.
    sideTeam_ = 1;
    content_ = placed;
    // Later levels stand the enemy further off, up to the template's far end.
    const float f =
        std::clamp(static_cast<float>(levelId) / static_cast<float>(kLevelsToFarthestCastle), 0.0f, 1.0f);
    // With a start of 10, an end of 30 and a spread of 2, level 5 gives f = 5 / 20 = 0.25, a
    // centre of 15 and a range of 13 to 17 for the ground to place within. From level 20 on f
    // stays at 1.
    const float centre = castleStartX_ + (castleEndX_ - castleStartX_) * f;
    if (Ground* ground = ground_.Get())
        currentSegment_ =
            ground->PlaceContent(placed, centre - castleRandX_, centre + castleRandX_, levelId, 0, 0);
    // Every module and an archer on every slot, once the castle stands where it fights.
    if (bowfolk_) {
        bowfolk_->Setup(placed, sideTeam_);
    } else if (Bowfolk::Castle* castle = placed->Castle()) {
        castle->Setup(BreakingImpulse{}, INT_MAX, nullptr);  // no archers, but every module
    }
    if (army_) army_->Setup(placed, sideTeam_);
    if (shoot_) shoot_->Setup(placed, levelTemplate_);
    // Subscribed after both Setup calls, so the changes raised while units spawn do not reach
    // CalculateStates with the side half built.
    if (bowfolk_) {
        bowfolkChanged_ = bowfolk_->OnUnitsStateChanged().Subscribe([this] { CalculateStates(); });
        bowfolkAllDie_ = bowfolk_->OnAllBowfolkDie().Subscribe([this] { CheckEndGame(); });
    }
    if (army_) {
        armyConnections_ += army_->OnArmyStateChanged().Subscribe([this] { CalculateStates(); });
        // When the army falls, the loss check and the second-wave check both listen. Hidden
        // archers are still in Bowfolk(), so CheckEndGame does not call Lose() on a two-wave level
        // that has them waiting.
        armyConnections_ += army_->OnAllGroupsDestroyed().Subscribe([this] { CheckEndGame(); });
        armyConnections_ += army_->OnAllGroupsDestroyed().Subscribe([this] { CheckGameState(); });
    }
    // Comes before the hiding below, though the order does not change the shares: hidden archers
    // keep their weight and get their power now, ready for the second wave.
    SetBalance(1.0f);
    bowfolkIsHide_ = placed->IsSubLevel();
    if (bowfolkIsHide_) {
        if (bowfolk_) bowfolk_->SetActiveBowfolk(false);
        placed->SetActiveCastle(false);
    }
    // SetPower has already triggered a count through the subscription, but at that point
    // bowfolkIsHide_ was not yet set; this count leaves the hidden archers out.
    CalculateStates();
    // The castle's bounds are set up before placed->Bounds() is read. An army-only content takes
    // the army's box instead.
    if (Bowfolk::Castle* castle = placed->Castle()) castle->SetupBounds();
    levelBounds_ = placed->Castle() ? placed->Bounds() : GetArmyViewBounds();
    // On an inactive object the routine does not start, so neither chest nor cage is placed.
    if (gameObject().activeInHierarchy()) Engine::StartCoroutine(*this, LevelStartRoutine());
}

Engine::Routine AIController::LevelStartRoutine() {
    co_await Engine::WaitForSeconds{kLevelStartDelay};
    LevelContent* content = content_.Get();
    // The content may have gone during the delay; then there is nothing to measure or to place
    // beside.
    if (!content) co_return;
    if (Bowfolk::Castle* castle = content->Castle()) {
        castle->SetupBounds();
        levelBounds_ = content->Bounds();
    } else {
        levelBounds_ = GetArmyViewBounds();
    }
    ChestSpawn();
    CageSpawn();
}

void AIController::SetBalance(float powerMultiplier) {
    const IBattleLevel* lvl = level();
    const float difficulty = levelTemplate_.levelDifficulty;
    const float playerPower = balanceSave_ ? balanceSave_->CachedPlayerPower() : 0.0f;
    // Archers and army are weighed together so that one unitPower fits both. With archers weighing
    // 3 and an army weighing 2, the power is divided over 5.
    const float weights =
        (bowfolk_ ? bowfolk_->GetPowerWeight() : 0.0f) + (army_ ? army_->GetPowerWeight() : 0.0f);
    const float modifier = balance_ ? balance_->EnemyPowerModifier : 1.0f;
    const float unitPower =
        PowerBalance::UnitPower(difficulty, playerPower, powerMultiplier, weights, modifier);
    if (bowfolk_) bowfolk_->SetPower(unitPower);
    if (army_) army_->SetPower(unitPower);
    if (powerData_)
        powerData_->SetEnemyPower(PowerBalance::ShownEnemyPower(playerPower, lvl ? lvl->LevelId() : 0));
}

void AIController::StartLevel() {
    if (army_) army_->SetupArmy();
}

void AIController::RefreshCastleTargets() {
    if (army_) army_->UpdateTargets();
}

bool AIController::IsSubLevel() const {
    const LevelContent* content = content_.Get();
    return content && content->IsSubLevel();
}

bool AIController::ArmyHasLivingUnits() const {
    return army_ && army_->HasLivingUnits();
}

void AIController::CalculateStates() {
    // Hidden archers of a sub-level count for nothing until they are revealed; a fallen first
    // wave drops its share of the totals.
    const bool hidden = bowfolkIsHide_;
    // Example with an army of 60 health and hidden archers of 40: the maximum is 60 in the first
    // wave, 0 once the army has fallen and the archers are still hidden, and 40 after the reveal.
    const bool gone = IsSubLevel() && !ArmyHasLivingUnits();
    const int archers = bowfolk_ ? static_cast<int>(bowfolk_->Bowfolk().size()) : 0;
    currentUnitCount_ = (army_ ? army_->CurrentUnitsCount() : 0) + (hidden ? 0 : archers);
    totalUnitCount_ = (hidden || !bowfolk_ ? 0 : bowfolk_->TotalUnitCount()) +
                      (gone || !army_ ? 0 : army_->TotalUnitCount());
    maxHealth_ =
        (hidden || !bowfolk_ ? 0.0f : bowfolk_->MaxHealth()) + (gone || !army_ ? 0.0f : army_->MaxHealth());
    health_ =
        (hidden || !bowfolk_ ? 0.0f : bowfolk_->CurrentHealth()) + (army_ ? army_->CurrentHealth() : 0.0f);
    onUnitsStateChanged_.Invoke();
}

void AIController::CheckEndGame() {
    // An absent service counts as nothing left, so a side with neither archers nor army loses on
    // the first check.
    const bool archersLeft = bowfolk_ && !bowfolk_->Bowfolk().empty();
    if (!archersLeft && !ArmyHasLivingUnits()) Lose();
}

void AIController::CheckGameState() {
    if (!bowfolkIsHide_) return;
    // Cleared before the reveal starts, so another report of the army's fall returns at the test
    // above and cannot start a second reveal. From here on CalculateStates and StartTurn also
    // treat the archers as present.
    bowfolkIsHide_ = false;
    ActivateSublevel();
}

void AIController::ActivateSublevel() {
    if (army_) army_->StopBattle();
    // TurnRoutine waits for as long as this is set, and ArmyOnlyRoutine reads it to learn that the
    // army fell during its own march.
    turnOnPause_ = true;
    if (gameObject().activeInHierarchy())
        Engine::StartCoroutine(*this, SecondWaveRoutine());
    else
        Engine::Log::Error("[AIController] The second wave cannot come up on an inactive side");
}

Engine::Routine AIController::SecondWaveRoutine() {
    // Real time: a slow-motion kill must not stretch the reveal.
    co_await Engine::WaitForSecondsRealtime{kRevealCameraDelay};
    if (CameraController* camera = camera_.Get())
        camera->LookAt(GetCastleViewCenterPoint(), kRevealCameraTime, GetCastleViewBounds());
    LevelContent* content = content_.Get();
    if (content) {
        // The first wait leaves the camera time to arrive before the build effect plays; the
        // second lets the effect run before the castle itself is switched on.
        co_await Engine::WaitForSecondsRealtime{content->WaitCameraTime()};
        content->PlayBuildCastle();
        co_await Engine::WaitForSecondsRealtime{content->WaitEffectTime()};
        content->SetActiveCastle(true);
    }
    if (bowfolk_) bowfolk_->SetActiveBowfolk(true);
    // Released only after the archers are active, so a turn waiting in TurnRoutine does not begin
    // its volley with shooters that are still hidden.
    turnOnPause_ = false;
    CalculateStates();
    onUnitsStateChanged_.Invoke();
    OnStartSecondWave.Invoke();
}

void AIController::EndGame() {
    // The flag outlives the stopped routines: StartTurn and TurnRoutine test it before they let
    // the army march. A turn cut off here does not reach EndTurn.
    gameEnded_ = true;
    Engine::StopAllCoroutines(*this);
}

void AIController::StartTurn() {
    SideController::StartTurn();
    std::vector<IBarrageShooter*> shooters;
    if (bowfolk_)
        for (Archer* archer : bowfolk_->Bowfolk()) shooters.push_back(archer);  // frozen ones too
    if (shoot_) shoot_->SetShooters(shooters);
    // Runs before the volley can start, so the castle and the archers already let the enemy's own
    // arrows through when the first one flies.
    SetupForTurn(true);
    // Hidden archers are in the shooters list too, so the list alone does not decide; in the first
    // wave the flag sends the turn to the army-only branch.
    if (!shooters.empty() && !bowfolkIsHide_) {
        BeginTurn();
        return;
    }
    if (ArmyHasLivingUnits() && !gameEnded_) {
        // The previous routine is stopped first, so two turn routines do not run side by side and
        // end the turn twice.
        Engine::StopCoroutine(turnCoroutine_);
        turnCoroutine_ = Engine::StartCoroutine(*this, ArmyOnlyRoutine());
    }
    // With nothing to act with the turn stays open.
}

Engine::Routine AIController::ArmyOnlyRoutine() {
    if (army_) co_await army_->TakeTurn();
    // The army fell in its own march on a two-wave level: the castle coming up shoots in this turn.
    if (IsSubLevel() && turnOnPause_) {
        // This routine ends here: the new turn must not stop it from inside.
        turnCoroutine_ = {};
        // The army's fall has cleared bowfolkIsHide_, so StartTurn now takes the volley branch and
        // its TurnRoutine waits for the reveal. That routine ends the turn, which is why this one
        // returns without calling EndTurn.
        StartTurn();
        co_return;
    }
    EndTurn();
}

void AIController::BeginTurn() {
    SideController::BeginTurn();
    Engine::StopCoroutine(turnCoroutine_);
    turnCoroutine_ = Engine::StartCoroutine(*this, TurnRoutine());
}

Engine::Routine AIController::TurnRoutine() {
    while (turnOnPause_) co_await Engine::NextFrame{};
    if (shoot_) {
        // The volley runs as a coroutine of its own, and this one looks at TurnActive() once a
        // frame until it is over.
        Engine::StartCoroutine(*this, shoot_->TakeTurn());
        while (shoot_->TurnActive()) co_await Engine::NextFrame{};
    }
    // Asked only after the volley, so the answer is current. It is false without an army service,
    // so army_ can be used below without another test.
    if (ArmyHasLivingUnits() && !gameEnded_) {
        co_await Engine::WaitForSeconds{kArmyTurnDelay};
        co_await army_->TakeTurn();
    }
    EndTurn();
}

Engine::Routine AIController::FreezeTickRoutine() {
    co_await Engine::WaitForSeconds{kFreezeTickDelay};
    // Reached half a second into the enemy's turn, and only if the side's routines have not been
    // stopped by then.
    if (bowfolk_) bowfolk_->FreezeTick();
    if (army_) army_->FreezeTick();
}

void AIController::EndTurn() {
    SideController::EndTurn();
    // Restores the castle's arrow collision and the archers' colliders, so that they can be hit
    // again once the enemy's turn is over.
    SetupForTurn(false);
}

void AIController::SetupForTurn(bool turn) {
    SetupObjectsForTurn(turn);
    // Only the opening of a turn starts the tick; the closing call with false would otherwise
    // count the frozen units down twice a turn.
    if (turn && gameObject().activeInHierarchy()) Engine::StartCoroutine(*this, FreezeTickRoutine());
}

Engine::GameObject* AIController::Castle() const {
    LevelContent* content = content_.Get();
    // The class needs its namespace here because inside AIController the plain name Castle finds
    // the member function.
    Bowfolk::Castle* castle = content ? content->Castle() : nullptr;
    return castle ? &castle->gameObject() : nullptr;
}

void AIController::SetupObjectsForTurn(bool turn) {
    if (bowfolk_) bowfolk_->SetupForTurn(turn);
    if (army_) army_->SetupForTurn(turn);
    // Last volley's arrows still lying about go back to the pool when the next turn begins.
    if (turn && shoot_) shoot_->DestroySpawnedProjectiles();
}

std::vector<Unit*> AIController::GetUnits() {
    std::vector<Unit*> units = GetArcherUnits();
    for (Unit* warrior : GetArmyUnits()) units.push_back(warrior);
    return units;
}

std::vector<Unit*> AIController::GetArmyUnits() const {
    return army_ ? army_->GetUnits() : std::vector<Unit*>();
}

bool AIController::HasEnemyCastle() const {
    return Castle() != nullptr;
}

GroundSegment* AIController::currentSegment() const {
    return currentSegment_.Get();
}

Engine::Vector3 AIController::GetCastleViewCenterPoint() const {
    const Engine::GameObject* castle = Castle();
    if (!castle) return Engine::Vector3::zero();
    // A castle at (30, 0, 0) is viewed at (30, 10, 0), above its base.
    return castle->transform().position() + Engine::Vector3(0.0f, kCastlePointHeight, 0.0f);
}

Engine::Bounds AIController::GetCastleViewBounds() const {
    LevelContent* content = content_.Get();
    return content ? content->CastleBounds() : Engine::Bounds();
}

bool AIController::ArcherUnitsLeft() const {
    // Without the archers' service the castle is all the enemy shows.
    return !bowfolk_ || !bowfolk_->Bowfolk().empty();
}

Engine::Vector3 AIController::GetArmyViewCenterPoint() const {
    return army_ ? army_->GetViewCenterPoint() : Engine::Vector3::zero();
}

Engine::Bounds AIController::GetArmyViewBounds() const {
    return army_ ? army_->GetViewBounds() : Engine::Bounds();
}

Engine::Vector3 AIController::GetActiveFeaturesViewCenterPoint() const {
    const bool army = ArmyHasLivingUnits();
    // Tested first because hidden archers still count in ArcherUnitsLeft(); without this the view
    // would be drawn towards a castle that has not come up yet.
    if (IsSubLevel() && army) return GetArmyViewCenterPoint();
    if (!ArcherUnitsLeft()) return army ? GetArmyViewCenterPoint() : Engine::Vector3::zero();
    if (!army) return GetCastleViewCenterPoint();
    // With the castle point at x 40 and the army at x 20 the camera is given x 30; height and
    // depth are averaged the same way.
    return (GetCastleViewCenterPoint() + GetArmyViewCenterPoint()) * 0.5f;
}

Engine::Bounds AIController::GetActiveFeaturesViewBounds() const {
    return ArcherUnitsLeft() ? GetCastleViewBounds() : GetArmyViewBounds();
}

Engine::Vector3 AIController::GetFurthestFeaturesViewCenterPoint() const {
    const bool army = ArmyHasLivingUnits();
    if (IsSubLevel() && army) return GetArmyViewCenterPoint();
    if (!ArcherUnitsLeft()) return army ? GetArmyViewCenterPoint() : Engine::Vector3::zero();
    if (!army) return GetCastleViewCenterPoint();
    const Engine::Vector3 castle = GetCastleViewCenterPoint();
    const Engine::Vector3 centre = GetArmyViewCenterPoint();
    // Only x decides, larger being further: a castle at 40 beats an army at 20, and on a tie the
    // army's point is taken.
    return castle.x > centre.x ? castle : centre;
}

std::vector<Unit*> AIController::GetArcherUnits() const {
    std::vector<Unit*> units;
    if (bowfolk_)
        for (Archer* archer : bowfolk_->Bowfolk()) units.push_back(archer);
    return units;
}

float AIController::GetProgress() const {
    // Unlike CalculateStates this includes hidden archers, so a first wave alone does not read as
    // full progress. With the army at 0 of 60 and hidden archers at 40 of 40, the result is 1 - 40
    // / 100 = 0.6.
    const float health =
        (bowfolk_ ? bowfolk_->CurrentHealth() : 0.0f) + (army_ ? army_->CurrentHealth() : 0.0f);
    const float maxHealth = (bowfolk_ ? bowfolk_->MaxHealth() : 0.0f) + (army_ ? army_->MaxHealth() : 0.0f);
    return ProgressOf(health, maxHealth);
}

float AIController::ProgressOf(float health, float maxHealth) {
    // No health to take (or a broken count) is no progress: the ratio would be NaN or infinite.
    if (!(maxHealth > 0.0f) || !std::isfinite(maxHealth) || !std::isfinite(health)) return 0.0f;
    // The clamp covers health outside its range: -5 of 100 would give 1.05 and becomes 1, while
    // 120 of 100 would give -0.2 and becomes 0.
    return std::clamp(1.0f - health / maxHealth, 0.0f, 1.0f);
}

}  // namespace Bowfolk
