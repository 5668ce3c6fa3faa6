/*
 * Registers the daily reward calendar with the container: its settings and save types, the
 * calendar and its applicator, and the start-up presenter. The calendar window resolves its
 * services from bindings like these.
 */
#include "meta/daily_rewards_bindings.h"

#include <memory>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/lifecycle_interfaces.h"
#include "framework/boot/i_late_initializable.h"
#include "meta/daily_rewards/daily_rewards.h"
#include "meta/daily_rewards/daily_rewards_applicator.h"
#include "meta/daily_rewards/daily_rewards_save_data.h"
#include "meta/daily_rewards/daily_rewards_settings.h"
#include "meta/flow/free_reward_startup_presenter.h"
#include "persistence/saves/save_type_catalogue.h"
#include "persistence/settings/settings_instance.h"
#include "persistence/settings/settings_type_registry.h"

namespace Thornvale::Bowfolk::Meta::DailyRewards {

void BindDailyReward(Engine::DiContainer& container) {
    auto types = std::make_shared<Thornvale::Settings::SettingsTypeRegistry>();
    types->Register<DailyRewardsSettings>();
    container.Bind<Thornvale::Settings::SettingsTypeRegistry>().FromInstance(types);
    container.Bind<Thornvale::Saves::SaveTypeList>().FromInstance(
        Thornvale::Saves::SaveTypeList::Of<DailyRewardsSaveData>());

    // One shared object answers to all of these types, so the calendar that is ticked and saved is
    // the same one the window claims from. Binding an interface separately could create a second
    // calendar with its own state.
    container
        .Bind<DailyRewards, Engine::IInitializable, Engine::ITickable, Thornvale::Saves::ISaveable,
              Thornvale::Saves::ISaveableOf<DailyRewardsSaveData>, ::Bowfolk::IDailyRewards>()
        .To<DailyRewards>()
        .AsSingle();
    container.Bind<DailyRewardsApplicator>().To<DailyRewardsApplicator>().AsSingle();
    // The window and day nodes look up a settings instance of this type; if they find none, the
    // window logs an error and builds no days.
    Thornvale::Settings::BindSettingsInstance<DailyRewardsSettings>(container);
    // The free daily reward's start-up offer, once the calendar's services are in place.
    container.Bind<Flow::FreeRewardStartupPresenter, Engine::IInitializable, Core::ILateInitializable>()
        .To<Flow::FreeRewardStartupPresenter>()
        .AsSingle();
}

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
