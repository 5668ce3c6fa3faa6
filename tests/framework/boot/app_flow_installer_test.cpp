#include "framework/boot/app_flow_installer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/boot/app_installer.h"
#include "framework/boot/bowfolk_try_show_gdpr_command.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/core_installer.h"
#include "framework/boot/initialization_completed.h"
#include "framework/boot/initialize_modules_command.h"
#include "framework/boot/late_initializable_installer.h"
#include "framework/boot/late_initialization_command.h"
#include "framework/boot/stand_ins/gdpr_installer.h"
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
#include "framework/commands/command_type.h"
#include "framework/commands/lockable_command.h"
#include "framework/game/bowfolk_installer.h"
#include "framework/game/bowfolk_registration.h"

namespace AppFlowInstallerTest {

using namespace Bowfolk;
using namespace Bowfolk::StartupSteps;

struct Journal {
    std::vector<std::string> lines;
};

// Stands in a step's place and notes which step ran.
template <typename TStep>
class Record final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    void Execute() override { journal_->lines.push_back(Engine::ShortTypeName<TStep>()); }

private:
    std::shared_ptr<Journal> journal_;
};

template <typename... Steps>
void RecordSteps(Engine::DiContainer& container) {
    (Thornvale::Core::BindCommandReplacement<Steps, Record<Steps>>(container), ...);
}

class AppFlowFixture : public testing::Test {
protected:
    AppFlowFixture() {
        Engine::Log::SetConsoleEnabled(false);
        container.Bind<Journal>().FromInstance(journal);
    }
    ~AppFlowFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // The modules start-up needs, installed as the application installer installs them.
    void InstallModules() {
        Bowfolk::RegisterFrameworkBowfolkBindings();
        Bowfolk::BowfolkInstaller game;
        AppFlowInstaller flow;
        Thornvale::Core::CoreInstaller core;
        Bowfolk::StandIns::GDPRInstaller consent;
        Thornvale::Core::LateInitializableInstaller late;
        Thornvale::Core::AppInstaller::InstallModules(container, {&game, &flow, &core, &consent, &late});
        container.CreateEagerInstances();
    }
    template <typename TSignal>
    Engine::Connection Note(std::string text) {
        return container.signalBus().Subscribe<TSignal>([this, text] { journal->lines.push_back(text); });
    }

    Engine::LogCapture capture;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::DiContainer container;
};

TEST_F(AppFlowFixture, StartAppRunsTheTwentyOneStepsInOrder) {
    RecordSteps<LockAnalyticsCommand, TechnicalInitializationCommands, InitConfigsFetchingCommand,
                StartProcessingSavesCommand, InitializeShopCommand, BowfolkTryShowGDPRCommand,
                ApplyFetchedConfigsCommand, Thornvale::Core::InitializeModulesCommand, UnlockAnalyticsCommand,
                InitializeSettingsCommand, WaitAndApplySaveCommand, TryUnblockSavesCommand,
                InitializeForceUpdateCommand, CompleteSaveMutationFromPlayerPrefsCommand,
                SocialServiceSignInCommand, ProcessFirebaseAbGroupsCommand, StartLevelLoadingCommand,
                Thornvale::Core::LateInitializationCommand, CheckNotificationIntentCommand>(container);
    InstallModules();
    auto completed = Note<InitializationCompleted>("InitializationCompleted");
    auto finished = Note<TechnicalInitializationFinish>("TechnicalInitializationFinish");
    container.signalBus().Fire<StartApp>();
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{
                  "LockAnalyticsCommand",           "TechnicalInitializationCommands",
                  "InitConfigsFetchingCommand",     "StartProcessingSavesCommand",
                  "InitializeShopCommand",          "BowfolkTryShowGDPRCommand",
                  "ApplyFetchedConfigsCommand",     "InitializeModulesCommand",
                  "UnlockAnalyticsCommand",         "InitializeSettingsCommand",
                  "WaitAndApplySaveCommand",        "TryUnblockSavesCommand",
                  "InitializeForceUpdateCommand",   "CompleteSaveMutationFromPlayerPrefsCommand",
                  "SocialServiceSignInCommand",     "ProcessFirebaseAbGroupsCommand",
                  "StartLevelLoadingCommand",       "LateInitializationCommand",
                  "CheckNotificationIntentCommand", "InitializationCompleted",
                  "TechnicalInitializationFinish"}));
}

TEST_F(AppFlowFixture, TheSequenceCompletesWithItsMarkersInOrder) {
    InstallModules();
    auto subscriptions = std::vector<Engine::Connection>{};
    subscriptions.push_back(Note<TechnicalInitializationStart>("TechnicalInitializationStart"));
    subscriptions.push_back(container.signalBus().Subscribe<TechnicalStepStart>(
        [this](const TechnicalStepStart& s) { journal->lines.push_back("step " + s.StepName); }));
    subscriptions.push_back(Note<ConsentFlowCompleted>("ConsentFlowCompleted"));
    subscriptions.push_back(container.signalBus().Subscribe<TechnicalStepFinish>(
        [this](const TechnicalStepFinish& s) { journal->lines.push_back("step " + s.StepName); }));
    subscriptions.push_back(Note<InitializationCompleted>("InitializationCompleted"));
    subscriptions.push_back(Note<TechnicalInitializationFinish>("TechnicalInitializationFinish"));
    container.signalBus().Fire<StartApp>();
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"TechnicalInitializationStart", "step user_consent_start",
                                        "ConsentFlowCompleted", "step user_consent_finish",
                                        "InitializationCompleted", "TechnicalInitializationFinish"}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "<color=green>Initialized modules ordered by priority: "
                                 "Bowfolk::BowfolkInstaller::Initializer </color>"));
}

}  // namespace AppFlowInstallerTest
