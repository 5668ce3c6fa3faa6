/*
 * Binds the StartApp signal to the start-up chain, one To call per step, with the order of the
 * calls as the order of the run. LockAnalyticsStep comes first, and UnlockAnalyticsStep follows
 * only after the consent, config and module steps. The wrapped InitializationCompleted signal
 * comes next to last, just before the finishing command.
 */
#include "framework/boot/app_flow_installer.h"

#include "framework/boot/bowfolk_try_show_gdpr_command.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/initialize_modules_command.h"
#include "framework/boot/late_initialization_command.h"
#include "framework/boot/startup_signals.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/boot/technical_initialization_commands.h"
#include "framework/boot/technical_initialization_finish_command.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/signal_wrapper.h"

namespace Bowfolk {

void AppFlowInstaller::InstallBindings(Engine::DiContainer& container) {
    // Moving a line changes what has run before a step. Some work is split across the chain:
    // StartProcessingSavesStep stands early and WaitAndApplySaveStep much later, with the shop,
    // consent and module steps between them.
    Thornvale::Core::BindSignalToCommand<StartApp>(container)
        .To<LockAnalyticsStep>()
        .To<TechnicalInitializationCommands>()
        .To<InitConfigsFetchingStep>()
        .To<StartProcessingSavesStep>()
        .To<InitializeShopStep>()
        .To<BowfolkTryShowGDPRCommand>()
        .To<ApplyFetchedConfigsStep>()
        .To<Thornvale::Core::InitializeModulesCommand>()
        .To<UnlockAnalyticsStep>()
        .To<InitializeSettingsStep>()
        .To<WaitAndApplySaveStep>()
        .To<TryUnblockSavesStep>()
        .To<InitializeForceUpdateStep>()
        .To<CompleteSaveMutationFromPlayerPrefsStep>()
        .To<SocialServiceSignInStep>()
        .To<ProcessFirebaseAbGroupsStep>()
        .To<StartLevelLoadingStep>()
        .To<Thornvale::Core::LateInitializationCommand>()
        .To<CheckNotificationIntentStep>()
        .To<Thornvale::Core::SignalWrapper<InitializationCompleted>>()
        .To<TechnicalInitializationFinishCommand>();
}

}  // namespace Bowfolk
