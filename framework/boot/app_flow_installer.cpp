#include "framework/boot/app_flow_installer.h"

#include "framework/boot/bowfolk_try_show_gdpr_command.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/initialize_modules_command.h"
#include "framework/boot/late_initialization_command.h"
#include "framework/boot/startup_signals.h"
#include "framework/boot/startup_steps/apply_fetched_configs_command.h"
#include "framework/boot/startup_steps/check_notification_intent_command.h"
#include "framework/boot/startup_steps/complete_save_mutation_from_player_prefs_command.h"
#include "framework/boot/startup_steps/init_configs_fetching_command.h"
#include "framework/boot/startup_steps/initialize_force_update_command.h"
#include "framework/boot/startup_steps/initialize_settings_command.h"
#include "framework/boot/startup_steps/initialize_shop_command.h"
#include "framework/boot/startup_steps/lock_analytics_command.h"
#include "framework/boot/startup_steps/process_firebase_ab_groups_command.h"
#include "framework/boot/startup_steps/social_service_sign_in_command.h"
#include "framework/boot/startup_steps/start_level_loading_command.h"
#include "framework/boot/startup_steps/start_processing_saves_command.h"
#include "framework/boot/startup_steps/try_unblock_saves_command.h"
#include "framework/boot/startup_steps/unlock_analytics_command.h"
#include "framework/boot/startup_steps/wait_and_apply_save_command.h"
#include "framework/boot/technical_initialization_commands.h"
#include "framework/boot/technical_initialization_finish_command.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/signal_wrapper.h"

namespace Bowfolk {

void AppFlowInstaller::InstallBindings(Engine::DiContainer& container) {
    using namespace StartupSteps;
    Thornvale::Core::BindSignalToCommand<StartApp>(container)
        .To<LockAnalyticsCommand>()
        .To<TechnicalInitializationCommands>()
        .To<InitConfigsFetchingCommand>()
        .To<StartProcessingSavesCommand>()
        .To<InitializeShopCommand>()
        .To<BowfolkTryShowGDPRCommand>()
        .To<ApplyFetchedConfigsCommand>()
        .To<Thornvale::Core::InitializeModulesCommand>()
        .To<UnlockAnalyticsCommand>()
        .To<InitializeSettingsCommand>()
        .To<WaitAndApplySaveCommand>()
        .To<TryUnblockSavesCommand>()
        .To<InitializeForceUpdateCommand>()
        .To<CompleteSaveMutationFromPlayerPrefsCommand>()
        .To<SocialServiceSignInCommand>()
        .To<ProcessFirebaseAbGroupsCommand>()
        .To<StartLevelLoadingCommand>()
        .To<Thornvale::Core::LateInitializationCommand>()
        .To<CheckNotificationIntentCommand>()
        .To<Thornvale::Core::SignalWrapper<InitializationCompleted>>()
        .To<TechnicalInitializationFinishCommand>();
}

}  // namespace Bowfolk
