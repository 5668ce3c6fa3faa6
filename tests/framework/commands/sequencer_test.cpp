/*
 * Exercises chains of commands bound to signals: a firing runs the commands one after another,
 * each made when its turn comes and released once it has finished. A chain can be held by a lock
 * or an unfinished task, stopped by a cancel or an exception, and overlapped by another firing of
 * the same signal. The commands write to a shared Journal, and the tests compare its lines or the
 * captured log. Each fixture test binds its chains, calls Start and only then fires.
 */
#include "framework/commands/sequencer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/routines/task_completion_source.h"
#include "framework/commands/bind_signal_command_to_binder.h"
#include "framework/commands/command.h"
#include "framework/commands/lockable_command.h"

namespace SequencerTest {

using Engine::LogLevel;
using Thornvale::Core::BindSignalToCommand;
using Thornvale::Core::Command;
using Thornvale::Core::LockableCommand;

struct Fired {
    // Zero counts as no value: Note leaves the suffix out for it, so a plain Fire gives "run 1"
    // and Fire(4) gives "run 1 value 4".
    int value = 0;
};
struct Other {};

// What the commands of a test did, and the commands that hold their sequence.
struct Journal {
    std::vector<std::string> lines;
    // Strong references, so a held command stays alive until the test or the fixture's destructor
    // clears the list.
    std::vector<std::shared_ptr<LockableCommand>> held;
    std::vector<Engine::TaskCompletionSource<void>> pending;
};

// Notes its number, and the signal's value when it is given the signal.
template <int N>
class Note : public LockableCommand {
public:
    // Called when the command is created, so the "made" line marks creation, not binding.
    void Inject(Engine::Injector& in) {
        journal_ = in.Get<Journal>();
        // TryGet, because a Note can also sit in a chain of Other, where there is no Fired to
        // give.
        signal_ = in.TryGet<Fired>();
        journal_->lines.push_back("made " + std::to_string(N));
    }
    // The check covers a Note that is destroyed without having been injected, when there is no
    // journal to write to.
    ~Note() override {
        if (journal_) journal_->lines.push_back("gone " + std::to_string(N));
    }

protected:
    void Execute() override {
        journal_->lines.push_back(
            "run " + std::to_string(N) +
            (signal_ && signal_->value ? " value " + std::to_string(signal_->value) : ""));
    }

private:
    std::shared_ptr<Journal> journal_;
    std::shared_ptr<Fired> signal_;
};

// Holds its sequence until the test unlocks it.
class Hold : public LockableCommand {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    void Execute() override {
        journal_->lines.push_back("hold");
        // Taken before Execute returns, so the sequence finds the command locked and waits.
        Lock();
        // shared_from_this needs the command to be owned by a shared_ptr already, and the cast
        // brings the result to the type the journal keeps.
        journal_->held.push_back(std::static_pointer_cast<LockableCommand>(shared_from_this()));
    }

private:
    std::shared_ptr<Journal> journal_;
};

// The lock is gone again before Execute returns, so the sequence has nothing left to wait for.
class UnlockInside : public LockableCommand {
protected:
    void Execute() override {
        Lock();
        Unlock();
    }
};

// The flag chooses between a cancel that logs a warning and one that leaves the log empty.
template <bool Loud>
class CancelHere : public LockableCommand {
protected:
    void Execute() override { Cancel(Loud); }
};

class Throw : public LockableCommand {
protected:
    void Execute() override { throw std::runtime_error("broken step"); }
};

struct Missing {};
// Asks for a service nobody bound: its creation fails.
class NeedsMissing : public LockableCommand {
public:
    void Inject(Engine::Injector& in) { in.Get<Missing>(); }

protected:
    void Execute() override {}
};

// Asynchronous work that finishes when the test completes its task.
class Await : public Command {
public:
    void Inject(Engine::Injector& in) { journal_ = in.Get<Journal>(); }

protected:
    Engine::Task<void> Execute() override {
        journal_->pending.emplace_back();
        return journal_->pending.back().task();
    }

private:
    std::shared_ptr<Journal> journal_;
};

class SequencerFixture : public testing::Test {
protected:
    SequencerFixture() {
        container.signalBus().DeclareSignal<Fired>();
        container.signalBus().DeclareSignal<Other>();
        container.Bind<Journal>().FromInstance(journal);
        Engine::Log::SetConsoleEnabled(false);
    }
    ~SequencerFixture() override {
        // The journal keeps held commands, and they keep the journal.
        journal->held.clear();
        journal->pending.clear();
        Engine::Log::SetConsoleEnabled(true);
    }

