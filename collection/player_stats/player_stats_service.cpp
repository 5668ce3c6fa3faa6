#include "collection/player_stats/player_stats_service.h"

#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/game/neighbour_signals.h"

namespace PlayerStats {

void PlayerStatsService::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    signalBus_ = &injector.container().signalBus();
}

void PlayerStatsService::Initialize() {
    SaveableComponent::Initialize();
    if (!signalBus_) return;
    if (!signalBus_->IsDeclared<Bowfolk::UnitKilled>()) {
        Engine::Log::Warning("[PlayerStatsService] UnitKilled is not declared; kills are not counted");
        return;
    }
    unitKilled_ = signalBus_->Subscribe<Bowfolk::UnitKilled>([this] { OnUnitKilled(); });
}

void PlayerStatsService::OnUnitKilled() {
    ++killedEnemiesCount_;
    ScheduleSave();
    updatedEvent_.Invoke();
}

void PlayerStatsService::UpdateKilledEnemiesCount(int32_t count) {
    killedEnemiesCount_ = count;
    ScheduleSave();
    updatedEvent_.Invoke();
}

std::shared_ptr<PlayerStatsSaveData> PlayerStatsService::Serialize() {
    auto save = std::make_shared<PlayerStatsSaveData>();
    save->KilledEnemiesCount = killedEnemiesCount_;
    return save;
}

void PlayerStatsService::Deserialize(std::shared_ptr<PlayerStatsSaveData> save, Engine::DateTime) {
    killedEnemiesCount_ = save ? save->KilledEnemiesCount : 0;
}

}  // namespace PlayerStats
