// The roulette over a scripted reward service and the headless clock: the needle follows its
// curve on unscaled time, the texts follow the range it is in, a claim stops it and resolves for
// the free attempt or a rewarded action, a decline resolves with 1, and a new request makes an
// older claim end without effect. Bad set-ups are one error and no request.
#include "screens/results/rw_roulette.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/screens/game_screen_test_world.h"
#include "tests/screens/results/results_test_support.h"

namespace {

using Bowfolk::RWRoulette;
using Bowfolk::Davizer::Result;

using ResultsTest::ScriptedRewards;

// The shipped bar: x2 [0, 0.2), x3 [0.2, 0.4), x5 [0.4, 0.6), x3 [0.6, 0.8), x2 [0.8, 1].
std::string Range(int i, float from, float to, float multiplier) {
    // Builds one entry of the setup array. Range(1, 0.2f, 0.4f, 3) gives x 0.200000, y 0.400000,
    // Multiplier 3.000000 and the label path Bar/M1, so the index has to match a label that
    // RouletteTemplate puts under Bar.
    return R"({"SliderRange": {"x": )" + std::to_string(from) + R"(, "y": )" + std::to_string(to) +
           R"(}, "Multiplier": )" + std::to_string(multiplier) + R"(, "MultiplierText": "Bar/M)" +
           std::to_string(i) + R"("})";
}

std::string Label(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";
}

// Puts the whole roulette together as template JSON. The component's fields name its children by
// path, so renaming a child means changing the field too. The icon starts as icon_ad, which lets a
// test see it change to icon_free.
std::string RouletteTemplate(float unitsPerSecond) {
    std::string bar;
    // Makes M0 to M4, the targets of the five ranges' label paths; the comma goes in front of all
    // but the first, as JSON allows no stray one.
    for (int i = 0; i < 5; ++i) bar += (i ? ", " : "") + Label("M" + std::to_string(i));
    return R"({"name": "Roulette", "components": [
        {"type": "RectTransform"},
        {"type": "RWRoulette", "fields": {
            "setup": [)" +
           Range(0, 0.0f, 0.2f, 2) + ", " + Range(1, 0.2f, 0.4f, 3) + ", " + Range(2, 0.4f, 0.6f, 5) + ", " +
           Range(3, 0.6f, 0.8f, 3) + ", " + Range(4, 0.8f, 1.0f, 2) + R"(],
            "slider": "Needle", "rewardValue": "Reward", "secondaryRewardValue": "Secondary",
            "rewardButton": "Claim", "declineButton": "Decline", "rewardIcon": "Claim/Icon",
            "freeRewardIcon": "icon_free", "sliderUnitsPerSecond": )" +
           std::to_string(unitsPerSecond) + R"(}}],
      "children": [
        {"name": "Needle", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}], "children": [)" +
           bar + R"(]},
        )" +
           Label("Reward") + ", " + Label("Secondary") + R"(,
        {"name": "Claim", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
         "children": [{"name": "Icon", "components": [{"type": "RectTransform"},
                                                       {"type": "Image", "fields": {"sprite": "icon_ad"}}]}]},
        {"name": "Decline", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
      ]})";
}

// 1/60 s frames: the default claim takes 0.1 s of slider stop and 0.3 + 0.35 s of selection.
constexpr int kClaimFrames = 50;

struct RouletteFixture : testing::Test {
    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<ScriptedRewards> rewards = std::make_shared<ScriptedRewards>();
    RWRoulette* roulette = nullptr;
    // One multiplier and reward pair per callback call, in order, so a request that resolved twice
    // would show as two entries.
    std::vector<std::pair<float, int>> results;
    int consumeCalls = 0;
    bool attemptLeft = true;