    void Start() { container.CreateEagerInstances(); }
    void Fire(int value = 0) { container.signalBus().Fire(Fired{value}); }
    // Keeps the run and hold lines and drops the made and gone ones, so tests of the order do not
    // depend on object lifetimes. Searching backwards from position 0 can match only at the start
    // of the line.
    std::vector<std::string> Runs() const {
        std::vector<std::string> runs;
        for (const auto& line : journal->lines)
            if (line.rfind("run", 0) == 0 || line == "hold") runs.push_back(line);
        return runs;
    }

    Engine::LogCapture capture;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    Engine::DiContainer container;
};

TEST_F(SequencerFixture, RunsTheChainInDeclarationOrderOncePerFiring) {
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<Note<2>>().To<Note<3>>();
    // A chain on another signal, which must stay silent when Fired is fired.
    BindSignalToCommand<Other>(container).To<Note<9>>();
    Start();
    // One subscription per chain, however long the chain.
    EXPECT_EQ(container.signalBus().SubscriberCount(typeid(Fired)), 1u);
    Fire(4);
    Fire(5);
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1 value 4", "run 2 value 4", "run 3 value 4",
                                                "run 1 value 5", "run 2 value 5", "run 3 value 5"}));
}

TEST_F(SequencerFixture, MakesEachCommandOnlyAfterTheOneBeforeFinishedAndDropsIt) {
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<Hold>().To<Note<2>>();
    Start();
    Fire();
    // The firing ran synchronously up to the command that waits; the next is not made yet.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"made 1", "run 1", "gone 1", "hold"}));
    // The sequence goes on inside this call: Note 2 is made, run and released before Unlock
    // returns.
    journal->held.front()->Unlock();
    EXPECT_EQ(journal->lines,
              (std::vector<std::string>{"made 1", "run 1", "gone 1", "hold", "made 2", "run 2", "gone 2"}));
}

TEST_F(SequencerFixture, OverlappingFiringsRunIndependentSequences) {
    BindSignalToCommand<Fired>(container).To<Hold>().To<Note<1>>();
    Start();
    Fire(1);
    Fire(2);
    // Each firing made its own Hold, so the two can be released separately.
    ASSERT_EQ(journal->held.size(), 2u);
    // Only the first sequence moves on, and it still carries its own signal value, 1.
    journal->held[0]->Unlock();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"hold", "hold", "run 1 value 1"}));
    journal->held[0]->Unlock();  // a second unlock does nothing
    journal->held[1]->Unlock();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"hold", "hold", "run 1 value 1", "run 1 value 2"}));
}

TEST_F(SequencerFixture, AnUnlockInsideExecuteDoesNotHold) {
    BindSignalToCommand<Fired>(container).To<UnlockInside>().To<Note<1>>();
    Start();
    Fire();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1"}));
}

TEST_F(SequencerFixture, AnAsynchronousCommandHoldsUntilItsTaskFinishes) {
    BindSignalToCommand<Fired>(container).To<Await>().To<Note<1>>();
    Start();
    Fire();
    EXPECT_TRUE(Runs().empty());
    journal->pending.front().TrySetResult();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1"}));
}

