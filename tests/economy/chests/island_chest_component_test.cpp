// The island chest reads its chest asset and calls back once its open clip has played.
#include "economy/chests/island_chest_component.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/scene/object_template.h"
#include "tests/economy/chests/chest_ui_test_world.h"
#include "tests/economy/wallet/wallet_test_support.h"

namespace {

using Bowfolk::IslandChestComponent;

// Builds the chest from a small template written in the test, so each test chooses the asset while
// the animator controller is the shipped one.
struct IslandChestFixture : testing::Test {
    ChestUiTest::ChestUiWorld w;
    Engine::DiContainer container;

    // An island chest naming `asset`, injected as the islands scene would.
    IslandChestComponent* Make(const std::string& asset) {
        // World and currencies are set up before instantiation, because the inject hook below
        // hands the new object to this container.
        container.SetWorld(w.world);
        container.Bind<Thornvale::Wallet::CurrencyFactory>().FromInstance(WalletTesting::GameCurrencies());
        std::string error;
        // The asset name is spliced into the JSON as it stands, so a quote or backslash in it
        // would break the parse.
        auto chestTemplate =
            Engine::ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(w.world),
                                              R"({"name": "IslandChest", "components": [
                {"type": "Animator", "fields": {"controller": "UI/Chests/Animators/IslandChest"}},
                {"type": "IslandChestComponent", "fields": {"chestSetup": ")" +
                                                  asset + R"(", "animator": "."}}]})",
                                              Engine::ObjectTemplate::Kind::Template, "test", error);
        EXPECT_TRUE(chestTemplate) << error;
        // EXPECT_TRUE does not stop the function, so this return keeps a failed parse from being
        // dereferenced. The caller's ASSERT_NE then ends the test.
        if (!chestTemplate) return nullptr;
        Engine::InstantiateOptions options;
        options.inject = [this](Engine::GameObject& root) { container.InjectGameObject(root); };
        Engine::GameObject* made =
            w.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*chestTemplate, options);
        return made ? made->GetComponent<IslandChestComponent>() : nullptr;
    }
};

TEST_F(IslandChestFixture, TheOpenAnimationTriggersOpenAndCallsBackAfterTheFirstClip) {
    IslandChestComponent* chest = Make("Settings/Chests/Regular");
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chest->ChestSetup(), nullptr);
    EXPECT_EQ(chest->ChestSetup()->chestType, Bowfolk::ChestType::Regular);
    EXPECT_EQ(chest->ChestSetup()->Loot.size(), 2u);

    auto* animator = chest->gameObject().GetComponent<Engine::Animator>();
    int calls = 0;
    chest->PlayOpenAnimation([&] { ++calls; });
    // Read before any frame is stepped, so the trigger has to be set within PlayOpenAnimation
    // itself.
    const auto& log = animator->parameterLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().name, "Open");
    w.world.Step(1);
    // After one frame the animator may still be blending into the state, so either answer counts
    // as started.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open") || animator->IsInTransition(0));
    // The controller's first clip, the opening, lasts 0.8 s of game time.
    w.Advance(0.75f);
    // One frame plus 45 frames is about 0.77 s, just short of the clip's end. The next 6 frames
    // bring it to about 0.87 s, just past it.
    EXPECT_EQ(calls, 0);
    w.Advance(0.1f);
    EXPECT_EQ(calls, 1);
    w.Advance(1.0f);
    // Another 60 frames pass without a second call, so the callback fires once per opening.
    EXPECT_EQ(calls, 1);
}

TEST_F(IslandChestFixture, AChestAssetThatDoesNotLoadIsOneErrorAndNoSetup) {
    // The capture starts before the chest is made, so the error is counted whether the asset is
    // read on creation or on first use.
    Engine::LogCapture log;
    IslandChestComponent* chest = Make("Settings/Chests/Missing");
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->ChestSetup(), nullptr);
    // A failed read is remembered. If null were taken to mean "not read yet", this second call
    // would log the error again.
    EXPECT_EQ(chest->ChestSetup(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << "read once";
}

}  // namespace
