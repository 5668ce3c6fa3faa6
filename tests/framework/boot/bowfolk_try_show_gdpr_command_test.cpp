/*
 * Fires one signal through a chain of two commands and checks that the consent command holds back
 * the next until the consent flow reports its end. The consent double, the signal subscribers and
 * the second command all write to one journal, so a single comparison covers their relative order.
 * The test compares it twice, once while the flow is open and once after it has finished.
 */
#include "framework/boot/bowfolk_try_show_gdpr_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "framework/boot/consent_flow_completed.h"
#include "framework/boot/startup_signals.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/lockable_command.h"

namespace BowfolkTryShowGDPRCommandTest {

using namespace Bowfolk;

struct Go {};

struct Journal {
    std::vector<std::string> lines;
};

// A consent flow that finishes when the test says so.
class DeferredConsent final : public IUserConsentManager {
public:
    explicit DeferredConsent(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}
    void StartFlow(std::function<void()> onFlowFinished, bool flag) override {
        journal_->lines.push_back(std::string("flow started, flag ") + (flag ? "true" : "false"));
        // Keeps the callback without calling it, which leaves the flow open until the test calls
        // it.
        finish = std::move(onFlowFinished);
    }
    bool NeedShowCmpButton() const override { return false; }
    Engine::Task<void> ShowTermsAndPrivacy(bool, std::string) override { co_return; }
    Engine::Task<void> ShowCmpFromSettings() override { co_return; }
    std::function<void()> finish;

private:
    std::shared_ptr<Journal> journal_;
};

// Follows the consent command in the chain; its line proves that the chain went on.
class NextStep final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    void Execute() override { journal_->lines.push_back("next step"); }

private:
    std::shared_ptr<Journal> journal_;
};

TEST(BowfolkTryShowGDPRCommand, MarksTheStepAroundTheFlowAndHoldsUntilItFinishes) {
    Engine::DiContainer container;
    auto journal = std::make_shared<Journal>();
    auto consent = std::make_shared<DeferredConsent>(journal);
    container.Bind<Journal>().FromInstance(journal);
    container.Bind<IUserConsentManager>().FromInstance(consent);
    Engine::SignalBus& bus = container.signalBus();
    // The signals are declared before the subscriptions below and before anything is fired.
    bus.DeclareSignal<Go>();
    bus.DeclareSignal<TechnicalStepStart>();
    bus.DeclareSignal<TechnicalStepFinish>();
    bus.DeclareSignal<Thornvale::Gdpr::ConsentFlowCompleted>();
    auto started = bus.Subscribe<TechnicalStepStart>(
        [&](const TechnicalStepStart& s) { journal->lines.push_back("start " + s.StepName); });
    auto completed = bus.Subscribe<Thornvale::Gdpr::ConsentFlowCompleted>(
        [&] { journal->lines.push_back("consent completed"); });
    auto finished = bus.Subscribe<TechnicalStepFinish>(
        [&](const TechnicalStepFinish& s) { journal->lines.push_back("finish " + s.StepName); });
    // The order of the To calls is the order of running, so NextStep waits for the consent
    // command.
    Thornvale::Core::BindSignalToCommand<Go>(container).To<BowfolkTryShowGDPRCommand>().To<NextStep>();
    container.CreateEagerInstances();

    bus.Fire<Go>();
    // With the flow still open there must be no completion, no finished step and no next command.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"start user_consent_start", "flow started, flag false"}));
    // Moved into a local first, so the function does not sit in the consent object while it runs.
    auto finish = std::move(consent->finish);
    finish();
    // The completion signal comes before the finish of the step, and the next command runs only
    // after both.
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"start user_consent_start", "flow started, flag false",
                                        "consent completed", "finish user_consent_finish", "next step"}));
}

}  // namespace BowfolkTryShowGDPRCommandTest
