// The level progress bar from its shipped widget: what it shows for a share of the level, where the
// best marker stands and when it hides, and a level with no length.
#include "slingshot/screens/slingshot_level_progress_bar.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "slingshot/contracts/i_slingshot_level_progress_service.h"
#include "tests/framework/ui/screen_test_world.h"
#include "tests/slingshot/screens/slingshot_menu_fakes.h"

namespace {

using namespace SlingshotGame;

// Only the best distance and the new-best flag can be set; the other answers are fixed and
// registering a distance does nothing. The test raises the update event itself.
class Progress final : public ISlingshotLevelProgressService {
public:
    float best = 0.0f;
    bool newBest = false;
    float BestDistance() const override { return best; }
    float LastDistance() const override { return 0.0f; }
    bool LastAttemptWasNewBest() const override { return newBest; }
    const std::optional<SlingshotAttemptBodyData>& LastAttemptBody() const override { return body_; }
    void RegisterDistance(float, std::optional<SlingshotAttemptBodyData>) override {}
    void Reset() override {}
    Engine::Event<>& DistanceUpdatedEvent() override { return updated_; }

private:
    // Stays empty, but has to be a member because LastAttemptBody returns a reference to it.
    std::optional<SlingshotAttemptBodyData> body_;
    Engine::Event<> updated_;
};

// Builds the bar from its shipped template, so the object paths used below must match the names in
// that template.
struct BarFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    SlingshotLevelProgressBar* bar = nullptr;

    BarFixture() {
        Engine::ComponentRegistry::Of(w.world).Register<SlingshotLevelProgressBar>();
        w.Open();
        Engine::GameObject* made = SlingshotMenuTest::MakeOnCanvas(w, "UI/Screens/Widget_SlingshotLevelProgressBar");
        // A failed instantiation leaves `bar` null instead of crashing the constructor, which is
        // why each test asserts it first.
        bar = made ? made->GetComponent<SlingshotLevelProgressBar>() : nullptr;
        // Only the progress service is supplied. With the other two null the bar has no level to
        // measure, which the second test relies on.
        if (bar) bar->Use({nullptr, nullptr, progress});
    }
    std::string Percent() const { return bar->transform().Find("Percent")->gameObject().GetComponent<Engine::Text>()->text(); }
    bool Active(const std::string& path) const { return bar->transform().Find(path)->gameObject().activeSelf(); }
    float Value(const std::string& path) const {
        return bar->transform().Find(path)->gameObject().GetComponent<Engine::Slider>()->value();
    }
};

TEST_F(BarFixture, ShowsTheFlooredShareHidesAHandleAtTheEndAndTheBestMarkerWhenAsked) {
    ASSERT_NE(bar, nullptr);
    // The inputs come first, then the expected text and the expected state of the two handles.
    struct Case {
        float progress, best;
        bool bestVisible;
        const char* percent;
        bool handle, bestHandle;
    };
    // 0.1239 is 12.39 percent and shows 12; 0.99989 is 99.989 percent and shows 99, where rounding
    // would claim 100 before the finish. The handles use a finer limit than the text: 0.99989
    // keeps its handle, while the best of 0.9999 already counts as the end.
    for (const Case& c : {Case{0.1239f, 0.5f, true, "12%", true, true}, Case{1.0f, 0.9999f, false, "100%", false, false},
                          Case{0.99989f, 0.0f, true, "99%", true, true}}) {
        SCOPED_TRACE(c.percent);
        bar->ApplyValues(c.progress, c.best, c.bestVisible);
        EXPECT_EQ(Percent(), c.percent);
        EXPECT_FLOAT_EQ(Value("Track"), c.progress);
        EXPECT_EQ(Active("Track/Handle"), c.handle);
        // The marker follows the flag, not the value: the last case has a best of 0 and still
        // shows it.
        EXPECT_EQ(Active("BestSlider"), c.bestVisible);
        EXPECT_EQ(Active("BestSlider/Handle"), c.bestHandle);
    }
}

TEST_F(BarFixture, ALevelWithNoLengthShowsNoProgressAndTheResultFillStartsFromZero) {
    ASSERT_NE(bar, nullptr);
    // A best above zero over a length of zero would divide to infinity; both targets must come out
    // as 0 instead.
    progress->best = 120.0f;
    bar->UpdateView();
    EXPECT_EQ(bar->targetProgress(), 0.0f);
    EXPECT_EQ(bar->targetBestProgress(), 0.0f) << "no level area: its length is 0";
    EXPECT_TRUE(bar->targetBestVisible()) << "a best, no finish reached, the shot not beyond it";
    bar->PrepareResultAnimation();
    EXPECT_TRUE(bar->resultAnimationPrepared());
    // An update normally refreshes the bar, but here it must not cancel the prepared state, or the
    // fill would lose its starting point.
    progress->DistanceUpdatedEvent().Invoke();
    EXPECT_TRUE(bar->resultAnimationPrepared()) << "a prepared bar waits for its fill";
    Engine::Tween fill = bar->CreateProgressTween(0.1f);
    // Runs well past the 0.1 given to the tween, so the fill has finished and released the
    // prepared state.
    w.world.Step(20);
    EXPECT_FALSE(bar->resultAnimationPrepared());
    EXPECT_EQ(Percent(), "0%");
}

}  // namespace
