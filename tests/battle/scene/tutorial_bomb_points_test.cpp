// The bomb lesson's points on a level content, as the battle screen's lesson collects them.
#include "battle/scene/tutorial_bomb_points.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

// The bomb points of a level content: the first TutorialBombPoints under it (inactive objects
// too), its points' world positions in their order, gone ones skipped; nothing without one.
TEST(TutorialBombPoints, ThePointsThatAreStillThereAreCollectedInOrder) {
    // Each row says which of the three points survive and the world positions expected from those.
    // The keep list is matched to the points by index.
    const struct {
        const char* name;
        bool withPoints;
        std::vector<bool> keep;
        std::vector<Engine::Vector3> expected;
    } cases[] = {
        {"all three", true, {true, true, true}, {{9, 1, 0}, {10, 2, 0}, {11, 3, 0}}},
        {"the middle one gone", true, {true, false, true}, {{9, 1, 0}, {11, 3, 0}}},
        {"every one gone", true, {false, false, false}, {}},
        {"no bomb points", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world;
        Engine::GameObject* content = world.CreateGameObject("Content");
        // The content is moved off the origin so that local and world positions differ. Point 0
        // sits locally at (-1, 1, 0) and must come back as (9, 1, 0).
        content->transform().SetPosition({10, 0, 0});
        Engine::GameObject* holder = world.CreateGameObject("Holder", &content->transform());
        // The holder is inactive before its component is added, so a search that looked only at
        // active objects would find nothing.
        holder->SetActive(false);
        if (c.withPoints) {
            std::vector<Engine::Ref<Engine::Transform>> points;
            std::vector<Engine::GameObject*> made;
            for (int i = 0; i < 3; ++i) {
                Engine::GameObject* point = world.CreateGameObject("Point", &holder->transform());
                point->transform().SetLocalPosition(
                    {static_cast<float>(i - 1), static_cast<float>(i + 1), 0});
                points.emplace_back(&point->transform());
                made.push_back(point);
            }
            holder->AddComponent<Bowfolk::TutorialBombPoints>()->SetTargetPoints(points);
            for (size_t i = 0; i < made.size(); ++i)
                if (!c.keep[i]) Engine::Destroy(made[i]);
            // The step lets the destroyed points really go before they are collected. Their
            // entries stay in the component's list and have to be skipped.
            world.Step(1);
        }
        const std::vector<Engine::Vector3> got = Bowfolk::TutorialBombPoints::CollectIn(content);
        // An ASSERT, because the loop below indexes both lists and needs them to be equally long.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, c.expected[i].x);
            EXPECT_FLOAT_EQ(got[i].y, c.expected[i].y);
        }
    }
    // A null content gives an empty list, so a caller need not check for one first.
    EXPECT_TRUE(Bowfolk::TutorialBombPoints::CollectIn(nullptr).empty());
}

}  // namespace
