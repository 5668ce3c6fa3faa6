/*
 * Checks the CreateScreen and CloseScreen command steps inside sequences bound to the Fired
 * signal. Each test binds its own sequence, calls Start to create the instances and open the
 * screen controller, then fires the signal and steps the world. NoteScreens and Ran sit at the end
 * of sequences and write to a shared Journal, which shows when the sequence was released and which
 * screens were active at that moment.
 */
#include "framework/ui/create_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/signal_bus.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/ui/close_screen.h"
#include "tests/framework/ui/screen_test_world.h"

namespace CreateScreenTest {

using ScreenTest::ClosablePopup;
using ScreenTest::OtherScreen;
using ScreenTest::PlainScreen;
using ScreenTest::SlowScreen;
using Thornvale::Core::BindSignalToCommand;
using Thornvale::UI::CloseScreen;
using Thornvale::UI::CreateScreen;

struct Fired {};

// What ran after the screen steps, and what the screens looked like then.
struct Journal {
    std::vector<std::string> lines;
};
class NoteScreens : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& in) {
        journal_ = in.Get<Journal>();
        // Takes the provider and not the controller itself, which may not exist yet at injection;
        // Execute asks for the instance when it runs.
        controller_ = in.Get<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    }

protected:
    void Execute() override {
        // Builds one line per run, such as "after: SlowScreen (closing) OtherScreen", in the order
        // of ActiveScreens; with no screens it stays "after:".
        std::string line = "after:";
        for (auto* screen : controller_->instance()->ActiveScreens())
            line += " " + screen->gameObject().name() + (screen->IsClosing() ? " (closing)" : "");
        journal_->lines.push_back(line);
    }

private:
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controller_;
};

// Notes that the sequence got this far.
class Ran : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    // Does not touch the controller, so it also works in the sequence without one, where
    // NoteScreens would go through a provider that has no instance.
    void Execute() override { journal_->lines.push_back("ran"); }

private:
    std::shared_ptr<Journal> journal_;
};

// A screen class whose template is missing from the asset store.
class Unloadable : public Thornvale::UI::UIScreen {};

struct ScreenCommandFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Thornvale::UI::UIController* c = nullptr;

    // Stops short of CreateEagerInstances, because each test still has to bind its sequence first.
    ScreenCommandFixture() {
        w.container.signalBus().DeclareSignal<Fired>();
        w.container.Bind<Journal>().FromInstance(journal);
    }
    // Call this once the sequence is bound; until then c is null, and Add needs it.
    void Start() {
        w.container.CreateEagerInstances();
        c = &w.Open();
    }
    void Fire() { w.container.signalBus().Fire(Fired{}); }
    // Opens a screen directly through the controller and waits for it, without going through the
    // commands under test. Gives null when the opening failed, besides the failed expectation when
    // the wait did not succeed.
    template <typename T>
    T* Add() {
        Engine::Task<T*> task = c->AddScreenAsync<T>();
        EXPECT_TRUE(w.Await(task));
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }
};

TEST_F(ScreenCommandFixture, ClosesWhatIsOpenThenHoldsTheSequenceUntilTheNewScreenExists) {
    BindSignalToCommand<Fired>(w.container)
        .To<CloseScreen<PlainScreen>>()
        .To<CloseScreen<SlowScreen>>()
        .To<CreateScreen<OtherScreen>>()
        .To<NoteScreens>();
    Start();
    ASSERT_NE(Add<SlowScreen>(), nullptr);
    Fire();
    EXPECT_TRUE(journal->lines.empty()) << "the create step holds the sequence while the screen loads";
    w.world.Step(1);
    // PlainScreen was not open and its close step simply passed. SlowScreen is still closing here,
    // so a close step does not wait for the animation, while the create step does wait for its
    // screen.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"after: SlowScreen (closing) OtherScreen"}));
    OtherScreen* other = nullptr;
    ASSERT_TRUE(c->TryGetActiveScreen(other));
    EXPECT_FALSE(other->IsClosing());
    w.world.Step(70);
    EXPECT_FALSE(c->HasActiveScreen<SlowScreen>()) << "its close animation ran on meanwhile";
}

TEST_F(ScreenCommandFixture, CreatingAnOpenClassMakesASecondInstanceAndClosingTakesTheOldest) {
    BindSignalToCommand<Fired>(w.container).To<CreateScreen<ClosablePopup>>();
    Start();
    ClosablePopup* first = Add<ClosablePopup>();
    Fire();
    w.world.Step(1);
    ASSERT_EQ(c->ActiveScreensCount(), 2);
    // The newest screen is last in ActiveScreens, so this is the one the command made.
    ClosablePopup* second = static_cast<ClosablePopup*>(c->ActiveScreens().back());
    EXPECT_NE(first, second);

    // A child container with its own Fired signal keeps this closing sequence apart from the
    // creating one already bound on the parent, while the controller is still found through the
    // parent.
    Engine::DiContainer closing(&w.container);
    closing.signalBus().DeclareSignal<Fired>();
    BindSignalToCommand<Fired>(closing).To<CloseScreen<ClosablePopup>>();
    closing.CreateEagerInstances();
    closing.signalBus().Fire(Fired{});
    EXPECT_TRUE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());
}

TEST_F(ScreenCommandFixture, AScreenThatCannotOpenIsLoggedAndTheSequenceGoesOn) {
    BindSignalToCommand<Fired>(w.container).To<CreateScreen<Unloadable>>().To<NoteScreens>();
    Start();
    Engine::LogCapture log;
    Fire();
    w.world.Step(2);
    // The bare line shows that the sequence went on with no screen left behind by the failed
    // opening.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"after:"}));
    EXPECT_TRUE(
        log.ContainsFragment(Engine::LogLevel::Error, "[CreateScreen] Unloadable could not be opened:"));
}

TEST_F(ScreenCommandFixture, WithoutAScreenControllerTheStepsReportAndLetTheSequenceGo) {
    BindSignalToCommand<Fired>(w.container)
        .To<CloseScreen<PlainScreen>>()
        .To<CreateScreen<PlainScreen>>()
        .To<Ran>();
    // Creates the commands without Open, so no controller has registered when the signal fires.
    w.container.CreateEagerInstances();
    Engine::LogCapture log;
    Fire();
    // No step in between: without a controller the create step lets go inside Fire.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"ran"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[CreateScreen] No screen controller to open PlainScreen with"));
}

}  // namespace CreateScreenTest