    // Builds the roulette from the template under the open canvas. The speed is in phase per
    // second: at the default 0.5 a frame moves the phase by 1/120, while 6 moves it by 0.1. It
    // binds the service and opens the world, so it is called once per test.
    void Make(float unitsPerSecond = 0.5f) {
        // Bound ahead of the instantiation, whose inject hook fills the new objects from this
        // container. The test keeps the same shared instance and answers the roulette through it.
        w.container.Bind<Bowfolk::Davizer::IRewardService>().FromInstance(rewards);
        w.Open();
        w.Write("Test/Roulette", RouletteTemplate(unitsPerSecond));
        Engine::InstantiateOptions options;
        options.parent = &w.canvas->transform();
        options.inject = [this](Engine::GameObject& root) { w.container.InjectGameObject(root); };
        Engine::GameObject* made =
            w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Test/Roulette", options);
        ASSERT_NE(made, nullptr);
        roulette = made->GetComponent<RWRoulette>();
        ASSERT_NE(roulette, nullptr);
    }
    RWRoulette::ResolvedCallback Record() {
        return [this](float m, int32_t reward) { results.emplace_back(m, reward); };
    }
    // Stands for taking one free attempt: it counts the call and answers with attemptLeft as it is
    // at that moment, so a test can change the answer after the set-up.
    RWRoulette::FreeAttemptCallback FreeAttempt() {
        return [this] {
            ++consumeCalls;
            return attemptLeft;
        };
    }
    std::string Text(const std::string& child) const { return w.driver.ReadText("Roulette/" + child); }
    bool Interactable(const std::string& button) const {
        return w.driver.Find("Roulette/" + button)->GetComponent<Engine::Button>()->IsInteractable();
    }
};

TEST_F(RouletteFixture, TheNeedleFollowsItsCurveOnUnscaledTimeAndTheTextsFollowItsRange) {
    Make(6.0f);  // 0.1 of phase a frame
    // With scaled time standing still, a needle that moves at all can only be driven by unscaled
    // time.
    w.world.time().SetTimeScale(0.0f);
    ASSERT_TRUE(roulette->Setup(10, 7, "win_screen_double", Record()));
    struct Case {
        int frames;  // from the set-up
        float needle;
        float multiplier;
        const char* reward;
        const char* secondary;
    };
    const Case cases[] = {
        {4, 1.0f / 3.0f, 3, "30", "21"},  // phase 0.4
        {5, 0.5f, 5, "50", "35"},         // phase 0.5: the middle is crossed fast
        {6, 2.0f / 3.0f, 3, "30", "21"},  // phase 0.6
        {10, 1.0f, 2, "20", "14"},        // the end belongs to the last range
        {15, 0.5f, 5, "50", "35"},        // on the way back
    };
    int stepped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The cases count frames from the set-up, so only the difference is stepped: 4, 1, 1, 4
        // and 5. At frame 15 the phase has gone 1.5 in all, which is halfway back from the far
        // end.
        w.world.Step(c.frames - stepped);
        stepped = c.frames;
        // The tolerance takes up the rounding that builds up when the phase is summed frame by
        // frame.
        EXPECT_NEAR(roulette->NeedleValue(), c.needle, 1e-4f);
        EXPECT_FLOAT_EQ(roulette->GetCurrentMultiplier(), c.multiplier);
        EXPECT_EQ(Text("Reward"), c.reward);
        EXPECT_EQ(Text("Secondary"), c.secondary);
    }
}

// The two bases are multiplied separately: at x3 a base of 0 stays 0 while the secondary 7 becomes
// 21.
TEST_F(RouletteFixture, ANothingBaseShowsZeroWhileTheSecondaryFollowsTheMultiplier) {
    Make(6.0f);
    ASSERT_TRUE(roulette->Setup(0, 7, "win_screen_double", Record()));
    w.world.Step(4);  // x3
    EXPECT_EQ(Text("Reward"), "0");
    EXPECT_EQ(Text("Secondary"), "21");
}

