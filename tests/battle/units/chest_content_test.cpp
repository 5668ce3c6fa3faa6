// The shipped booster chest, hero cage and ability reward pictures load with their tuning.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "battle/units/chest.h"
#include "battle/units/hero_cage.h"
#include "battle/units/player_ability.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_state_info.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/template_instantiator.h"
#include "engine/ui/image.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

Engine::GameObject* MakeShipped(UnitTestSupport::Battlefield& field, const std::string& name) {
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    return field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
}

// The chest: 30 health, aimed at by a height of 3, on the unit layer with a box, two wide (the
// enemy side's step), sounding when it opens and animating to "Open" on its trigger.
TEST(ShippedChest, TheChestHasThirtyHealthAHeightOfThreeABoxOnTheUnitLayerAndOpens) {
    UnitTestSupport::Battlefield field;
    Engine::LogCapture capture;
    Engine::GameObject* root = MakeShipped(field, "Templates/BoosterChest");
    ASSERT_NE(root, nullptr);
    auto* chest = root->GetComponent<Bowfolk::Chest>();
    ASSERT_NE(chest, nullptr);
    field.world.Frame();
    EXPECT_EQ(chest->health(), 30);
    EXPECT_FLOAT_EQ(chest->Health(), 30.0f);
    EXPECT_FLOAT_EQ(chest->Height(), 3.0f);
    EXPECT_EQ(chest->MaxProjectiles(), 100);
    EXPECT_EQ(root->layer(), 6);
    EXPECT_NE(root->GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 2.0f);
    EXPECT_NE(chest->chestOpenSFX(), nullptr);
    Engine::Animator* animator = chest->animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    animator->SetTrigger(Bowfolk::Chest::kOpenTrigger);
    for (int i = 0; i < 20; ++i) field.world.Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));

    Engine::GameObject* cage = MakeShipped(field, "Templates/HeroCage");
    ASSERT_NE(cage, nullptr);
    EXPECT_NE(cage->GetComponent<Bowfolk::HeroCage>(), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

// Every ability of the shipped collection names a reward picture: a screen image of its own
// sprite, whose picture is in the data.
TEST(ShippedChest, EveryAbilityHasARewardPictureWithItsOwnSprite) {
    UnitTestSupport::Battlefield field;
    Engine::LogCapture capture;
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    const auto collection =
        Bowfolk::PlayerAbilityCollection::Load(field.world, Bowfolk::PlayerAbilityCollection::kAssetName);
    ASSERT_EQ(collection->Abilities.size(), 5u);
    std::set<std::string> sprites;
    for (const auto& ability : collection->Abilities) {
        ASSERT_NE(ability, nullptr);
        SCOPED_TRACE(ability->AbilityName());
        Engine::GameObject* picture = MakeShipped(field, ability->RewardImage());
        ASSERT_NE(picture, nullptr);
        auto* image = picture->GetComponent<Engine::Image>();
        ASSERT_NE(image, nullptr);
        sprites.insert(image->spriteName());
        EXPECT_TRUE(std::filesystem::exists(TestSupport::DataSource() / (image->spriteName() + ".png")))
            << image->spriteName();
    }
    EXPECT_EQ(sprites.size(), 5u);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
