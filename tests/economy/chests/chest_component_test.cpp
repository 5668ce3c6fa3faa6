// The chest models open through their animator and jump back to where they stood.
#include "economy/chests/chest_component.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "tests/economy/chests/chest_ui_test_world.h"

namespace {

using Bowfolk::ChestComponent;
using Bowfolk::ChestType;

// The chest models are made from their templates in a test world, and their state is read from the
// scene after time has been moved on by hand. Opening is asked of the chest but shown by its
// animator, so the checks come after world steps. A jump is a timed punch of position and scale
// that must end at the resting values.
TEST(ChestComponentTest, EachModelIsItsTypeAndShowsItsOpenLookOnceTheOpenStatePlays) {
    const std::pair<const char*, ChestType> models[] = {{"UI/Chests/Regular", ChestType::Regular},
                                                        {"UI/Chests/Big", ChestType::Big},
                                                        {"UI/Chests/Mega", ChestType::Mega}};
    for (const auto& [name, type] : models) {
        SCOPED_TRACE(name);
        ChestUiTest::ChestUiWorld w;
        Engine::GameObject* root = w.Make(name);
        ASSERT_NE(root, nullptr);
        auto* chest = root->GetComponent<ChestComponent>();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->Type(), type);
        const std::string path = root->name();
        // The animator needs steps to apply its closed state before the lids can be checked.
        w.world.Step(2);
        EXPECT_FALSE(chest->IsOpen());
        EXPECT_TRUE(w.driver.IsActive(path + "/ClosedLid"));
        EXPECT_FALSE(w.driver.IsActive(path + "/OpenLook"));
        chest->StartOpen();
        w.world.Step(2);
        EXPECT_TRUE(root->GetComponent<Engine::Animator>()->enabled());
        EXPECT_TRUE(chest->IsOpen());
        EXPECT_FALSE(w.driver.IsActive(path + "/ClosedLid"));
        EXPECT_TRUE(w.driver.IsActive(path + "/OpenLook/OpenLid"));
    }
}

TEST(ChestComponentTest, AJumpPunchesPositionAndScaleAndASecondJumpFinishesTheFirst) {
    ChestUiTest::ChestUiWorld w;
    Engine::GameObject* root = w.Make("UI/Chests/Mega");
    ASSERT_NE(root, nullptr);
    auto* chest = root->GetComponent<ChestComponent>();
    Engine::Transform& t = root->transform();
    // The resting values are copied before the first jump, since the transform itself moves.
    const Engine::Vector3 position = t.localPosition(), scale = t.localScale();
    chest->PlayJumpAnimation();
    // A tenth of a second lands inside the jump, where both the height and the scale are above
    // rest.
    w.Advance(0.1f);
    EXPECT_TRUE(chest->IsJumping());
    EXPECT_GT(t.localPosition().y, position.y) << "the Mega chest jumps up";
    EXPECT_GT(t.localScale().x, scale.x);
    chest->PlayJumpAnimation();
    // No time passes between the second call and this check. Were the first jump left midway, the
    // second would start from a raised position and the chest would drift from its place.
    EXPECT_FLOAT_EQ(t.localPosition().y, position.y) << "the first jump was completed, not left midway";
    EXPECT_FLOAT_EQ(t.localScale().x, scale.x);
    EXPECT_TRUE(chest->IsJumping());
    w.Advance(1.0f);
    EXPECT_FALSE(chest->IsJumping());
    EXPECT_FLOAT_EQ(t.localPosition().y, position.y);
    EXPECT_FLOAT_EQ(t.localScale().y, scale.y);
}

}  // namespace