TEST_F(RouletteFixture, AClaimWithAFreeAttemptStopsTheNeedleAndResolvesWithoutAnAdvertisement) {
    Make();
    ASSERT_TRUE(roulette->Setup(100, "win_screen_double", Record(), FreeAttempt()));
    // The free icon is up right after the set-up, before any claim, because a free attempt
    // callback was given.
    EXPECT_EQ(w.driver.Find("Roulette/Claim/Icon")->GetComponent<Engine::Image>()->spriteName(), "icon_free");
    // Half a second of running brings the phase to about 0.25, so the needle is well away from its
    // start when the claim comes.
    w.world.Step(30);
    roulette->ClaimReward();
    EXPECT_TRUE(roulette->busy());
    EXPECT_FALSE(Interactable("Claim"));
    EXPECT_FALSE(Interactable("Decline"));
    // 8 frames are about 0.13 s against a stop delay of 0.1 s. The phase and multiplier are read
    // only now because the needle still moves during that delay.
    w.world.Step(8);  // past the slider-stop delay: the needle has stopped
    const float stoppedAt = roulette->sliderPhase();
    const float multiplier = roulette->GetCurrentMultiplier();
    w.world.Step(kClaimFrames);
    EXPECT_FLOAT_EQ(roulette->sliderPhase(), stoppedAt) << "the needle stays where it stopped";
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FLOAT_EQ(results[0].first, multiplier);
    // The expected payout comes from the multiplier read at the stop, so the result must match the
    // place where the needle was seen to rest.
    EXPECT_EQ(results[0].second, RWRoulette::CalculateReward(100, multiplier));
    EXPECT_EQ(consumeCalls, 1);
    EXPECT_EQ(rewards->asked, 0);
    EXPECT_TRUE(roulette->resolved());
    roulette->ClaimReward();
    roulette->Decline();
    w.world.Step(kClaimFrames);
    EXPECT_EQ(results.size(), 1u) << "one result per request";
}

// The callback answers false, so the claim ends without a result and the roulette goes back to
// running. The request stays open but has lost its free attempt, and the second claim therefore
// goes to the reward service.
TEST_F(RouletteFixture, AnAttemptUsedUpElsewhereResolvesNothingAndTheNextClaimAsksForTheRewardedAction) {
    Make();
    attemptLeft = false;
    ASSERT_TRUE(roulette->Setup(100, "win_screen_double", Record(), FreeAttempt()));
    roulette->ClaimReward();
    w.world.Step(kClaimFrames);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(roulette->busy()) << "the needle runs again";
    EXPECT_TRUE(Interactable("Claim"));
    EXPECT_EQ(rewards->asked, 0);

    roulette->ClaimReward();
    w.world.Step(kClaimFrames);
    EXPECT_EQ(consumeCalls, 1) << "the callback was dropped for this request";
    ASSERT_EQ(rewards->asked, 1);
    // Read while the rewarded action is pending and the needle stands still. The result is
    // expected straight after the answer, with no frame in between.
    const float multiplier = roulette->GetCurrentMultiplier();
    rewards->pending.TrySetResult(Result::Watched);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FLOAT_EQ(results[0].first, multiplier);
}

TEST_F(RouletteFixture, AClosedRewardedActionLeavesTheRouletteRunningWithBothButtons) {
    Make();
    ASSERT_TRUE(roulette->Setup(100, "win_screen_double", Record()));
    roulette->ClaimReward();
    w.world.Step(kClaimFrames);
    ASSERT_EQ(rewards->asked, 1);
    const float stopped = roulette->sliderPhase();
    w.world.Step(10);
    EXPECT_FLOAT_EQ(roulette->sliderPhase(), stopped) << "stopped while the action runs";
    rewards->pending.TrySetResult(Result::Closed);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(roulette->busy());
    EXPECT_TRUE(Interactable("Claim"));
    EXPECT_TRUE(Interactable("Decline"));
    w.world.Step(10);
    // Comparing phases works because the whole test runs 70 frames, at most about 0.58 of phase,
    // so the needle has not yet turned back.
    EXPECT_GT(roulette->sliderPhase(), stopped) << "the needle runs again";
}

// The check comes before the claim starts: the roulette is not busy right after the call and
// nothing is asked of the service. The popup takes some frames to appear, hence the wait of up to
// 60.
TEST_F(RouletteFixture, WithoutARewardedActionTheClaimPutsUpTheNetworkProblemPopup) {
    Make();
    rewards->available = false;
    ASSERT_TRUE(roulette->Setup(100, "win_screen_double", Record()));
    roulette->ClaimReward();
    EXPECT_FALSE(roulette->busy());
    EXPECT_EQ(rewards->asked, 0);
    EXPECT_TRUE(w.world.RunUntil([&] { return w.driver.IsActive("Popup_NetworkProblem"); }, 60));
}

