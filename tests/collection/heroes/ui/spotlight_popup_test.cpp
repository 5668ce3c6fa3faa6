/*
 * Checks how the spotlight popup shows its finger and how it closes. SpotlightField makes the
 * popup from its template beside a target object; a test then calls Setup with the target and a
 * callback, steps the world and closes the popup by tap or back key.
 */
#include "collection/heroes/ui/spotlight_popup.h"

#include <gtest/gtest.h>

#include "collection/heroes/heroes_bindings.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/level/level_test_support.h"

namespace {

using Bowfolk::SpotlightPopup;

// The shipped popup over a target in the world.
struct SpotlightField {
    SpotlightField() {
        BattleTestSupport::RegisterTypes(world);
        Bowfolk::RegisterHeroesComponents(Engine::ComponentRegistry::Of(world));
        world.GetOrCreateSystem<Engine::AssetStore>().SetRoot("data");
        // A template that fails to load leaves popup null, which each test asserts before use.
        Engine::GameObject* root =
            world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("UI/Screens/SpotlightPopup");
        popup = root ? root->GetComponent<SpotlightPopup>() : nullptr;
        target = world.CreateGameObject("Balloon");
    }
    Engine::World world;
    SpotlightPopup* popup = nullptr;
    Engine::GameObject* target = nullptr;
};

TEST(SpotlightPopup, TheFingerComesAfterAMomentAndTheFirstTapClosesAndCallsBackOnce) {
    SpotlightField f;
    ASSERT_NE(f.popup, nullptr);
    int calls = 0;
    f.popup->Setup(f.target->transform(), [&] { ++calls; });
    f.world.Step(6);  // 0.1 s
    EXPECT_FALSE(f.popup->fingerShown());
    f.world.Step(12);  // 0.3 s
    EXPECT_TRUE(f.popup->fingerShown());
    // Only the first tap counts: the second tap and the back key meet a closing popup, so calls
    // stays at 1.
    f.popup->OnTap();
    f.popup->OnTap();
    EXPECT_TRUE(f.popup->TryCloseFromBackButton() == false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(f.popup->IsClosing());
}

TEST(SpotlightPopup, TheBackKeyCountsAsTheTap) {
    SpotlightField f;
    ASSERT_NE(f.popup, nullptr);
    int calls = 0;
    f.popup->Setup(f.target->transform(), [&] { ++calls; });
    // True means the popup took the key press.
    EXPECT_TRUE(f.popup->TryCloseFromBackButton());
    EXPECT_EQ(calls, 1);
}

}  // namespace
