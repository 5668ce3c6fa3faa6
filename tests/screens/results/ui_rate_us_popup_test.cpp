// The rate-us popup: rating waits for a star, the last star chosen counts, five stars open the
// store page and any rating marks the game rated, dismissing sends 0 stars and leaves it unrated,
// and the answer says whether this was the popup's first appearance.
#include "screens/results/ui_rate_us_popup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/game/menu_signals.h"
#include "persistence/game_saves/game_save_components.h"
#include "platform/device/i_url_opener.h"
#include "tests/engine/assets/temp_asset_dir.h"
#include "tests/screens/game_screen_test_world.h"

namespace {

using Bowfolk::UIRateUsPopup;
using Strings = std::vector<std::string>;

// Stands in for the platform's opener. It keeps each address in call order and reports success
// every time, so no page is opened and the popup never sees a failed opening.
class RecordingUrlOpener final : public Platform::IUrlOpener {
public:
    Strings opened;
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

struct RateUsFixture : testing::Test {
    // The signal is declared before it is subscribed to, and the save and opener are bound before
    // w.Open(), so that they are in place for anything opened later. The members used here already
    // exist, because member initialisers run before this body.
    RateUsFixture() {
        w.container.signalBus().DeclareSignal<Bowfolk::Signals::RateUsSuccess>();
        w.container.Bind<Thornvale::Bowfolk::Save::RateUsSave>().FromInstance(save);
        w.container.Bind<Platform::IUrlOpener>().FromInstance(opener);
        heard = w.container.signalBus().Subscribe<Bowfolk::Signals::RateUsSuccess>(
            [this](const Bowfolk::Signals::RateUsSuccess& s) {
                // One string carries both the stars and the appearance: 5 stars on the first
                // showing give "5 first", on a later one "5 repeat". Tests then compare whole
                // answers, and the vector's size gives their number.
                answers.push_back(std::to_string(s.Stars) + (s.IsFirstAppearance ? " first" : " repeat"));
            });
        w.Open();
    }

    // Counted by the win screen before it opens the popup.
    void Show(int showCount) {
        // The count includes the showing about to happen, so 1 means a first appearance and 2 or
        // more a repeat.
        save->SetRateUsShowCount(showCount);
        auto task = w.controller->AddScreenAsync<UIRateUsPopup>("Popup_RateUs");
        ASSERT_TRUE(w.Await(task));
        popup = task.Result();
        ASSERT_NE(popup, nullptr);
        w.controller->ShowScreen(popup);
        w.world.Step(70);  // the spring and the five star punches
    }
    bool Tap(const std::string& path) { return w.driver.Click("Popup_RateUs/Panel/" + path); }
    bool Lit(int star) const {
        const auto* image = w.driver.Find("Popup_RateUs/Panel/Stars/Star" + std::to_string(star))
                                ->GetComponent<Engine::Image>();
        return image->color().b < 0.3f;  // the template's gold, not its grey
    }