TEST_F(RouletteFixture, ADeclineWhileAClaimRunsIsIgnoredAndOtherwiseResolvesWithOne) {
    Make();
    ASSERT_TRUE(roulette->Setup(100, "win_screen_double", Record()));
    roulette->ClaimReward();
    // 3 frames are 0.05 s, still inside the slider stop, so the claim is running and the decline
    // has to be dropped.
    w.world.Step(3);
    roulette->Decline();
    EXPECT_TRUE(results.empty());
    w.world.Step(kClaimFrames);
    rewards->pending.TrySetResult(Result::Closed);
    roulette->Decline();
    ASSERT_EQ(results.size(), 1u);
    // A decline pays the base reward unmultiplied: 100 x 1 = 100.
    EXPECT_EQ(results[0], std::make_pair(1.0f, 100));
    EXPECT_FALSE(Interactable("Claim"));
    EXPECT_FALSE(Interactable("Decline"));
}

TEST_F(RouletteFixture, ASecondSetupDuringAClaimMakesTheFirstClaimEndSilently) {
    // The new request comes in each of the claim's waits: the slider stop, the selection, the
    // rewarded action.
    for (const int frames : {2, 20, kClaimFrames}) {
        SCOPED_TRACE(frames);
        results.clear();
        rewards->asked = 0;
        // The roulette is made in the first round only and reused, so each round also starts from
        // a request that was already resolved.
        if (!roulette) Make();
        ASSERT_TRUE(roulette->Setup(100, "win_screen_double", Record()));
        roulette->ClaimReward();
        w.world.Step(frames);
        std::vector<int32_t> second;
        // The callback holds a reference to this round's local vector, so the request has to be
        // resolved by the decline below before the round ends.
        ASSERT_TRUE(roulette->Setup(40, "win_screen_double", [&](float, int32_t r) { second.push_back(r); }));
        EXPECT_FALSE(roulette->busy());
        // Only the third round has an action pending. Its late Watched answer belongs to the
        // replaced request and must pay neither the old callback nor the new one.
        if (rewards->asked) rewards->pending.TrySetResult(Result::Watched);
        w.world.Step(kClaimFrames);
        EXPECT_TRUE(results.empty()) << "the first request never resolves";
        // In the first two rounds the old claim gets another 50 frames and must still not go on to
        // ask for the action.
        EXPECT_EQ(rewards->asked, frames == kClaimFrames ? 1 : 0);
        EXPECT_TRUE(Interactable("Claim"));
        roulette->Decline();
        EXPECT_EQ(second, std::vector<int32_t>{40});
    }
}

