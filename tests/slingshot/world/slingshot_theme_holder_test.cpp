/*
 * Checks a component that keeps one theme as its child and swaps it when another id is asked for.
 * A request goes through the shared content loader and takes frames to finish, so each test sets
 * ids, steps the world and then looks at the shown theme, the pending request or what the loader
 * still holds. The order of SetTheme calls and steps is the point of most cases: calls made
 * without a step between them overlap.
 */
#include "slingshot/world/slingshot_theme_holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/scene/ground.h"
#include "battle/scene/theme.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/ui/content_loader.h"
#include "tests/slingshot/world/slingshot_world_rig.h"

namespace {

using SlingshotGame::SlingshotThemeHolder;

// The Ground sits two levels down and is inactive, so a holder that strips it has to search deep
// and include inactive objects.
std::string ThemeTemplate(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Theme"}],
               "children": [{"name": "Scenery"}, {"name": "Battlefield", "children": [
                   {"name": "Ground", "active": false, "components": [{"type": "Ground"}]}]}]})";
}

struct HolderFixture : testing::Test {
    SlingshotTestSupport::SlingshotWorldRig rig;
    std::shared_ptr<Bowfolk::Loader::ContentLoader> contents =
        std::make_shared<Bowfolk::Loader::ContentLoader>(rig.world);
    SlingshotThemeHolder* holder = nullptr;

    HolderFixture() {
        for (const char* name : {"01_Theme_Knight", "A", "B"})
            rig.assets.Write(std::string(name) + ".json", ThemeTemplate(name));
        // This template loads but has no Theme component, which makes it a different failure from
        // a file that does not exist.
        rig.assets.Write("NoTheme.json", R"({"name": "NoTheme"})");
        holder = rig.world.CreateGameObject("Theme")->AddComponent<SlingshotThemeHolder>();
        holder->Use(contents);
    }
    // The shown theme's root name; "" for none.
    std::string Shown() const {
        Bowfolk::Theme* theme = holder->CurrentTheme();
        return theme ? theme->gameObject().name() : std::string();
    }
    // Several frames, so that the load, the swap and the release of the old theme can all take
    // place.
    void Settle() { rig.world.Step(3); }
};

TEST_F(HolderFixture, AMissingOrBlankIdShowsTheDefaultThemeWithoutItsGround) {
    // One holder goes through all the ids, so the later rounds ask for a theme that is already
    // shown. The single child checked at the end proves they added no second copy.
    for (const char* id : {"", "   ", "\t\n"}) {
        holder->SetTheme(id);
        Settle();
        EXPECT_EQ(Shown(), "01_Theme_Knight") << "'" << id << "'";
        EXPECT_EQ(holder->CurrentThemeId(), "01_Theme_Knight");
    }
    ASSERT_NE(holder->CurrentTheme(), nullptr);
    EXPECT_EQ(holder->CurrentTheme()->transform().parent(), &holder->transform());
    // The flag includes inactive objects. Without it the list would be empty even if the
    // template's inactive Ground were still there.
    EXPECT_TRUE(holder->CurrentTheme()->gameObject().GetComponentsInChildren<Bowfolk::Ground>(true).empty())
        << "the level area brings its own ground";
    EXPECT_EQ(holder->transform().childCount(), 1);
}

// Only the newest request counts: A arriving after B was asked for is dropped.
TEST_F(HolderFixture, AThemeAskedForWhileAnotherLoadsWins) {
    holder->SetTheme("A");
    holder->SetTheme("B");
    Settle();
    EXPECT_EQ(Shown(), "B");
    EXPECT_EQ(holder->transform().childCount(), 1);
    // Once the newest request is met, nothing may remain marked as pending.
    EXPECT_FALSE(holder->RequestedThemeId().has_value());
}

TEST_F(HolderFixture, AskingAgainForTheShownThemeCancelsAPendingLoad) {
    holder->SetTheme("A");
    Settle();
    // B is still loading when A, already on show, is asked for again. B's arrival must then change
    // nothing.
    holder->SetTheme("B");
    holder->SetTheme("A");
    Settle();
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(holder->transform().childCount(), 1);
}

TEST_F(HolderFixture, SwitchingThemesReleasesTheOldOneAFrameLaterUnlessAskedForAgain) {
    holder->SetTheme("A");
    Settle();
    holder->SetTheme("B");
    Settle();
    EXPECT_EQ(Shown(), "B");
    // The loader is asked directly, because a theme gone from the scene could still be held in
    // memory.
    EXPECT_FALSE(contents->Contains("A"));
    EXPECT_TRUE(contents->Contains("B"));

    holder->SetTheme("A");
    Settle();
    // B goes; asked for again in the same frame, it stays loaded.
    holder->SetTheme("B");
    rig.world.Step(1);
    EXPECT_TRUE(contents->Contains("B"));
}

TEST_F(HolderFixture, AnUnknownOrThemelessKeyKeepsTheShownThemeAfterTheLine) {
    holder->SetTheme("A");
    Settle();
    // In turn: a key with no file, a template without a Theme, and a path that climbs out of the
    // asset folder although an A exists inside it.
    for (const char* id : {"Missing", "NoTheme", "../A"}) {
        // A new capture for each id, so the error line has to come from this round.
        Engine::LogCapture log;
        holder->SetTheme(id);
        Settle();
        EXPECT_EQ(Shown(), "A") << id;
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                                 std::string("Unable to load Slingshot theme '") + id + "'."))
            << id;
        // A failed request is cleared too, so it does not linger as pending.
        EXPECT_FALSE(holder->RequestedThemeId().has_value()) << id;
    }
}

TEST_F(HolderFixture, ALoadStillInFlightWhenTheHolderGoesCreatesNothing) {
    holder->SetTheme("A");
    // No step has run yet, so the load is unfinished. From here on the test asks the world and no
    // longer reads the holder.
    Engine::Destroy(&holder->gameObject());
    Settle();
    EXPECT_TRUE(rig.world.FindObjectsOfType<Bowfolk::Theme>().empty());
}

}  // namespace
