#include "battle/units/chest_reward.h"

#include <utility>

#include "engine/io/prefs.h"
#include "engine/log/log.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk {

using Thornvale::Bowfolk::AbilityType;

ChestReward::ChestReward(std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economy,
                         std::shared_ptr<Thornvale::Bowfolk::Save::GameStagesSave> stages,
                         std::shared_ptr<Engine::Prefs> prefs, AbilityType type)
    : economy_(std::move(economy)), stages_(std::move(stages)), prefs_(std::move(prefs)), type_(type) {}

ChestReward::~ChestReward() {
    // A flight that ended without arriving or being killed (its tweens dropped with the world)
    // still owes the charge.
    if (!paid_) Pay();
}

bool ChestReward::Pay() {
    if (paid_) return false;
    paid_ = true;
    AddAbility(economy_.get(), prefs_.get(), type_);
    if (stages_) stages_->SetChestDestroyed(true);
    return true;
}

bool ChestReward::AddAbility(Thornvale::Bowfolk::Save::EconomySave* economy, Engine::Prefs* prefs,
                             AbilityType type) {
    const bool raised = economy != nullptr && type != AbilityType::None;
    // Like every count the player owns, a full one stays at the int range instead of wrapping.
    if (raised) economy->AddAbilityCount(type, 1);
    if (!economy) Engine::Log::Warning("[ChestReward] No economy save: the chest's charge is lost");
    if (prefs) prefs->Save();
    return raised;
}

}  // namespace Bowfolk