TEST_F(RouletteFixture, BadSetUpsAreOneErrorAndLeaveNoRequest) {
    Make();
    struct Case {
        const char* name;
        int32_t base, secondary;
        const char* placement;
        bool callback;
        std::vector<std::pair<float, float>> ranges;  // empty keeps the template's
        float multiplier;
        const char* error;
    };
    const char* cover = "Roulette multiplier ranges must cover the whole slider.";
    const char* order = "Roulette multiplier ranges must be ordered, continuous and positive.";
    const Case cases[] = {
        {"negative base", -1, 0, "p", true, {}, 2, "[RWRoulette] baseReward must not be negative (it is -1)"},
        {"negative secondary",
         1,
         -2,
         "p",
         true,
         {},
         2,
         "[RWRoulette] secondaryBaseReward must not be negative (it is -2)"},
        {"no placement", 1, 0, "", true, {}, 2, "A reward placement is required."},
        {"no callback",
         1,
         0,
         "p",
         false,
         {},
         2,
         "[RWRoulette] onResolved is required: nobody would hear the roulette's result"},
        {"late start", 1, 0, "p", true, {{0.1f, 0.5f}, {0.5f, 1.0f}}, 2, cover},
        {"early end", 1, 0, "p", true, {{0.0f, 0.5f}, {0.5f, 0.9f}}, 2, cover},
        {"gap", 1, 0, "p", true, {{0.0f, 0.4f}, {0.5f, 1.0f}}, 2, order},
        {"empty range", 1, 0, "p", true, {{0.0f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f}}, 2, order},
        {"zero multiplier", 1, 0, "p", true, {{0.0f, 1.0f}}, 0, order},
    };
    // Kept as a copy, because SetRanges replaces the roulette's own list and the cases need the
    // good one again.
    const std::vector<Bowfolk::RWRouletteMultiplierSetup> shipped = roulette->setup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Bowfolk::RWRouletteMultiplierSetup> ranges = shipped;
        if (!c.ranges.empty()) {
            ranges.clear();
            for (const auto& [from, to] : c.ranges) {
                // Starting from a shipped entry keeps a valid label, so the range or the
                // multiplier is the only thing that can be refused.
                Bowfolk::RWRouletteMultiplierSetup r = shipped.front();
                r.SliderRange = {from, to};
                r.Multiplier = c.multiplier;
                ranges.push_back(r);
            }
        }
        roulette->SetRanges(shipped);
        // Gives the failing set-up something to clear: if the old request survived, the decline
        // and claim further down would add to results.
        ASSERT_TRUE(roulette->Setup(5, "p", Record())) << "a good request first";
        roulette->SetRanges(ranges);
        // Begins after the good set-up, and the whole list is compared, so a second error line
        // would fail the case as well.
        Engine::LogCapture log;
        EXPECT_FALSE(roulette->Setup(c.base, c.secondary, c.placement,
                                     c.callback ? Record() : RWRoulette::ResolvedCallback{}));
        EXPECT_EQ(log.Lines(Engine::LogLevel::Error), std::vector<std::string>{c.error});
        EXPECT_FALSE(roulette->configured());
        EXPECT_FALSE(Interactable("Claim"));
        roulette->Decline();
        roulette->ClaimReward();
        w.world.Step(kClaimFrames);
        EXPECT_TRUE(results.empty());
        // The last case leaves a zero multiplier behind, and the good set-up after the loop needs
        // the shipped ranges.
        roulette->SetRanges(shipped);
    }
    // A missing label is bad data too.
    std::vector<Bowfolk::RWRouletteMultiplierSetup> unlabelled = shipped;
    // The ranges and multipliers stay valid here, so the missing label alone causes the refusal,
    // under the same message as badly ordered ranges.
    unlabelled[2].MultiplierText = nullptr;
    ASSERT_TRUE(roulette->Setup(5, "p", Record()));
    roulette->SetRanges(unlabelled);
    Engine::LogCapture log;
    EXPECT_FALSE(roulette->Setup(5, "p", Record()));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error), std::vector<std::string>{order});
}

TEST_F(RouletteFixture, ANeedleOutsideEveryRangeIsAnErrorAndReadsTheFirstRange) {
    Make();
    ASSERT_TRUE(roulette->Setup(10, "p", Record()));
    // Ranges changed under a running request, leaving the needle's place at 0 uncovered.
    std::vector<Bowfolk::RWRouletteMultiplierSetup> ranges = roulette->setup();
    // No frame has run, so the needle is still at 0 while the first range now starts at 0.1.
    // SetRanges itself does not refuse this; the lookup reports it and falls back to the first
    // entry's x2.
    ranges[0].SliderRange = {0.1f, 0.2f};
    roulette->SetRanges(ranges);
    Engine::LogCapture log;
    EXPECT_FLOAT_EQ(roulette->GetCurrentMultiplier(), 2.0f);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"The roulette slider position is not covered by a multiplier range."});
}

// 5 x 0.5 = 2.5 must give 3, where rounding half to even would give 2. The largest int32 doubled
// is held at the largest int32, and 16777217, which is 2^24 + 1, would come back as 16777216 if
// the product were taken in float.
TEST(RouletteReward, IsRoundedHalfAwayFromZeroInDoubleAndCapped) {
    struct Case {
        int32_t reward;
        float multiplier;
        int32_t expected;
    };
    const Case cases[] = {
        {100, 1.5f, 150},
        {3, 2.5f, 8},
        {5, 0.5f, 3},
        {7, 3.0f, 21},
        {0, 5.0f, 0},
        {std::numeric_limits<int32_t>::max(), 2.0f, std::numeric_limits<int32_t>::max()},
        {16777217, 1.0f, 16777217},  // beyond a float's whole numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.reward) + " x " + std::to_string(c.multiplier));
        EXPECT_EQ(RWRoulette::CalculateReward(c.reward, c.multiplier), c.expected);
    }
}

}  // namespace
