#include "platform/games_services/games_service_stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "engine/serialization/json_text.h"
#include "tests/engine/io/temp_directory.h"

namespace {

using Engine::LogLevel;
using Engine::Testing::ReadFile;
using Engine::Testing::TempDirectory;
using Engine::Testing::WriteFile;
using Platform::GamesServiceCatalogue;
using Platform::GamesServiceStandIn;
using Platform::GamesServiceStandInSettings;
using Platform::SignInStatus;
using Platform::StandInSignInOutcome;

GamesServiceCatalogue Catalogue() {
    GamesServiceCatalogue catalogue;
    // The number is how many steps an achievement takes: kills unlocks at 10, while 0 marks one
    // that unlocks in a single move and refuses increments. The last member hides an entry until
    // it is unlocked. The loading test finds entries by position, so the order matters: kills is 1
    // and secret is 2.
    catalogue.entries = {{"first", "First", "got it", "get it", 0, false},
                         {"kills", "Kills", "killed 10", "kill 10", 10, false},
                         {"secret", "Secret", "found", "?", 0, true}};
    return catalogue;
}

// One run of the app over a data directory.
struct AppRun {
    explicit AppRun(const std::filesystem::path& data, GamesServiceStandInSettings settings = {})
        : service(world, settings, Catalogue(), data) {
        // Tests read stored progress straight after building an AppRun, so the store has to be
        // loaded by the time this returns.
        service.Activate();
    }
    // Plays frames until nothing waits for an answer.
    void Settle() {
        // The limit of ten frames keeps a lost answer from hanging the test: the loop ends and the
        // caller sees an empty optional. The world's frame comes before the late tick because
        // answers are counted in frames and handed out in the tick.
        for (int frame = 0; frame < 10 && service.pendingAnswers() > 0; ++frame) {
            world.Frame();
            service.LateTick();
        }
    }
    std::optional<SignInStatus> SignIn(bool interactive) {
        std::optional<SignInStatus> answer;
        // The callback writes to a local variable, so Settle has to deliver the answer before this
        // function returns.
        const auto done = [&answer](SignInStatus status) { answer = status; };
        if (interactive)
            service.ManuallyAuthenticate(done);
        else
            service.Authenticate(done);
        Settle();
        return answer;
    }
    std::optional<bool> Move(const std::string& call, const std::string& id, int32_t steps = 0) {
        std::optional<bool> answer;
        const auto done = [&answer](bool ok) { answer = ok; };
        // A name that matches none of the three calls starts nothing and leaves the answer empty,
        // which equals neither true nor false in a comparison. The steps are not used by Unlock.
        if (call == "Unlock") service.UnlockAchievement(id, done);
        if (call == "Increment") service.IncrementAchievement(id, steps, done);
        if (call == "SetStepsAtLeast") service.SetStepsAtLeast(id, steps, done);
        Settle();
        return answer;
    }
    // Has to stand before service, which is built on it: members are destroyed in reverse order,
    // so the world is still there while the service shuts down.
    Engine::World world;
    GamesServiceStandIn service;
};

TEST(GamesServiceStandIn, SignInAnswersAsConfiguredAndASilentOneSucceedsOnceAnEarlierSignInDid) {
    struct Case {
        StandInSignInOutcome silent;
        StandInSignInOutcome interactive;
        SignInStatus firstSilent;
        SignInStatus interactiveAnswer;
        SignInStatus nextRunSilent;
    };
    using O = StandInSignInOutcome;
    using S = SignInStatus;
    // With Remembered, the silent sign-in depends on the past. In the first row it is canceled,
    // then the interactive success is stored, so the next run's silent attempt succeeds; in rows
    // two and three the interactive one fails and the next run is canceled again. The other silent
    // outcomes repeat in both runs: in the last row, even an interactive success does not change
    // InternalError.
    const Case cases[] = {
        {O::Remembered, O::Success, S::Canceled, S::Success, S::Success},
        {O::Remembered, O::Canceled, S::Canceled, S::Canceled, S::Canceled},
        {O::Remembered, O::InternalError, S::Canceled, S::InternalError, S::Canceled},
        {O::Success, O::Success, S::Success, S::Success, S::Success},
        {O::InternalError, O::Success, S::InternalError, S::Success, S::InternalError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "silent " << static_cast<int>(c.silent) << ", interactive "
                                        << static_cast<int>(c.interactive));
        TempDirectory data;
        GamesServiceStandInSettings settings;
        settings.silentSignIn = c.silent;
        settings.interactiveSignIn = c.interactive;
        {
            // This run ends with its block, before the next one opens the same directory, so
            // whatever the next one knows it has read from disk.
            AppRun run(data.path(), settings);
            EXPECT_EQ(run.SignIn(false), c.firstSilent);
            EXPECT_EQ(run.SignIn(true), c.interactiveAnswer);
            EXPECT_EQ(run.service.IsAuthenticated(),
                      c.firstSilent == S::Success || c.interactiveAnswer == S::Success);
        }
        AppRun next(data.path(), settings);
        EXPECT_FALSE(next.service.IsAuthenticated()) << "a new run starts signed out";
        EXPECT_EQ(next.SignIn(false), c.nextRunSilent);
    }
}

TEST(GamesServiceStandIn, AnAnswerComesTheConfiguredFramesLaterInALateTickNeverInsideTheCall) {
    for (int frames : {0, 1, 3}) {
        SCOPED_TRACE(frames);
        GamesServiceStandInSettings settings;
        settings.answerFrames = frames;
        AppRun run({}, settings);
        std::optional<SignInStatus> answer;
        run.service.ManuallyAuthenticate([&answer](SignInStatus status) { answer = status; });
        EXPECT_FALSE(answer.has_value());
        int lateTicks = 0;
        // The first late tick belongs to the frame of the call, so no world frame is played ahead
        // of it. With answerFrames at 3 the ticks fall in frames 0, 1, 2 and 3, and the fourth
        // brings the answer; with 0 the very first one does. The limit of ten only ends a loop
        // whose answer never comes.
        while (!answer && lateTicks < 10) {
            if (lateTicks > 0) run.world.Frame();
            run.service.LateTick();
            ++lateTicks;
        }
        EXPECT_EQ(lateTicks, frames + 1);
    }
}

TEST(GamesServiceStandIn, ProgressMovesKnownAchievementsAndRefusesWhatARealServiceWould) {
    TempDirectory data;
    {
        AppRun run(data.path());
        EXPECT_EQ(run.Move("Unlock", "first"), false) << "signed out";
        ASSERT_EQ(run.SignIn(true), SignInStatus::Success);
        // Starts after the sign-in, so the count of warnings below covers the moves alone.
        Engine::LogCapture log;
        struct Case {
            const char* call;
            const char* id;
            int32_t steps;
            bool ok;
            int32_t keptSteps;
            bool unlocked;
        };
        // The rows build on one another. For kills, 4 steps are added, adding 0 is refused, at
        // least 2 leaves the 4 alone and at least 7 raises it to 7; adding 5 would make 12, which
        // is held at 10 and unlocks. The unlocked first takes no steps, so its increment is
        // refused without losing the unlock.
        const Case cases[] = {
            {"Unlock", "first", 0, true, 0, true},           {"Increment", "kills", 4, true, 4, false},
            {"Increment", "kills", 0, false, 4, false},      {"SetStepsAtLeast", "kills", 2, true, 4, false},
            {"SetStepsAtLeast", "kills", 7, true, 7, false}, {"Increment", "kills", 5, true, 10, true},
            {"Increment", "first", 1, false, 0, true},       {"Unlock", "nowhere", 0, false, 0, false},
            {"Increment", "nowhere", 1, false, 0, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.call << " " << c.id << " " << c.steps);
            EXPECT_EQ(run.Move(c.call, c.id, c.steps), c.ok);
            // For an id the catalogue lacks, ProgressOf gives zero steps and not unlocked, so it
            // can be asked about any id.
            EXPECT_EQ(run.service.ProgressOf(c.id).steps, c.keptSteps);
            EXPECT_EQ(run.service.ProgressOf(c.id).unlocked, c.unlocked);
        }
        // The id nowhere is asked for twice. The other two refusals, an increment of 0 and one for
        // an achievement without steps, log nothing.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "the unknown id is warned about once";
        EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "No achievement 'nowhere'"));
    }
    AppRun next(data.path());
    EXPECT_TRUE(next.service.ProgressOf("first").unlocked) << "the progress outlives the run";
    EXPECT_EQ(next.service.ProgressOf("kills").steps, 10);
}

