/*
 * Keeps the kill count in a shared save record. A UnitKilled signal and a written count take the
 * same path: edit the record, schedule a save, then raise the event, so a listener already reads
 * the new count. The bus has to be set, by Inject or UseSignalBus, before Initialize subscribes to
 * it.
 */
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
    // The base is initialised by now, so without a bus the component still takes part in saving.
    if (!signalBus_) return;
    if (!signalBus_->IsDeclared<Bowfolk::UnitKilled>()) {
        Engine::Log::Warning("[PlayerStatsService] UnitKilled is not declared; kills are not counted");
        return;
    }
    unitKilled_ = signalBus_->Subscribe<Bowfolk::UnitKilled>([this] { OnUnitKilled(); });
}

void PlayerStatsService::OnUnitKilled() {
    ++record_.Edit().KilledEnemiesCount;
    ScheduleSave();
    updatedEvent_.Invoke();
}

void PlayerStatsService::UpdateKilledEnemiesCount(int32_t count) {
    record_.Edit().KilledEnemiesCount = count;
    ScheduleSave();
    updatedEvent_.Invoke();
}

std::shared_ptr<PlayerStatsSaveData> PlayerStatsService::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return record_.Snapshot();
}

void PlayerStatsService::Deserialize(std::shared_ptr<PlayerStatsSaveData> save, Engine::DateTime) {
    // Loading replaces the whole record and does not raise the update event.
    record_.Reset(std::move(save));
}

}  // namespace PlayerStats
