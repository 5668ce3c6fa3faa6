#pragma once

namespace Engine {
class DiContainer;
}

namespace Thornvale::Bowfolk::Meta::DailyRewards {

// The daily reward calendar: its settings type and instance ("Settings/DailyRewardsSettings"),
// its record of the save document, the calendar under itself and its interfaces (the battle's
// IDailyRewards among them), the applicator that grants its days, and the start-up presenter
// of the free daily reward.
void BindDailyReward(Engine::DiContainer& container);

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