TEST_F(SequencerFixture, AQuietCancelStopsWithoutALine) {
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<CancelHere<false>>().To<Note<2>>();
    Start();
    Fire();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1"}));
    // Looks at entries of every level, not at warnings alone.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SequencerFixture, ALoudCancelListsExactlyTheSkippedCommands) {
    // The list starts after the canceling command: Note 1 has already run and is not named, while
    // Notes 2 and 3 are.
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<CancelHere<true>>().To<Note<2>>().To<Note<3>>();
    // The cancel is last here, so no names stand between the two line breaks of the message.
    BindSignalToCommand<Other>(container).To<Note<1>>().To<CancelHere<true>>();
    Start();
    Fire();
    container.signalBus().Fire<Other>();
    const std::string canceled = Engine::TypeName<CancelHere<true>>();
    EXPECT_EQ(capture.Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Command: " + canceled + " was canceled. Commands:\n" + Engine::TypeName<Note<2>>() + "\n" +
                      Engine::TypeName<Note<3>>() + "\nwere skipped",
                  "Command: " + canceled + " was canceled. Commands:\n\nwere skipped"}));
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1", "run 1"}));
}

TEST_F(SequencerFixture, AFailingCommandLogsTwoErrorsAndStopsTheSequence) {
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<Throw>().To<Note<2>>();
    Start();
    Fire();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1"}));
    const auto errors = capture.Lines(LogLevel::Error);
    // Stops the test before the indexing below could read past the end of a shorter list.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Error occurred while processing command for signal: " + Engine::TypeName<Fired>() +
                             ". See next log for more details");
    EXPECT_EQ(errors[1], "std::runtime_error: broken step");
    // Passed on as an unhandled fault of the firing, which is reported once more.
    ASSERT_EQ(errors.size(), 3u);
    // Looks only for the exception's message, so the wording around it is left open.
    EXPECT_NE(errors[2].find("broken step"), std::string::npos);
}

TEST_F(SequencerFixture, ACommandThatCannotBeMadeFailsLikeAThrowingOne) {
    // Commands are made inside the running sequence, so a failed injection is reported like a
    // failed Execute, and Note 1 does not run.
    BindSignalToCommand<Fired>(container).To<NeedsMissing>().To<Note<1>>();
    Start();
    Fire();
    EXPECT_TRUE(Runs().empty());
    EXPECT_TRUE(capture.Contains(
        LogLevel::Error, "Error occurred while processing command for signal: " + Engine::TypeName<Fired>() +
                             ". See next log for more details"));
}

TEST_F(SequencerFixture, DisposingTheContainerDropsHeldSequences) {
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<Hold>().To<Note<2>>();
    Start();
    Fire();
    // Watches the held command without keeping it alive. Once the journal's reference is cleared,
    // its end depends on the container letting the waiting sequence go.
    std::weak_ptr<LockableCommand> held = journal->held.front();
    journal->held.clear();
    container.Dispose();
    EXPECT_TRUE(held.expired());
    Fire();  // unsubscribed: nothing runs
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1", "hold"}));
}

// Throws if it is ever run, so a replacement that did not take effect would break the chain
// visibly.
class Slot : public LockableCommand {
protected:
    void Execute() override { throw std::logic_error("the slot itself never runs when replaced"); }
};

TEST_F(SequencerFixture, AReplacementRunsInTheSlotsPlace) {
    // The slot stands on both sides of the cancel: the first shows that the replacement runs, the
    // second that the list of skipped commands names the replacement and not the slot.
    BindSignalToCommand<Fired>(container).To<Note<1>>().To<Slot>().To<CancelHere<true>>().To<Slot>();
    // Bound after the chain that uses the slot and before Start, and it applies to both places.
    Thornvale::Core::BindCommandReplacement<Slot, Note<7>>(container);
    Start();
    Fire();
    EXPECT_EQ(Runs(), (std::vector<std::string>{"run 1", "run 7"}));
    EXPECT_TRUE(
        capture.ContainsFragment(LogLevel::Warning, "Commands:\n" + Engine::TypeName<Note<7>>() + "\nwere"));
}

// Builds a sequencer by hand, with no commands and no signal object; its task must already be
// complete when Execute returns.
TEST(Sequencer, AnEmptyListCompletesAtOnce) {
    Engine::DiContainer container;
    auto sequencer =
        Thornvale::Core::Sequencer::Create(container, std::make_shared<const Thornvale::Core::CommandList>(),
                                           Thornvale::Core::SignalPayload{"Nothing", nullptr, nullptr});
    EXPECT_TRUE(sequencer->Execute().IsCompletedSuccessfully());
}

}  // namespace SequencerTest
