#pragma once
#include <memory>
#include <optional>
#include <string>

#include "persistence/saves/saveable_component.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "slingshot/services/slingshot_level_progress_data.h"

namespace Engine {
class DiContainer;
}

namespace SlingshotGame {

// The distance progress of the mode's current level: the best distance, the last one when it
// stayed below the best, and the last attempt's packed pose, kept in the save. The move to the
// next level resets it.
class SlingshotLevelProgressService final
    : public Thornvale::Saves::SaveableComponent<SlingshotLevelProgressData>,
      public ISlingshotLevelProgressService {
public:
    float BestDistance() const override { return bestDistance_; }
    float LastDistance() const override { return lastDistance_; }
    bool LastAttemptWasNewBest() const override { return lastAttemptWasNewBest_; }
    const std::optional<SlingshotAttemptBodyData>& LastAttemptBody() const override {
        return lastAttemptBody_;
    }
    using ISlingshotLevelProgressService::RegisterDistance;
    // A negative distance, or one that is not a number, counts as 0 (the latter after a warning); a
    // pose the codec refuses is not kept at all (after a warning).
    void RegisterDistance(float distance, std::optional<SlingshotAttemptBodyData> body) override;
    // Does nothing (no save, no event) when there is nothing to clear.
    void Reset() override;
    Engine::Event<>& DistanceUpdatedEvent() override { return distanceUpdated_; }

    // The pose's packed text, as the next save writes it.
    const std::optional<std::string>& PackedLastAttemptBody() const { return packedLastAttemptBody_; }

    std::shared_ptr<SlingshotLevelProgressData> Serialize() override;
    // A distance that is not a number, or below 0, loads as 0; a last distance not below the best
    // loads as 0. The packed pose is read first; without one, an older plain pose is taken when the
    // codec would accept it (else no pose, after a warning), and the next save packs it.
    void Deserialize(std::shared_ptr<SlingshotLevelProgressData> save, Engine::DateTime) override;

private:
    float bestDistance_ = 0.0f;
    float lastDistance_ = 0.0f;
    bool lastAttemptWasNewBest_ = false;
    std::optional<SlingshotAttemptBodyData> lastAttemptBody_;
    std::optional<std::string> packedLastAttemptBody_;
    Engine::Event<> distanceUpdated_;
};

// Binds the progress and its save-data class into the application container.
void BindSlingshotLevelProgressService(Engine::DiContainer& container);

}  // namespace SlingshotGame
