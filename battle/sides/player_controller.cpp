#include "battle/sides/player_controller.h"

#include "battle/level/level_content.h"
#include "battle/scene/camera_controller.h"
#include "battle/scene/castle_unit_spawner.h"
#include "battle/sides/castle.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/routines/routine_waits.h"

namespace Bowfolk {

namespace {
constexpr const char* kParentNames[] = {"PlayerUnitsParent", "HeroesUnitsParent", "ArmyUnitsParent",
                                        "GodUnitsParent"};
}  // namespace

void PlayerController::Inject(Engine::Injector& injector) {
    SideController::Inject(injector);
    if (auto camera = injector.TryGet<CameraController>()) camera_ = camera.get();
    if (auto spawner = injector.TryGet<CastleUnitSpawner>()) spawner_ = spawner.get();
    bowfolk_ = injector.TryGet<PlayerBowfolkService>();
}

void PlayerController::Awake() {
    for (size_t i = 0; i < parents_.size(); ++i) {
        Engine::GameObjectOptions options;
        options.scene = gameObject().scene();
        parents_[i] = world().CreateGameObject(kParentNames[i], std::move(options));
    }
}

void PlayerController::SetupController(const LevelTemplate& levelTemplate) {
    SideController::SetupController(levelTemplate);
    sideTeam_ = 0;
}

void PlayerController::CleanupUnits() {
    for (const auto& parent : parents_) {
        Engine::GameObject* node = parent.Get();
        if (!node) continue;
        const auto& children = node->transform().children();
        for (size_t i = children.size(); i-- > 0;) Engine::Destroy(&children[i]->gameObject());
    }
}

void PlayerController::Setup(LevelContent* levelContent) {
    content_ = levelContent;
    if (bowfolk_) {
        Engine::GameObject* parent = PlayerUnitsParent();
        bowfolk_->Setup(PlayerCastle(), parent ? &parent->transform() : nullptr);
        bowfolkChanged_ = bowfolk_->OnBowfolkStateChanged().Subscribe([this] { UpdateStats(); });
    }
}

Bowfolk::Castle* PlayerController::PlayerCastle() const {
    LevelContent* content = content_.Get();
    return content ? content->Castle() : nullptr;
}

Engine::GameObject* PlayerController::Castle() const {
    Bowfolk::Castle* castle = PlayerCastle();
    return castle ? &castle->gameObject() : nullptr;
}

void PlayerController::SetCastleVisual(bool value) {
    if (bowfolk_) bowfolk_->SetActiveBowfolk(value);
    if (Engine::GameObject* castle = Castle()) castle->SetActive(value);
}

int PlayerController::GetUnitMaxCount() const {
    CastleUnitSpawner* spawner = spawner_.Get();
    return spawner ? spawner->GetUnitsCount(PlayerCastle(), nullptr) : 0;
}

std::vector<Unit*> PlayerController::GetUnits() {
    return bowfolk_ ? bowfolk_->Bowfolk() : std::vector<Unit*>();
}

int PlayerController::CurrentUnitCount() const {
    return bowfolk_ ? bowfolk_->BowfolkCount() : 0;
}

void PlayerController::StartLevel() {}

void PlayerController::EndGame() {
    gameEnded_ = true;
    Engine::StopCoroutine(turnCoroutine_);
    turnCoroutine_ = {};
}

void PlayerController::UpdateStats() {
    // The heroes, the army and the god units add theirs with their services.
    totalUnitCount_ = bowfolk_ ? bowfolk_->TotalUnitCount() : 0;
    maxHealth_ = bowfolk_ ? bowfolk_->MaxHealth() : 0.0f;
    currentHealth_ = bowfolk_ ? bowfolk_->CurrentHealth() : 0.0f;
    onUnitsStateChanged_.Invoke();
}

void PlayerController::StartTurn() {
    // No unit service gathers shooters yet and there is no army: no volley, no army turn, and the
    // turn stays open once OnTurn is raised.
    turnInProgress_ = true;
    SetupObjectsForTurn(true);
    OnTurn.Invoke();
}

void PlayerController::BeginTurn() {
    OnTurnBegin.Invoke();
    Engine::StopCoroutine(turnCoroutine_);
    turnCoroutine_ = Engine::StartCoroutine(*this, TurnRoutine());
}

Engine::Routine PlayerController::TurnRoutine() {
    // The volley and the army's march come with their services; the turn then ends at once.
    co_await Engine::NextFrame{};
    EndTurn();
}

void PlayerController::EndTurn() {
    turnInProgress_ = false;
    SetupObjectsForTurn(false);
    OnTurnEnd.Invoke();
}

void PlayerController::SetupObjectsForTurn(bool turn) {
    if (Bowfolk::Castle* castle = PlayerCastle()) castle->DisableArrowCollision(turn);
    if (bowfolk_) bowfolk_->SetupForTurn(turn);
}

Engine::Vector3 PlayerController::CastlePoint() const {
    const Engine::GameObject* castle = Castle();
    const Engine::Vector3 base = castle ? castle->transform().position() : transform().position();
    return base + Engine::Vector3(0.0f, kCastlePointHeight, 0.0f);
}

Engine::Bounds PlayerController::CastleBounds() const {
    LevelContent* content = content_.Get();
    return content ? content->CastleBounds() : Engine::Bounds();
}

CameraController* PlayerController::camera() const {
    return camera_.Get();
}

void PlayerController::SetMaxZoom() {
    if (CameraController* c = camera()) c->SetCameraZoom(1.0f, CastleBounds(), 0.35f);
}

void PlayerController::SetMinZoom() {
    if (CameraController* c = camera()) c->SetCameraZoom(0.0f, CastleBounds(), 0.35f);
}

}  // namespace Bowfolk
