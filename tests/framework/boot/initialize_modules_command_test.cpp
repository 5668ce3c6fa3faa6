/*
 * Drives InitializeModulesCommand through a real signal firing: one initializer is injected,
 * prepared and awaited before the next is touched, and the following command runs after the last.
 * Run puts the given modules into a holder, starts the container and fires Go. The initializers
 * and the After command write to one shared Journal, whose order the tests compare. A waiting
 * initializer parks a completion source there, so the test decides when its preparation ends.
 */
#include "framework/boot/initialize_modules_command.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "framework/boot/module_installer.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/lockable_command.h"

namespace InitializeModulesCommandTest {

using Engine::LogLevel;
using Thornvale::Core::IModuleInitializer;
using Thornvale::Core::InitializersHolder;

struct Go {};

struct Journal {
    std::vector<std::string> lines;
    // One entry per waiting initializer, in the order they were prepared; a test completes them by
    // index.
    std::vector<Engine::TaskCompletionSource<void>> pending;
};

// How Prepare ends: already completed, held until the test completes it, thrown out of the call
// itself, or returned as a faulted task. The last two reach the command by different routes, and
// the tests expect the same handling for both.
enum class Mode { Finish, Wait, Throw, Fault };

// The number and the mode are template arguments so that each module's initializer is a type of
// its own, with its own name in the log lines.
template <int N, Mode M>
class Initializer final : public IModuleInitializer {
public:
    void Inject(Engine::Injector& in) override {
        journal_ = in.Get<Journal>();
        journal_->lines.push_back("inject " + std::to_string(N));
    }
    Engine::Task<void> Prepare() override {
        journal_->lines.push_back("prepare " + std::to_string(N));
        switch (M) {
            case Mode::Finish:
                return Engine::Task<void>::CompletedTask();
            case Mode::Wait:
                // The source stays in the journal, so it outlives this call and the test can
                // complete it later.
                journal_->pending.emplace_back();
                return journal_->pending.back().task();
            case Mode::Throw:
                throw std::runtime_error("no service");
            case Mode::Fault:
                return Engine::Task<void>::FromException(
                    std::make_exception_ptr(std::runtime_error("timed out")));
        }
        return {};
    }

private:
    std::shared_ptr<Journal> journal_;
};

template <int N, Mode M = Mode::Finish>
class Module final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer&) override {}
    std::shared_ptr<IModuleInitializer> moduleInitializer() override {
        return std::make_shared<Initializer<N, M>>();
    }
};

// Supplies no initializer of its own, so the tests expect it to add neither a wait nor a name to
// the logged list.
class Bare final : public Thornvale::Core::ModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer&) override {}
};

class After final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    void Execute() override { journal_->lines.push_back("next step"); }

private:
    std::shared_ptr<Journal> journal_;
};

class InitializeModulesFixture : public testing::Test {
protected:
    InitializeModulesFixture() {
        Engine::Log::SetConsoleEnabled(false);
        container.Bind<Journal>().FromInstance(journal);
        container.signalBus().DeclareSignal<Go>();
        Thornvale::Core::BindSignalToCommand<Go>(container)
            .To<Thornvale::Core::InitializeModulesCommand>()
            .To<After>();
    }
    ~InitializeModulesFixture() override {
        // Runs before the members are destroyed, so sources that a test left open are released
        // while the container still exists.
        journal->pending.clear();
        Engine::Log::SetConsoleEnabled(true);
    }

    template <typename... Modules>
    void Run() {
        std::vector<std::unique_ptr<Thornvale::Core::IModuleInstaller>> owned;
        (owned.push_back(std::make_unique<Modules>()), ...);
        // Non-owning pointers in template argument order, which the fold above keeps; the tests
        // expect the initializers to run in this order.
        std::vector<Thornvale::Core::IModuleInstaller*> modules;
        for (auto& m : owned) modules.push_back(m.get());
        container.Bind<InitializersHolder>().FromInstance(std::make_shared<InitializersHolder>(modules));
        container.CreateEagerInstances();
        // Returns as soon as a command has to wait, so with a waiting module Run comes back while
        // the sequence is still held.
        container.signalBus().Fire<Go>();
    }

    // The space before the closing tag stays when names is empty, so an empty list leaves two
    // spaces after the colon.
    static std::string Line(const std::string& names) {
        return "<color=green>Initialized modules ordered by priority: " + names + " </color>";
    }

    Engine::LogCapture capture;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::DiContainer container;
};

TEST_F(InitializeModulesFixture, PreparesOneAtATimeInModuleOrderAndHoldsUntilTheLast) {
    Run<Module<1, Mode::Wait>, Bare, Module<2, Mode::Wait>>();
    // Module 2 is not even injected while module 1 waits.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"inject 1", "prepare 1"}));
    // Completing the source carries the command on inside this call, so the journal can be
    // compared at once, without stepping anything.
    journal->pending[0].TrySetResult();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"inject 1", "prepare 1", "inject 2", "prepare 2"}));
    EXPECT_TRUE(capture.Lines(LogLevel::Info).empty());
    journal->pending[1].TrySetResult();
    EXPECT_EQ(journal->lines.back(), "next step");
    EXPECT_EQ(capture.Lines(LogLevel::Info),
              (std::vector<std::string>{Line(Engine::TypeName<Initializer<1, Mode::Wait>>() + ", " +
                                             Engine::TypeName<Initializer<2, Mode::Wait>>())}));
}

TEST_F(InitializeModulesFixture, WithNoInitializersLogsAnEmptyListAndGoesOnAtOnce) {
    Run<Bare>();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"next step"}));
    EXPECT_EQ(capture.Lines(LogLevel::Info), (std::vector<std::string>{Line("")}));
}

TEST_F(InitializeModulesFixture, AFailedPreparationIsLoggedByNameAndTheOthersStillRun) {
    // One throw, one faulted task and one success: neither failure ends the loop, so all six
    // inject and prepare lines appear before the next step.
    Run<Module<1, Mode::Throw>, Module<2, Mode::Fault>, Module<3>>();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"inject 1", "prepare 1", "inject 2", "prepare 2",
                                                        "inject 3", "prepare 3", "next step"}));
    EXPECT_EQ(capture.Lines(LogLevel::Error),
              (std::vector<std::string>{
                  "[InitializeModulesCommand] The module initializer " +
                      Engine::TypeName<Initializer<1, Mode::Throw>>() + " failed: no service",
                  "[InitializeModulesCommand] The module initializer " +
                      Engine::TypeName<Initializer<2, Mode::Fault>>() + " failed: timed out"}));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
}

}  // namespace InitializeModulesCommandTest