TEST(GamesServiceStandIn, ATamperedStoreReadsItsBadStepsAsNoneWithOneWarning) {
    struct Case {
        const char* steps;
        int32_t read;
        size_t warnings;
    };
    // The 6 lies within the ten steps kills takes and is read as it stands. Text, a negative
    // number, a fraction, 99999999999, which does not fit in int32_t, and 11, one step past the
    // end, are each read as 0.
    const Case cases[] = {
        {"6", 6, 0}, {"\"six\"", 0, 1}, {"-3", 0, 1}, {"99999999999", 0, 1}, {"11", 0, 1}, {"2.5", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        TempDirectory data;
        // The entry first has text for its steps in every row, which is why even the row with a
        // valid 6 expects a warning. Where both entries are bad, it is still one.
        WriteFile(data / "achievements.json",
                  std::string(R"({"signedIn": true, "achievements": {"kills": {"steps": )") + c.steps +
                      R"(}, "first": {"unlocked": true, "steps": "x"}}})");
        Engine::LogCapture log;
        AppRun run(data.path());
        EXPECT_EQ(run.service.ProgressOf("kills").steps, c.read);
        // Bad steps cost only themselves: the unlocked flag next to them and the signedIn mark of
        // the same document are still read.
        EXPECT_TRUE(run.service.ProgressOf("first").unlocked);
        EXPECT_EQ(run.service.ProgressOf("first").steps, 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "one warning for the whole store";
        EXPECT_TRUE(run.service.signedInBefore());
    }
    TempDirectory broken;
    WriteFile(broken / "achievements.json", "{not json");
    Engine::LogCapture log;
    // With a text that is not JSON at all, nothing can be picked out, so the service starts as if
    // nobody had signed in before.
    AppRun run(broken.path());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(run.service.signedInBefore());
}

TEST(GamesServiceStandIn, TheOverrideFileAppliesMemberByMemberAndAMalformedOneIsOneWarningAndTheDefaults) {
    struct Case {
        const char* file;
        bool applies;
    };
    // The valid file names three members, and interactiveSignIn, which it leaves out, keeps its
    // default. The others each have one flaw: an unknown outcome, a negative frame count, text for
    // progressSucceeds, an array where an object belongs, and a document that breaks off. Each
    // flaw puts the checked settings back to their defaults.
    const Case cases[] = {
        {R"({"silentSignIn": "InternalError", "answerFrames": 4, "displayName": "Ann"})", true},
        {R"({"silentSignIn": "Maybe"})", false},
        {R"({"answerFrames": -1})", false},
        {R"({"progressSucceeds": "yes"})", false},
        {R"([1, 2])", false},
        {R"({"silentSignIn": )", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDirectory data;
        WriteFile(data / "games_services.json", c.file);
        // Points to a folder nobody creates, so the values can come only from the override file or
        // the built-in defaults. The valid row expects no warning, so a missing asset is not worth
        // one.
        Engine::AssetStore store(data.path() / "no-assets");
        Engine::LogCapture log;
        const GamesServiceStandInSettings settings = GamesServiceStandInSettings::Load(store, data.path());
        EXPECT_EQ(log.Count(LogLevel::Warning), c.applies ? 0u : 1u);
        EXPECT_EQ(settings.silentSignIn,
                  c.applies ? StandInSignInOutcome::InternalError : StandInSignInOutcome::Remembered);
        EXPECT_EQ(settings.answerFrames, c.applies ? 4 : 1);
        EXPECT_EQ(settings.displayName, c.applies ? "Ann" : "Player");
        EXPECT_EQ(settings.interactiveSignIn, StandInSignInOutcome::Success);
    }
}

TEST(GamesServiceStandIn, AVolleyOfCallsIsAnsweredAndTracedInOneLateTick) {
    TempDirectory data;
    AppRun run(data.path());
    ASSERT_EQ(run.SignIn(true), SignInStatus::Success);
    // The length of this text marks where the volley's lines will begin, after those of the
    // sign-in.
    const std::string before = ReadFile(data / "trace/games_services.jsonl");
    int answered = 0;
    for (int kill = 0; kill < 50; ++kill) {
        run.service.IncrementAchievement("kills", 1, [&answered](bool) { ++answered; });
        run.service.IncrementAchievement("other", 1, [&answered](bool) { ++answered; });
    }
    EXPECT_EQ(ReadFile(data / "trace/games_services.jsonl"), before) << "nothing is written inside the calls";
    // One frame and one late tick are enough, because answerFrames is 1 by default, and all
    // hundred requests were made in the same frame.
    run.world.Frame();
    run.service.LateTick();
    EXPECT_EQ(answered, 100);
    // Fifty single steps were asked for, but progress stops at the ten that kills takes.
    EXPECT_EQ(run.service.ProgressOf("kills").steps, 10);
    const std::string trace = ReadFile(data / "trace/games_services.jsonl");
    std::vector<Engine::Json> lines;
    for (size_t start = before.size(); start < trace.size();) {
        const size_t end = trace.find('\n', start);
        lines.push_back(nlohmann::json::parse(trace.substr(start, end - start)));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0]["call"], "IncrementAchievement");
    EXPECT_EQ(lines[0]["id"], "kills");
    EXPECT_EQ(lines[0]["ok"], true);
    EXPECT_EQ(lines[1]["ok"], false);
}

TEST(GamesServiceStandIn, LoadingListsTheCatalogueWithItsProgressAndHidesWhatIsHiddenUntilUnlocked) {
    AppRun run({});
    ASSERT_EQ(run.SignIn(true), SignInStatus::Success);
    run.Move("Increment", "kills", 5);
    std::optional<std::vector<Platform::PlayGamesAchievement>> records;
    run.service.LoadAchievements([&records](auto list) { records = std::move(list); });
    std::optional<std::vector<Platform::PlayGamesAchievementDescription>> descriptions;
    // Both lists are requested before any frame is played, so the one Settle below has to answer
    // two waiting loads.
    run.service.LoadAchievementDescriptions([&descriptions](auto list) { descriptions = std::move(list); });
    run.Settle();
    ASSERT_TRUE(records && descriptions);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[1].id, "kills");
    // 5 of 10 steps.
    EXPECT_DOUBLE_EQ((*records)[1].percentCompleted, 50.0);
    EXPECT_TRUE((*records)[2].hidden);
    run.Move("Unlock", "secret");
    // records still holds the first list, which does not follow later progress, so the unlock
    // shows only after loading again.
    run.service.LoadAchievements([&records](auto list) { records = std::move(list); });
    run.Settle();
    EXPECT_FALSE((*records)[2].hidden);
    EXPECT_TRUE((*records)[2].completed);
    EXPECT_EQ((*descriptions)[0].title, "First");
}

// What a run of volleys leaves: the trace after every frame (once the disk writes of that frame
// are done), the trace and the store after the service goes, and the warnings.
struct VolleyRun {
    // Compared element by element between two runs, so a trace line that lands a frame early or
    // late shows up even when the final files agree.
    std::vector<std::string> traceAfterFrame;
    std::string trace;
    std::string store;
    std::vector<std::string> warnings;
};

// Signs in, then plays frames of volleys of increments (some for an id the catalogue lacks),
// unlocks and sign-ins. `settle` says whether the frames wait for background jobs, as tests'
// do, which writes the trace in the late tick; without it, as in the game, it is written on a
// worker, and a failed write is said in the late tick after it (the unknown id is first asked
// for later than that).
VolleyRun PlayVolleys(const std::filesystem::path& data, bool settle, bool blockTrace) {
    // A folder in the place of the trace file makes every attempt to open that file for writing
    // fail.
    if (blockTrace) std::filesystem::create_directories(data / "trace/games_services.jsonl");
    Engine::WorldOptions options;
    options.settleBackgroundJobs = settle;
    VolleyRun run;
    Engine::LogCapture log;
    {
        // The inner block ends the service before the files are read, so the lines and progress it
        // still holds at that point have to be written by its destruction. The world is declared
        // first and therefore goes last.
        Engine::World world(options);
        GamesServiceStandIn service(world, {}, Catalogue(), data);
        service.Activate();
        // A null callback is accepted: the request is carried out and traced, with nobody to tell.
        service.ManuallyAuthenticate(nullptr);
        for (int frame = 0; frame < 12; ++frame) {
            for (int kill = 0; kill < 3 * frame; ++kill) {
                service.IncrementAchievement("kills", 1, nullptr);
                // The remainder is 3 in frames 3, 7 and 11, so the unknown id is first asked for
                // in frame 3, after the warning about a blocked trace.
                service.IncrementAchievement(frame % 4 == 3 ? "other" : "kills", 1, nullptr);
            }
            if (frame == 5) service.UnlockAchievement("first", nullptr);
            if (frame == 7) service.Authenticate(nullptr);
            world.Frame();
            service.LateTick();
            // Without settling, a worker may still be writing this frame's lines. Waiting here
            // makes the file comparable after every frame in both kinds of run.
            world.GetOrCreateSystem<Engine::WorkerPool>().WaitIdle();
            run.traceAfterFrame.push_back(blockTrace ? std::string() : ReadFile(service.traceFile()));
        }
        // The last frame's lines are still to be written when the service goes.
        service.IncrementAchievement("kills", 2, nullptr);
    }
    if (!blockTrace) run.trace = ReadFile(data / "trace/games_services.jsonl");
    run.store = ReadFile(data / "achievements.json");
    // The folder is each run's own.
    for (std::string line : log.Lines(LogLevel::Warning)) {
        // The trace warning quotes the full path, which differs between the temporary folders. A
        // fixed word in its place lets the warnings of two runs be compared; only the first
        // occurrence in a line is replaced.
        if (const size_t at = line.find(data.string()); at != std::string::npos)
            line.replace(at, data.string().size(), "<data>");
        run.warnings.push_back(line);
    }
    return run;
}

TEST(GamesServiceStandIn, ATraceWrittenOnAWorkerLeavesTheSameFilesLinesAndWarningsAsOneWrittenInTheFrame) {
    for (const bool blockTrace : {false, true}) {
        SCOPED_TRACE(blockTrace ? "a folder where the trace goes" : "a writable trace");
        TempDirectory inFrame;
        TempDirectory onWorker;
        // The run whose frames wait for background jobs serves as the reference for the one that
        // writes on a worker.
        const VolleyRun expected = PlayVolleys(inFrame.path(), true, blockTrace);
        const VolleyRun run = PlayVolleys(onWorker.path(), false, blockTrace);
        EXPECT_EQ(run.traceAfterFrame, expected.traceAfterFrame);
        EXPECT_EQ(run.trace, expected.trace);
        EXPECT_EQ(run.store, expected.store);
        EXPECT_EQ(run.warnings, expected.warnings);
        // What the runs have in common is what the stand-in was asked.
        EXPECT_NE(expected.store.find("\"kills\""), std::string::npos);
        // Has to stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(expected.warnings.empty());
        EXPECT_EQ(expected.warnings.back(),
                  "[GamesServiceStandIn] No achievement 'other' in " +
                      std::string(Platform::GamesServiceCatalogue::kAssetName) + "; requests for it fail");
        if (blockTrace) {
            // Over twelve frames the blocked trace is reported a single time. It comes first,
            // because the unknown id is not asked for until frame 3.
            ASSERT_EQ(expected.warnings.size(), 2u) << "the trace is said to be off once";
            EXPECT_EQ(expected.warnings[0],
                      "[GamesServiceStandIn] The trace is off: Cannot open the trace file "
                      "<data>/trace/games_services.jsonl: Is a directory");
        } else {
            // A writable trace leaves only the warning about the unknown id. For the line count
            // below, the frame numbers 0 to 11 add up to 66; three turns for each and two
            // increments a turn make 396, and five further lines bring the total to 401.
            EXPECT_EQ(expected.warnings.size(), 1u);
            // Every call is a line, the one made as the service went included.
            EXPECT_EQ(std::count(expected.trace.begin(), expected.trace.end(), '\n'),
                      2 + 2 * 3 * (11 * 12 / 2) + 3);
            // Only the increment made after the last frame asks for 2 steps, so finding it proves
            // that the lines still waiting were written as the service went.
            EXPECT_NE(expected.trace.rfind(R"("call":"IncrementAchievement","id":"kills","steps":2)"),
                      std::string::npos);
        }
    }
}

}  // namespace
