#pragma once
#include <memory>

#include "persistence/game_configs/ability_type.h"

namespace Engine {
class Prefs;
}
namespace Thornvale::Bowfolk::Save {
class EconomySave;
class GameStagesSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {

// What an opened booster chest owes the player: one charge of its ability and the stage mark
// that keeps further chests away until a win. Paid exactly once, whichever comes first: the
// reward picture's arrival, its flight being killed, or the flight being dropped without a
// word (the last holder letting go pays what is still owed).
class ChestReward {
public:
    ChestReward(std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
                std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages,
                std::shared_ptr<Engine::Prefs> prefs, Thornvale::Bowfolk::AbilityType type);
    ~ChestReward();
    ChestReward(const ChestReward&) = delete;
    ChestReward& operator=(const ChestReward&) = delete;

    // Adds the charge, sets the stage mark and writes the preferences; false when already paid.
    bool Pay();
    bool paid() const { return paid_; }

    // One more charge of the kind in the save, then the preferences written; None and unknown
    // kinds raise nothing. Returns whether a counter was raised.
    static bool AddAbility(Thornvale::Bowfolk::Save::EconomySave* economy, Engine::Prefs* prefs,
                           Thornvale::Bowfolk::AbilityType type);

private:
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy_;
    std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages_;
    std::shared_ptr<Engine::Prefs> prefs_;
    Thornvale::Bowfolk::AbilityType type_;
    bool paid_ = false;
};

}  // namespace Bowfolk
