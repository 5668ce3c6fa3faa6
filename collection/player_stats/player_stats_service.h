#pragma once
#include <cstdint>
#include <memory>

#include "collection/player_stats/i_player_stats_service.h"
#include "collection/player_stats/player_stats_save_data.h"
#include "engine/core/connection.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Engine {
class SignalBus;
}

namespace PlayerStats {

// Counts every enemy unit the player kills (one per UnitKilled signal, whatever it pays), keeps
// the count in the save and tells listeners about each change.
class PlayerStatsService final : public Thornvale::Saves::SaveableComponent<PlayerStatsSaveData>,
                                 public IPlayerStatsService {
public:
    void Inject(Engine::Injector& injector);
    // Outside a container: the bus whose kills are counted (may be null).
    void UseSignalBus(Engine::SignalBus* bus) { signalBus_ = bus; }
    // Registers the save component, then starts counting kills.
    void Initialize() override;

    Engine::Event<>& UpdatedEvent() override { return updatedEvent_; }
    int32_t KilledEnemiesCount() const override { return record_->KilledEnemiesCount; }
    void UpdateKilledEnemiesCount(int32_t count) override;

    std::shared_ptr<PlayerStatsSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<PlayerStatsSaveData> save, Engine::DateTime lastSaveTime) override;

private:
    void OnUnitKilled();

    Engine::SignalBus* signalBus_ = nullptr;
    Engine::Connection unitKilled_;
    Engine::Event<> updatedEvent_;
    Thornvale::Saves::SharedSaveRecord<PlayerStatsSaveData> record_;
};

}  // namespace PlayerStats
