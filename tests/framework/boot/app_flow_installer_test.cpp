/*
 * Installs the start-up modules in a container, fires StartApp and checks which steps run, in what
 * order and with what log lines. Steps and signal subscriptions write to one shared journal, so
 * their order relative to each other can be compared. Replacements for steps are bound first, then
 * InstallModules runs, then the subscriptions are made, and StartApp comes last. The whole
 * sequence runs inside that Fire call, as the journal and log are read right after it.
 */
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
#include "framework/boot/startup_signals.h"
#include "framework/boot/startup_steps/pending_startup_steps.h"
#include "framework/boot/technical_initialization_commands.h"
#include "framework/boot/technical_initialization_finish_command.h"
#include "framework/commands/command_type.h"
#include "framework/commands/lockable_command.h"
#include "framework/commands/signal_wrapper.h"
#include "tests/framework/boot/consent_module_stand_in.h"
#include "tests/framework/boot/game_root_stand_in.h"

namespace AppFlowInstallerTest {

using namespace Bowfolk;

// One instance is shared by the fixture and the recording steps through the container.
struct Journal {
    std::vector<std::string> lines;
};

// A place's name as the sequence's log lines give it, without namespaces.
template <typename TStep>
std::string StepNameOf() {
    // Cuts after the last scope mark: "Thornvale::Core::InitializeModulesCommand" gives
    // "InitializeModulesCommand". A name without a scope is returned whole.
    const std::string name = Thornvale::Core::CommandTypeOf<TStep>().name;
    const size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Stands in a step's place and notes which step ran.
template <typename TStep>
class Record final : public Thornvale::Core::LockableCommand {
public:
    // Has to run before Execute, which uses the journal without a null check.
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    // Notes the name of the step it replaces and not its own, and takes no lock, so the sequence
    // moves on at once.
    void Execute() override { journal_->lines.push_back(StepNameOf<TStep>()); }

private:
    std::shared_ptr<Journal> journal_;
};

// Ends the sequence in its place, with the cancel line.
class CancelWithLog final : public Thornvale::Core::LockableCommand {
protected:
    void Execute() override { Cancel(true); }
};

// A layer's own command in a place.
class FilledStep final : public Thornvale::Core::LockableCommand {
protected:
    // Does nothing on purpose: the cancel test needs only its type name in the list of skipped
    // commands.
    void Execute() override {}
};

// The fold over the comma operator makes one binding per step type. The order of the arguments
// does not set the order in which the steps run.
template <typename... Steps>
void RecordSteps(Engine::DiContainer& container) {
    (Thornvale::Core::BindCommandReplacement<Steps, Record<Steps>>(container), ...);
}

class AppFlowFixture : public testing::Test {
protected:
    AppFlowFixture() {
        // The console switch is global to the log, so the destructor turns it back on for the
        // tests that follow. The capture below still receives the lines.
        Engine::Log::SetConsoleEnabled(false);
        // Binds the fixture's own journal, so whatever the steps write can be read here.
        container.Bind<Journal>().FromInstance(journal);
    }
    ~AppFlowFixture() override { Engine::Log::SetConsoleEnabled(true); }

    // The modules start-up needs, installed as the application installer installs them.
    void InstallModules() {
        // The installers are locals and are gone when this method returns, so nothing they bind
        // may point back to them.
        BootTestSupport::GameModuleStandIn game;
        AppFlowInstaller flow;
        Thornvale::Core::CoreInstaller core;
        BootTestSupport::ConsentModuleStandIn consent;
        Thornvale::Core::LateInitializableInstaller late;
        Thornvale::Core::AppInstaller::InstallModules(container, {&game, &flow, &core, &consent, &late});
        // Comes after all modules are installed, so an eager object can depend on a binding from
        // any of them.
        container.CreateEagerInstances();
    }
    template <typename TSignal>
    Engine::Connection Note(std::string text) {
        // The text is captured by value because the subscription outlives this call. The caller
        // keeps the returned connection for as long as it wants to listen.
        return container.signalBus().Subscribe<TSignal>([this, text] { journal->lines.push_back(text); });
    }

    Engine::LogCapture capture;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Declared last and so destroyed first, while the journal and the log capture are still there
    // for anything it owns.
    Engine::DiContainer container;
};

TEST_F(AppFlowFixture, StartAppRunsTheTwentyOneStepsInOrder) {
    // Nineteen places get a recorder. The other two of the twenty-one are the closing ones, which
    // fire signals and are seen through the subscriptions below.
    RecordSteps<LockAnalyticsStep, TechnicalInitializationCommands, InitConfigsFetchingStep,
                StartProcessingSavesStep, InitializeShopStep, BowfolkTryShowGDPRCommand,
                ApplyFetchedConfigsStep, Thornvale::Core::InitializeModulesCommand, UnlockAnalyticsStep,
                InitializeSettingsStep, WaitAndApplySaveStep, TryUnblockSavesStep, InitializeForceUpdateStep,
                CompleteSaveMutationFromPlayerPrefsStep, SocialServiceSignInStep, ProcessFirebaseAbGroupsStep,
                StartLevelLoadingStep, Thornvale::Core::LateInitializationCommand,
                CheckNotificationIntentStep>(container);
    InstallModules();
    auto completed = Note<InitializationCompleted>("InitializationCompleted");
    auto finished = Note<TechnicalInitializationFinish>("TechnicalInitializationFinish");
    container.signalBus().Fire<StartApp>();
    // The names are those of the command types and not of the aliases above: LockAnalyticsStep is
    // noted as LockAnalyticsCommand.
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
    // No step is replaced here, so the sequence has to get through the places that no layer has
    // filled.
    InstallModules();
    // Holds the connections until the end of the test, so each listener is still subscribed when
    // StartApp fires.
    auto subscriptions = std::vector<Engine::Connection>{};
    subscriptions.push_back(Note<TechnicalInitializationStart>("TechnicalInitializationStart"));
    // Start and finish signals get the same "step " prefix, since the step name itself ends in
    // _start or _finish.
    subscriptions.push_back(container.signalBus().Subscribe<TechnicalStepStart>(
        [this](const TechnicalStepStart& s) { journal->lines.push_back("step " + s.StepName); }));
    subscriptions.push_back(Note<Thornvale::Gdpr::ConsentFlowCompleted>("ConsentFlowCompleted"));
    subscriptions.push_back(container.signalBus().Subscribe<TechnicalStepFinish>(
        [this](const TechnicalStepFinish& s) { journal->lines.push_back("step " + s.StepName); }));
    subscriptions.push_back(Note<InitializationCompleted>("InitializationCompleted"));
    subscriptions.push_back(Note<TechnicalInitializationFinish>("TechnicalInitializationFinish"));
    container.signalBus().Fire<StartApp>();
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"TechnicalInitializationStart", "step user_consent_start",
                                        "ConsentFlowCompleted", "step user_consent_finish",
                                        "InitializationCompleted", "TechnicalInitializationFinish"}));
    // Places left empty must not count as errors.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info,
                                 "<color=green>Initialized modules ordered by priority: "
                                 "BootTestSupport::GameModuleStandIn::Initializer </color>"));
}

