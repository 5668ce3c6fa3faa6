// Regrouping a breakable structure after breaks, its reset, and the preparation of its graph.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "battle/units/destruction/destruction_body.h"
#include "battle/units/destruction/destruction_cluster.h"
#include "engine/log/log.h"
#include "tests/battle/units/destruction/destruction_test_support.h"

using namespace DestructionTestSupport;
using Bowfolk::DestructionBody;
using Bowfolk::DestructionCluster;
using Bowfolk::DestructionPiece;

namespace {

std::vector<std::vector<int>> Adjacency(const DestructionBody& body) {
    std::vector<std::vector<int>> all;
    for (int a = 0; a < body.Graph().NodeCount(); ++a) {
        const auto list = body.Graph().Neighbours(a);
        all.emplace_back(list.begin(), list.end());
    }
    return all;
}

size_t Count(const Engine::LogCapture& log, std::string_view line) {
    size_t n = 0;
    for (const std::string& text : log.Lines(Engine::LogLevel::Info))
        if (text == line) ++n;
    return n;
}

}  // namespace

TEST(DestructionPreparation, PiecesThatTouchBecomeNeighboursAndNoOthers) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(3, 3);
    // Slot = row × 3 + column; every slot links to the pieces beside, above, below and across
    // a corner, never two columns or two rows away.
    for (int a = 0; a < 9; ++a) {
        const std::set<int> got(wall->Graph().Neighbours(a).begin(), wall->Graph().Neighbours(a).end());
        std::set<int> expected;
        for (int b = 0; b < 9; ++b)
            if (b != a && std::abs(a % 3 - b % 3) <= 1 && std::abs(a / 3 - b / 3) <= 1) expected.insert(b);
        EXPECT_EQ(got, expected) << "slot " << a;
    }
    EXPECT_TRUE(PieceAt(*wall, 3, 1, 0)->isKinematic());
    EXPECT_FALSE(PieceAt(*wall, 3, 1, 1)->isKinematic());
    EXPECT_EQ(PieceAt(*wall, 3, 2, 2)->graphIndex(), 8);
}

// A wall of 4 × 5 anchored at the bottom, its middle row broken: the two lower rows hold as one
// kinematic cluster, the two upper rows fall as one body; no piece of either breaks by itself.
TEST(DestructionClusterize, AnAnchoredWallCutInTheMiddleHoldsBelowAndDropsAbove) {
    Workshop shop;
    Engine::GameObject* ground = shop.world.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -10.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({100, 1, 100});
    DestructionBody* wall = shop.Wall(4, 5);
    shop.Settle();
    Engine::LogCapture log;
    // The broken row is taken away (as a blast's hidden pieces are), so nothing holds up the top.
    for (int column = 0; column < 4; ++column) {
        ASSERT_TRUE(wall->BreakPiece(2 * 4 + column));
        PieceAt(*wall, 4, column, 2)->gameObject().SetActive(false);
    }
    wall->TryClusterization();
    shop.Run(0.25f);
    EXPECT_EQ(Count(log, "DestructionBody.Clusterize - Start"), 1u);
    EXPECT_EQ(Count(log, "DestructionBody.Clusterize - End"), 1u);
    ASSERT_EQ(wall->clusters().size(), 2u);
    EXPECT_EQ(BrokenCount(*wall), 4);
    std::set<int> kinematicClusters;
    for (int row : {0, 1, 3, 4})
        for (int column = 0; column < 4; ++column) {
            const DestructionPiece* piece = PieceAt(*wall, 4, column, row);
            EXPECT_FALSE(piece->broken());
            ASSERT_GE(piece->ClusterIndex(), 0);
            const DestructionCluster* cluster =
                wall->clusters()[static_cast<size_t>(piece->ClusterIndex())].Get();
            ASSERT_NE(cluster, nullptr);
            EXPECT_EQ(piece->transform().parent(), &cluster->transform());
            EXPECT_EQ(cluster->Body()->isKinematic(), row < 2) << "row " << row;
            if (row < 2) kinematicClusters.insert(piece->ClusterIndex());
        }
    EXPECT_EQ(kinematicClusters.size(), 1u);
    const float topBefore = PieceAt(*wall, 4, 0, 4)->transform().position().y;
    const float bottomBefore = PieceAt(*wall, 4, 0, 0)->transform().position().y;
    shop.Run(0.5f);
    // The top came down the height of the missing row and rests on the part that holds.
    EXPECT_GT(topBefore, 2.1f);
    EXPECT_NEAR(PieceAt(*wall, 4, 0, 4)->transform().position().y, 2.25f - 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(PieceAt(*wall, 4, 0, 0)->transform().position().y, bottomBefore);
}

// A 3 × 3 wall anchored at the bottom (slot = row × 3 + column). Three breaks within 0.2 s share
// one clusterization, and the top corner they cut off (8: joined to 4, 5 and 7) falls as debris.
TEST(DestructionClusterize, BreaksWithinTheDelayShareOneClusterizationAndLonePiecesFall) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(3, 3);
    shop.Settle();
    Engine::LogCapture log;
    wall->RemovePieceOnDamage(4);
    shop.Run(0.05f);
    wall->RemovePieceOnDamage(5);
    shop.Run(0.05f);
    wall->RemovePieceOnDamage(7);
    ASSERT_TRUE(wall->Graph().Neighbours(8).empty());
    shop.Run(0.3f);
    EXPECT_EQ(wall->clusterizations(), 1);
    EXPECT_EQ(Count(log, "DestructionBody.Clusterize - Start"), 1u);
    EXPECT_EQ(BrokenCount(*wall), 4);
    const DestructionPiece* lone = wall->Graph().PieceAt(8);
    EXPECT_TRUE(lone->broken());
    EXPECT_NE(lone->rigidBody(), nullptr);
    // The rest (the anchors, 3 and 6) hold as one kinematic cluster.
    ASSERT_EQ(wall->clusters().size(), 1u);
    EXPECT_TRUE(wall->clusters()[0].Get()->Body()->isKinematic());
    for (int slot : {0, 1, 2, 3, 6}) EXPECT_EQ(wall->Graph().PieceAt(slot)->ClusterIndex(), 0) << slot;
}

