/*
 * Runs whole battles in a test world and watches the level from outside, through its signals, its
 * state and the objects it builds. A test usually opens a battle, steps frames until the level is
 * ready and then compares the recorded signals or the content held. The tests cover the turn
 * hand-over, the end of the battle, direct start against menu, failed loads, the spreading of the
 * build over frames, reuse in the next scene and the height of the ground.
 */
#include "battle/level/level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/level_content.h"
#include "battle/scene/theme.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "tests/battle/level/level_fixture.h"

namespace {

using BattleTestSupport::LevelWorld;
using Bowfolk::Signals::LevelState;
using Strings = std::vector<std::string>;

TEST(Level, TheFirstTurnIsThePlayersAfterTheStartPassAndTurnsThenAlternateAroundTheHandOver) {
    LevelWorld w;
    w.OpenBattle(0);
    // This is a reference to the world's own list, so entries pushed by the handlers below fall in
    // order among the recorded signals.
    Strings& fired = w.RecordSignals();
    // A negative time means not yet seen; the turn handler relies on it to keep the first turn's
    // time and ignore later ones.
    double startedAt = -1.0, firstTurnAt = -1.0;
    Engine::Connection started = w.project.signalBus().Subscribe<Bowfolk::Signals::LevelStarted>(
        [&] { startedAt = w.world.time().timeAsDouble(); });
    Engine::Connection turn = w.project.signalBus().Subscribe<Bowfolk::Signals::TurnBegin>([&] {
        if (firstTurnAt < 0) firstTurnAt = w.world.time().timeAsDouble();
    });
    Engine::Connection playerTurn = w.player->OnTurn.Subscribe([&] { fired.push_back("player.OnTurn"); });
    Engine::Connection aiTurn = w.ai->OnTurn.Subscribe([&] { fired.push_back("ai.OnTurn"); });

    ASSERT_TRUE(w.RunUntilReady());
    ASSERT_TRUE(w.world.RunUntil([&] { return firstTurnAt >= 0; }, 600));
    // Three game-time waits, each resuming on the first frame that reaches it.
    EXPECT_GE(firstTurnAt - startedAt, Bowfolk::Level::kFirstTurnDelay - 1e-4);
    EXPECT_LE(firstTurnAt - startedAt, Bowfolk::Level::kFirstTurnDelay + 3.0 / 60.0 + 1e-4);
    EXPECT_EQ(fired, (Strings{"LevelStarted", "LevelReadyToStart", "player.OnTurn", "TurnBegin"}));
    EXPECT_EQ(w.level->TurnTeam(), 0);
    EXPECT_TRUE(w.player->TurnInProgress());

    // With nothing to act with the player's turn stays open until it ends.
    w.world.Step(120);
    EXPECT_EQ(fired.size(), 4u);
    fired.clear();
    // No frame is stepped between this call and the check, so the whole hand-over happens inside
    // EndTurn(): the old turn closes, the other side is told, and then the new turn is announced.
    w.player->EndTurn();
    EXPECT_EQ(fired, (Strings{"TurnEnd", "ai.OnTurn", "TurnBegin"}));
    EXPECT_EQ(w.level->TurnTeam(), 1);
    EXPECT_FALSE(w.player->TurnInProgress());
    EXPECT_TRUE(w.ai->TurnInProgress());
    fired.clear();
    w.ai->EndTurn();
    EXPECT_EQ(fired, (Strings{"TurnEnd", "player.OnTurn", "TurnBegin"}));
    EXPECT_EQ(w.level->TurnTeam(), 0);
}

// A side's loss is the other side's win, and a second report, whether from the same side or the
// other, must not change the outcome. The four cases cover each order of the two sides.
TEST(Level, TheFirstLossReportedDecidesTheBattleAndNoTurnStartsAfterIt) {
    const struct {
        const char* first;
        const char* second;
        LevelState state;
    } cases[] = {
        {"enemy", "player", LevelState::Win},
        {"player", "enemy", LevelState::Lose},
        {"enemy", "enemy", LevelState::Win},
        {"player", "player", LevelState::Lose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        LevelWorld w;
        w.OpenBattle(0);
        ASSERT_TRUE(w.RunUntilReady());
        // Waits until the player's turn is open, so that there is a turn to end after the battle
        // is decided.
        ASSERT_TRUE(w.world.RunUntil([&] { return w.level->TurnTeam() == 0; }, 600));
        Strings& fired = w.RecordSignals();
        // Taking the side as a std::string makes the comparison one of text, not of pointers.
        auto lose = [&](const std::string& side) {
            if (side == "enemy")
                w.ai->Lose();
            else
                w.player->Lose();
        };
        // Both in the same frame.
        lose(c.first);
        lose(c.second);
        EXPECT_EQ(w.level->state(), c.state);
        EXPECT_TRUE(w.level->gameEnded());
        EXPECT_TRUE(w.player->gameEnded());
        EXPECT_TRUE(w.ai->gameEnded());
        // A side that still reports its turn's end: the final state, and no new turn.
        w.player->EndTurn();
        // The exact match also shows that the two losses added no entry of their own to the list.
        EXPECT_EQ(fired, (Strings{"TurnEnd(ended)"}));
        EXPECT_FALSE(w.ai->TurnInProgress());
        // A turn that was merely delayed would show up within these frames.
        w.world.Step(180);
        EXPECT_EQ(w.level->state(), c.state);
        EXPECT_EQ(fired, (Strings{"TurnEnd(ended)"}));
    }
}

// The start is direct for level 0 or when a fast restart was asked for; otherwise the menu opens.
// Level 4 runs both ways, so there the flag alone makes the difference.
TEST(Level, TheFirstLevelAndAFastRestartStartAtOnceAndOtherLevelsOpenTheMenu) {
    const struct {
        int level;
        bool fastRestart;
        bool direct;
    } cases[] = {
        {0, false, true},
        {4, true, true},
        {4, false, false},
        {1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w;
        w.stages->SetFastRestart(c.fastRestart);
        // The mark is set in each case, so the check below can tell a start that leaves it alone
        // from a menu that clears it.
        w.levels->SetRestartLevel(true);
        w.OpenBattle(c.level);
        Strings& fired = w.RecordSignals();
        ASSERT_TRUE(w.RunUntilReady());
        w.world.Step(2);
        if (c.direct)
            EXPECT_EQ(fired, (Strings{"LevelStarted", "LevelReadyToStart"}));
        else
            EXPECT_EQ(fired, (Strings{"StartEntryPopupsChain", "LevelReadyToStart"}));
        EXPECT_FALSE(w.stages->FastRestart()) << "a fast restart takes the direct start once";
        EXPECT_EQ(w.levels->RestartLevel(), c.direct) << "the menu clears the restart mark";
        // A hidden castle shows once the battle or the menu is up.
        ASSERT_NE(w.player->Castle(), nullptr);
        EXPECT_TRUE(w.player->Castle()->activeSelf());
        EXPECT_EQ(w.advertiser->bannerRequests().front(),
                  (Bowfolk::BannerRecordingAdvertiser::BannerRequest{false, -1}));
        // Both paths begin by asking for the banner to be off; a direct start makes one more
        // request.
        EXPECT_EQ(w.advertiser->bannerRequests().size(), c.direct ? 2u : 1u);
    }
}

// A tutorial, an unlock or a slingshot proposal each suppresses the offer on its own. The popup
// chain still fires exactly once in each case, and its second flag follows the slingshot.
TEST(Level, TheMenuAsksForAnOfferPopupOnlyWhenNothingElseIsDue) {
    const struct {
        bool tutorial, unlocks, slingshot;
        int requests;
    } cases[] = {
        {false, false, false, 1},
        {true, false, false, 0},
        {false, true, false, 0},
        {false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tutorial << c.unlocks << c.slingshot);
        LevelWorld w;
        w.menu->tutorial = c.tutorial;
        w.menu->unlocks = c.unlocks;
        w.menu->slingshot = c.slingshot;
        std::vector<std::pair<bool, bool>> chains;
        // Subscribed before the battle opens, so that a chain fired during the set-up is not
        // missed.
        Engine::Connection chain = w.project.signalBus().Subscribe<Bowfolk::Signals::StartEntryPopupsChain>(
            [&](const Bowfolk::Signals::StartEntryPopupsChain& s) {
                chains.emplace_back(s.HasProposalScreen(), s.HasSlingshotProposal());
            });
        // Level 2 without a fast restart goes through the menu; level 0 would start directly and
        // never ask.
        w.OpenBattle(2);
        ASSERT_TRUE(w.RunUntilReady());
        EXPECT_EQ(w.menu->proposalRequests, c.requests);
        EXPECT_EQ(chains, (std::vector<std::pair<bool, bool>>{{false, c.slingshot}}));
    }
}

TEST(Level, ContentTheSetUpNeedsThatDoesNotLoadStopsItWithOneLine) {
    const struct {
        const char* missing;
        const char* line;
    } cases[] = {
        {"P0_Theme",
         "[Level] The theme 'P0_Theme' of pack 0, level 1 did not load; the battle is not set up"},
        {"P0_Player",
         "[Level] The player's castle 'P0_Player' of pack 0, level 1 did not load; the battle is not set up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // The third argument names the content that fails to load in this world of two packs with
        // three levels each.
        LevelWorld w(2, 3, {c.missing});
        // The capture has to exist before the battle opens, since the load errors are logged
        // during the set-up.
        Engine::LogCapture log;
        w.OpenBattle(1);
        Strings& fired = w.RecordSignals();
        // The level must not become ready within the 120 given as the limit; a stopped set-up also
        // fires no recorded signal.
        EXPECT_FALSE(w.RunUntilReady(120));
        EXPECT_TRUE(w.level->setupStopped());
        EXPECT_TRUE(fired.empty());
        std::vector<std::string> ours;
        // Lines from other sources are left out here, so the level's own report is compared
        // exactly; the total below then allows just one line besides it.
        for (const std::string& line : log.Lines(Engine::LogLevel::Error))
            if (line.starts_with("[Level]")) ours.push_back(line);
        EXPECT_EQ(ours, (Strings{c.line}));
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u) << "the asset store's line and the level's";
    }
}

// The default world has two packs of three levels. After level 2 comes level 3, the first of pack
// 1, and after level 5 the count wraps round to pack 0, level 0.
TEST(Level, TheNextLevelsEnemyCastleIsPreloadedAcrossPacksAndRoundTheLastOne) {
    const struct {
        int level;
        const char* next;
    } cases[] = {
        {0, "P0_Enemy1"},
        {2, "P1_Enemy0"},  // the last level of a pack
        {5, "P0_Enemy0"},  // after the last pack, the first again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w;
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.RunUntilReady());
        EXPECT_TRUE(w.contents->Contains(c.next));
    }
}

// Each RunUntil() stops at the first frame where its condition holds, and the checks after it show
// that the next stage has not happened yet. The order is ground, castle tree asleep, castle awake,
// enemy side, then archers. Merging two stages into one frame, or swapping them, fails here.
TEST(Level, TheGroundThePlayersCastleTheEnemySideAndTheArchersAreBuiltInFramesOfTheirOwn) {
    const struct {
        int level;
        const char* next;  // the enemy castle preloaded once the archers are built
    } cases[] = {{0, "P0_Enemy1"}, {1, "P0_Enemy2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelWorld w;
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.world.RunUntil([&] { return w.level->theme() != nullptr; }, 60));
        EXPECT_EQ(w.level->PlayerContent(), nullptr) << "the frame that built the ground";
        // The castle's tree is built in a frame of its own, still asleep, and woken in the next.
        const auto castleTree = [&]() -> Bowfolk::LevelContent* {
            for (Engine::Transform* child : w.level->transform().children())
                if (auto* content = child->gameObject().GetComponent<Bowfolk::LevelContent>()) return content;
            return nullptr;
        };
        ASSERT_TRUE(w.world.RunUntil([&] { return castleTree() != nullptr; }, 60));
        // The reference is kept across the next step to show that the castle that wakes is the
        // very object built a frame earlier.
        const Engine::Ref<Bowfolk::LevelContent> tree = castleTree();
        EXPECT_TRUE(tree->gameObject().IsLifecycleDeferred());
        EXPECT_FALSE(tree->HasAwoken());
        EXPECT_EQ(w.level->PlayerContent(), nullptr) << "the frame that built the castle's tree";
        w.world.Step(1);
        ASSERT_NE(tree.Get(), nullptr);
        EXPECT_TRUE(tree->HasAwoken());
        EXPECT_FALSE(tree->gameObject().IsLifecycleDeferred());
        EXPECT_EQ(w.level->PlayerContent(), tree.Get()) << "the frame that woke the player's castle";
        EXPECT_EQ(w.ai->Content(), nullptr) << "the frame that built the player's castle";
        ASSERT_TRUE(w.world.RunUntil([&] { return w.ai->Content() != nullptr; }, 60));
        // The preload of the next enemy castle must wait for the archers, so it is absent here and
        // present once the level is ready.
        EXPECT_FALSE(w.contents->Contains(c.next)) << "the frame that set up the enemy side";
        ASSERT_TRUE(w.RunUntilReady());
        EXPECT_TRUE(w.contents->Contains(c.next));
    }
}

// Levels 1 and 2 belong to the same pack, so the second scene needs the same theme and player's
// castle. Comparing object identity shows that they were kept and not loaded again as equal
// copies.
TEST(Level, ANextBattleSceneReusesTheHeldThemeAndCastleOfItsLand) {
    LevelWorld w;
    w.OpenBattle(1);
    ASSERT_TRUE(w.RunUntilReady());
    const Engine::Ref<Bowfolk::Theme> theme = w.level->theme();
    const Engine::Ref<Bowfolk::LevelContent> castle = w.level->PlayerContent();
    ASSERT_NE(theme.Get(), nullptr);
    ASSERT_NE(castle.Get(), nullptr);
    // The castle hangs under the holder's parent object and not under the level, so destroying the
    // level's object below does not take it along.
    EXPECT_EQ(castle->transform().parent(), &w.castles->Parent()->transform());
    EXPECT_EQ(w.player->Content(), castle.Get());

    // The level and both sides go, as in a change of scene, while the world and its held content
    // stay.
    for (auto* object : {&w.level->gameObject(), &w.player->gameObject(), &w.ai->gameObject()})
        Engine::Destroy(object);
    w.world.Step(1);
    w.OpenBattle(2);
    ASSERT_TRUE(w.RunUntilReady());
    EXPECT_EQ(w.level->theme(), theme.Get());
    EXPECT_EQ(w.level->PlayerContent(), castle.Get());
    EXPECT_EQ(w.player->Content(), castle.Get());
}

}  // namespace

namespace {

// The highest height level the strip reaches: flat pieces stand one step (1 unit) per level.
int HighestStep(const Bowfolk::Ground& ground) {
    // Starting from 0 means that an empty strip, or one lying below zero, counts as height 0.
    float top = 0.0f;
    // A piece whose reference has become null is skipped.
    for (const auto& piece : ground.segments())
        if (piece.Get()) top = std::max(top, piece->transform().position().y);
    // Rounding to the nearest whole step keeps a small float error, such as 1.9999, from losing a
    // level.
    return static_cast<int>(std::lround(top));
}

// The cap is the smaller of level / 3 in whole numbers and the template's maximum. Level 7 allows
// 7 / 3 = 2 steps, but a template of 1 lowers that to 1; level 5 would allow 1, but a template of
// 0 keeps the ground flat.
TEST(Level, TheGroundRisesAStepEveryThreeLevelsAtMostAndTheTemplateCapsIt) {
    const struct {
        int level;
        int templateMaxHeight;
        int cap;
    } cases[] = {
        {0, 4, 0}, {2, 4, 0}, {4, 4, 1}, {7, 4, 2}, {7, 1, 1}, {5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", template " << c.templateMaxHeight);
        // Three packs of three levels make level 7 a real level, the second of the last pack,
        // without wrapping round.
        LevelWorld w(3, 3);
        for (auto& pack : w.collection->LevelPacks) {
            // The changed heights go into a new config filled from the pack's templates, and the
            // pack is switched to it before the battle opens and reads them.
            auto config = std::make_shared<Bowfolk::Levels::Configs::LevelsConfig1>();
            config->LevelTemplates = pack.config()->LevelTemplates;
            for (auto& level : config->LevelTemplates) level.maxHeight = c.templateMaxHeight;
            pack.UseConfig(config, config->LevelTemplates);
        }
        w.OpenBattle(c.level);
        ASSERT_TRUE(w.RunUntilReady());
        ASSERT_FALSE(w.ground->segments().empty());
        // The cap is an upper limit and not a target, so ground that stays lower passes too.
        EXPECT_LE(HighestStep(*w.ground), c.cap);
        if (c.cap == 0) {
            EXPECT_EQ(w.ground->segments().size(), 30u) << "a flat strip has no step pieces";
        }
        // The player's castle stands on a flat piece inside its range.
        const float x = w.player->Castle()->transform().position().x;
        // The castle may stand up to 6 units outside the span from startX to endX on either side.
        EXPECT_GE(x, w.level->startX() - 6.0f);
        EXPECT_LE(x, w.level->endX() + 6.0f);
    }
}

}  // namespace
