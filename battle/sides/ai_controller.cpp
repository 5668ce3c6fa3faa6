#include "battle/sides/ai_controller.h"

#include <algorithm>
#include <climits>

#include "battle/level/content_instance.h"
#include "battle/level/level.h"
#include "battle/level/level_content.h"
#include "battle/level/level_pack.h"
#include "battle/level/tutorials_settings.h"
#include "battle/scene/ground.h"
#include "battle/scene/ground_segment.h"
#include "battle/sides/ai_bowfolk_service.h"
#include "battle/sides/castle.h"
#include "battle/units/archer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/routines/coroutine.h"
#include "framework/ui/content_loader.h"

namespace Bowfolk {

void AIController::Inject(Engine::Injector& injector) {
    SideController::Inject(injector);
    if (auto ground = injector.TryGet<Ground>()) ground_ = ground.get();
    contentLoader_ = injector.TryGet<Loader::ContentLoader>();
    tutorialsSettings_ = injector.TryGet<TutorialsSettings>();
    bowfolk_ = injector.TryGet<AIBowfolkService>();
}

void AIController::SetupController(const LevelTemplate& levelTemplate) {
    SideController::SetupController(levelTemplate);
    castleStartX_ = levelTemplate.enemyCastleStartX;
    castleEndX_ = levelTemplate.enemyCastleEndX;
    castleRandX_ = levelTemplate.enemyCastleRandX;

    const Level* lvl = level();
    const int levelId = lvl ? lvl->LevelId() : 0;
    const int pack = lvl ? lvl->PackId() : 0;
    const int levelInPack = lvl ? lvl->LevelInPack() : 0;
    std::string id;
    if (levelId == 0) {
        if (tutorialsSettings_) id = tutorialsSettings_->BeginingTutorialContent;
    } else if (const LevelPack* levelPack = lvl ? lvl->Pack() : nullptr) {
        const auto& castles = levelPack->enemyCastleCollection.castlePrefabs;
        if (levelInPack >= 0 && levelInPack < static_cast<int>(castles.size()))
            id = castles[static_cast<size_t>(levelInPack)];
    }
    currentCastleId_ = id;
    if (id.empty() || !contentLoader_) {
        Engine::Log::Error(
            "[AIController] Pack {}, level {} names no enemy castle{}; the enemy side has no castle", pack,
            levelInPack, contentLoader_ ? "" : " loader");
        return;
    }
    Engine::Ref<AIController> self(this);
    contentLoader_->Get<Engine::GameObject>(id, [self, id](Engine::GameObject* loaded) {
        if (AIController* side = self.Get()) side->OnContentLoaded(id, loaded);
    });
}

void AIController::OnContentLoaded(const std::string& id, Engine::GameObject* loaded) {
    const Level* lvl = level();
    const int levelId = lvl ? lvl->LevelId() : 0;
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
    sideTeam_ = 1;
    content_ = placed;
    // Later levels stand the enemy further off, up to the template's far end.
    const float f =
        std::clamp(static_cast<float>(levelId) / static_cast<float>(kLevelsToFarthestCastle), 0.0f, 1.0f);
    const float centre = castleStartX_ + (castleEndX_ - castleStartX_) * f;
    if (Ground* ground = ground_.Get())
        currentSegment_ =
            ground->PlaceContent(placed, centre - castleRandX_, centre + castleRandX_, levelId, 0, 0);
    // Every module and an archer on every slot, once the castle stands where it fights.
    if (bowfolk_) {
        bowfolk_->Setup(placed, sideTeam_);
        bowfolkChanged_ =
            bowfolk_->OnUnitsStateChanged().Subscribe([this] { onUnitsStateChanged_.Invoke(); });
    } else if (Bowfolk::Castle* castle = placed->Castle()) {
        castle->Setup(BreakingImpulse{}, INT_MAX, nullptr);  // no archers, but every module
    }
    if (Bowfolk::Castle* castle = placed->Castle()) castle->SetupBounds();
    levelBounds_ = placed->Bounds();
}

void AIController::EndGame() {
    gameEnded_ = true;
    Engine::StopAllCoroutines(*this);
}

void AIController::StartTurn() {
    SideController::StartTurn();
    // No enemy archer unit shoots and no army marches yet: the turn stays open.
}

void AIController::EndTurn() {
    SideController::EndTurn();
}

Engine::GameObject* AIController::Castle() const {
    LevelContent* content = content_.Get();
    Bowfolk::Castle* castle = content ? content->Castle() : nullptr;
    return castle ? &castle->gameObject() : nullptr;
}

void AIController::SetupObjectsForTurn(bool turn) {
    if (bowfolk_) bowfolk_->SetupForTurn(turn);
}

std::vector<Unit*> AIController::GetUnits() {
    std::vector<Unit*> units;
    if (bowfolk_)
        for (Archer* archer : bowfolk_->Bowfolk()) units.push_back(archer);
    return units;
}

int AIController::TotalUnitCount() const {
    return bowfolk_ ? bowfolk_->TotalUnitCount() : 0;
}

int AIController::CurrentUnitCount() const {
    return bowfolk_ ? static_cast<int>(bowfolk_->Bowfolk().size()) : 0;
}

float AIController::MaxHealth() const {
    return bowfolk_ ? bowfolk_->MaxHealth() : 0.0f;
}

float AIController::Health() const {
    return bowfolk_ ? bowfolk_->CurrentHealth() : 0.0f;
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
    return castle->transform().position() + Engine::Vector3(0.0f, kCastlePointHeight, 0.0f);
}

Engine::Bounds AIController::GetCastleViewBounds() const {
    LevelContent* content = content_.Get();
    return content ? content->CastleBounds() : Engine::Bounds();
}

Engine::Vector3 AIController::GetActiveFeaturesViewCenterPoint() const {
    return GetCastleViewCenterPoint();
}

Engine::Bounds AIController::GetActiveFeaturesViewBounds() const {
    return GetCastleViewBounds();
}

Engine::Vector3 AIController::GetFurthestFeaturesViewCenterPoint() const {
    return GetCastleViewCenterPoint();
}

float AIController::GetProgress() const {
    // With no enemy units there is no health to take yet.
    return 0.0f;
}

}  // namespace Bowfolk