// The regrouping builds bodies and compounds. Due in a frame that stepped physics, it runs in the
// next frame when that one steps none (the step that first moves what it built is the same), so
// it never shares a frame with a step it could have avoided; with a step every frame it never
// waits. Breaks a frame apart meet both halves of the battle's two-frame step.
TEST(DestructionClusterize, RunsInAFrameWithoutAPhysicsStepWhenTheNextFrameHasNone) {
    struct Case {
        const char* name;
        float fixedStep;
        bool someWait;
    };
    const Case cases[] = {
        {"the battle's step of two frames", 0.033f, true},
        {"a step every frame", 1.0f / 60.0f, false},
    };
    for (const Case& c : cases) {
        int late = 0;
        for (int shift = 0; shift < 4; ++shift) {
            SCOPED_TRACE(std::string(c.name) + ", shifted " + std::to_string(shift));
            Workshop shop;
            shop.world.time().SetFixedDeltaTime(c.fixedStep);
            DestructionBody* wall = shop.Wall(3, 3);
            shop.Settle();
            shop.world.Step(shift);
            wall->RemovePieceOnDamage(4);
            wall->RemovePieceOnDamage(5);
            wall->RemovePieceOnDamage(7);
            // The delay's end, give or take the float steps the clock adds up.
            const double due = shop.world.time().timeAsDouble() + DestructionBody::kClusterizationDelay - 1e-4;
            int steps = 0;
            const Engine::Connection counter =
                shop.world.AddHook(Engine::FramePhase::FixedStep, 0, [&steps] { ++steps; });
            std::vector<int> stepsOfFrame;
            int dueFrame = -1, ranFrame = -1;
            // Up to the frame after the regrouping, to see whether that one steps.
            for (int frame = 0; frame < 30 && (ranFrame < 0 || frame <= ranFrame + 1); ++frame) {
                steps = 0;
                shop.world.Step(1);
                stepsOfFrame.push_back(steps);
                if (dueFrame < 0 && shop.world.time().timeAsDouble() >= due) dueFrame = frame;
                if (ranFrame < 0 && wall->clusterizations() > 0) ranFrame = frame;
            }
            ASSERT_GE(dueFrame, 0);
            ASSERT_GE(ranFrame, 0);
            ASSERT_GT(stepsOfFrame.size(), static_cast<size_t>(dueFrame + 1));
            const bool waits = stepsOfFrame[static_cast<size_t>(dueFrame)] > 0 &&
                               stepsOfFrame[static_cast<size_t>(dueFrame + 1)] == 0;
            EXPECT_EQ(ranFrame, dueFrame + (waits ? 1 : 0));
            if (waits) ++late;
            EXPECT_EQ(wall->clusterizations(), 1);
            // Whenever it ran, it regrouped the same way: the cut-off corner falls, the rest holds.
            EXPECT_EQ(BrokenCount(*wall), 4);
            EXPECT_NE(wall->Graph().PieceAt(8)->rigidBody(), nullptr);
            ASSERT_EQ(wall->clusters().size(), 1u);
            EXPECT_TRUE(wall->clusters()[0].Get()->Body()->isKinematic());
        }
        EXPECT_EQ(late > 0, c.someWait) << c.name;
    }
}

TEST(DestructionReset, RestoresEveryLinkInOrderAndEveryPieceAtItsPlace) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(4, 4);
    const std::vector<std::vector<int>> prepared = Adjacency(*wall);
    shop.Settle();
    std::vector<Engine::Vector3> built;
    for (const auto& piece : wall->Graph().Pieces()) built.push_back(piece.Get()->transform().position());
    wall->ApplyExplosion({1.5f, 1.25f, 0}, 1.5f, 100.0f, 1e6f, nullptr);
    shop.Run(1.0f);
    ASSERT_GT(BrokenCount(*wall), 0);
    ASSERT_FALSE(wall->Graph().FreeSlots().empty());
    ASSERT_FALSE(wall->clusters().empty());
    wall->Reset();
    shop.world.Step(1);
    EXPECT_EQ(Adjacency(*wall), prepared);
    EXPECT_TRUE(wall->Graph().FreeSlots().empty());
    EXPECT_EQ(wall->Graph().Count(), 16);
    EXPECT_TRUE(wall->clusters().empty());
    EXPECT_FALSE(wall->canBreak());
    for (int slot = 0; slot < 16; ++slot) {
        SCOPED_TRACE(slot);
        const DestructionPiece* piece = wall->Graph().PieceAt(slot);
        EXPECT_EQ(wall->GetPiece(&piece->gameObject()), piece);
        EXPECT_FALSE(piece->broken());
        EXPECT_EQ(piece->transform().parent(), &wall->transform());
        EXPECT_NEAR(
            Engine::Vector3::Distance(piece->transform().position(), built[static_cast<size_t>(slot)]), 0.0f,
            1e-5f);
        EXPECT_EQ(piece->gameObject().layer(), kWallLayer);
    }
}

TEST(DestructionReset, AStructureThatNeverStartedIgnoresReset) {
    Workshop shop;
    DestructionBody* wall = shop.Wall(2, 2);
    wall->Reset();
    EXPECT_FALSE(wall->hasBeenStarted());
    EXPECT_EQ(wall->Graph().Count(), 4);
}