    GameScreenTest::GameScreenWorld w;
    std::shared_ptr<Thornvale::Bowfolk::Save::RateUsSave> save =
        std::make_shared<Thornvale::Bowfolk::Save::RateUsSave>();
    std::shared_ptr<RecordingUrlOpener> opener = std::make_shared<RecordingUrlOpener>();
    Engine::Connection heard;
    Strings answers;
    UIRateUsPopup* popup = nullptr;
};

TEST_F(RateUsFixture, RatingWaitsForAStarAndTheLastStarChosenCounts) {
    Show(1);
    EXPECT_FALSE(w.driver.IsInteractable("Popup_RateUs/Panel/RateButton"));
    // Calls the handler directly, past the disabled button, to show that the popup itself refuses
    // a rating without a star.
    popup->OnRate();
    EXPECT_TRUE(answers.empty()) << "no rating without a star";
    EXPECT_FALSE(popup->IsClosing());

    // Three stars and then one: the score has to drop to 1 and star 3 has to go grey again, so a
    // choice replaces the earlier one instead of keeping the highest.
    ASSERT_TRUE(Tap("Stars/Star3"));
    ASSERT_TRUE(Tap("Stars/Star1"));
    EXPECT_EQ(popup->starsScore(), 1);
    EXPECT_TRUE(Lit(1));
    for (int star = 2; star <= 5; ++star) EXPECT_FALSE(Lit(star)) << star;
    EXPECT_TRUE(w.driver.IsInteractable("Popup_RateUs/Panel/RateButton"));
}

struct RatingCase {
    int star;
    int showCount;
    Strings answers;
    Strings opened;
};
// GoogleTest finds this overload by argument lookup and uses it to print a failing row. The
// attribute keeps the compiler quiet if nothing refers to it.
[[maybe_unused]] void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << c.star << " stars at showing " << c.showCount;
}

class RateUsRating : public RateUsFixture, public testing::WithParamInterface<RatingCase> {};

TEST_P(RateUsRating, MarksTheGameRatedAndOnlyFiveStarsOpenTheStore) {
    const RatingCase& c = GetParam();
    Show(c.showCount);
    ASSERT_TRUE(Tap("Stars/Star" + std::to_string(c.star)));
    ASSERT_TRUE(Tap("RateButton"));
    // Checked straight after the tap with no step between, so the answer, the rated mark and the
    // store page do not wait for the closing animation.
    EXPECT_EQ(answers, c.answers);
    EXPECT_TRUE(save->RateUsUsed());
    EXPECT_EQ(opener->opened, c.opened);
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FALSE(w.driver.IsInteractable("Popup_RateUs/Panel/CloseButton"));
    // The close button is disabled by now, so the handler is called directly. A second answer, "0
    // first" or "0 repeat", would raise the count to 2.
    popup->OnCloseClicked();
    EXPECT_EQ(answers.size(), 1u) << "one answer per popup";
    w.world.Step(40);
    EXPECT_FALSE(w.driver.Exists("Popup_RateUs")) << "gone after its close";
}

// Five stars appear at a first and a later showing, so the store page is seen not to depend on the
// count. Four stars is the highest rating that opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RateUsRating,
    testing::Values(RatingCase{5, 1, {"5 first"}, {"https://store.example.com/apps/bowfolk"}},
                    RatingCase{5, 3, {"5 repeat"}, {"https://store.example.com/apps/bowfolk"}},
                    RatingCase{4, 1, {"4 first"}, {}}, RatingCase{1, 2, {"1 repeat"}, {}}),
    [](const testing::TestParamInfo<RatingCase>& row) {
        // Test names may hold only letters, digits and underscores and must differ, so both
        // numbers go in: the first row becomes Stars5Showing1.
        return "Stars" + std::to_string(row.param.star) + "Showing" + std::to_string(row.param.showCount);
    });

TEST_F(RateUsFixture, DismissingSendsNoStarsAndLeavesTheGameUnrated) {
    // Both ways run in one world. The answers are cleared for each pass, while the save and the
    // opener must still be untouched from the pass before.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back button" : "close button");
        answers.clear();
        Show(1);
        // A star is chosen first, so the expected "0 first" shows that dismissing drops the choice
        // and does not send 5.
        ASSERT_TRUE(Tap("Stars/Star5"));
        if (back) {
            EXPECT_TRUE(popup->TryCloseFromBackButton());
            EXPECT_FALSE(popup->TryCloseFromBackButton()) << "already closing";
        } else {
            ASSERT_TRUE(Tap("CloseButton"));
        }
        EXPECT_EQ(answers, Strings{"0 first"});
        EXPECT_FALSE(save->RateUsUsed());
        EXPECT_TRUE(opener->opened.empty());
        EXPECT_FALSE(w.driver.IsInteractable("Popup_RateUs/Panel/RateButton"));
        // Lets the closing popup go before the next pass opens another under the same name, which
        // the driver's paths would otherwise confuse.
        w.world.Step(40);
    }
}

// A store address that is not https is refused with one line; the rating still counts.
TEST_F(RateUsFixture, AStorePageThatIsNotHttpsIsNotOpened) {
    std::ifstream in(TestSupport::DataSource() / "UI/Screens/Popup_RateUs.json");
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(in);
    // Only the popup component's address changes, and the rest of the shipped template stays as it
    // is. The edited copy has to be written before Show, which loads it.
    for (auto& component : document["components"])
        if (component["type"] == "UIRateUsPopup")
            component["fields"]["storeURL"] = "http://store.example.com/x";
    w.Write("UI/Screens/Popup_RateUs", document.dump(2));
    // Starts before the popup opens, so any other error logged while opening or rating would also
    // break the exact match below.
    Engine::LogCapture log;
    Show(1);
    ASSERT_TRUE(Tap("Stars/Star5"));
    ASSERT_TRUE(Tap("RateButton"));
    EXPECT_TRUE(opener->opened.empty());
    EXPECT_EQ(
        log.Lines(Engine::LogLevel::Error),
        Strings{"[UIRateUsPopup] The store page \"http://store.example.com/x\" is not an https address; it "
                "is not opened"});
    EXPECT_TRUE(save->RateUsUsed());
}

}  // namespace