// The places the framework leaves to other layers keep their step names in the log.
TEST_F(AppFlowFixture, ACanceledStepListsTheSkippedPlacesByTheirStepNames) {
    // The cancel sits in the thirteenth place, so the eight places after it are skipped and
    // listed.
    Thornvale::Core::BindCommandReplacement<InitializeForceUpdateStep, CancelWithLog>(container);
    // Fills one of the skipped places, so the list shows both kinds of entry.
    Thornvale::Core::BindCommandReplacement<ProcessFirebaseAbGroupsStep, FilledStep>(container);
    InstallModules();
    container.signalBus().Fire<StartApp>();
    // Empty places appear by their bare step name, such as SocialServiceSignInCommand. Places with
    // a real command show its full type name with namespaces, as FilledStep and
    // LateInitializationCommand do. The text is compared as a whole, so a renamed type or a moved
    // step changes it.
    const std::string skipped =
        "Command: " + Engine::TypeName<CancelWithLog>() +
        " was canceled. Commands:\nCompleteSaveMutationFromPlayerPrefsCommand\nSocialServiceSignInCommand\n" +
        Engine::TypeName<FilledStep>() +
        "\nStartLevelLoadingCommand\nThornvale::Core::"
        "LateInitializationCommand\nCheckNotificationIntentCommand\n" +
        Engine::TypeName<Thornvale::Core::SignalWrapper<InitializationCompleted>>() +
        "\nBowfolk::TechnicalInitializationFinishCommand\nwere skipped";
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, skipped))
        << "an empty place by its step name, a filled one by its command";
}

}  // namespace AppFlowInstallerTest
