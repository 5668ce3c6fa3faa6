#include "slingshot/ui/ui_slingshot_game_button.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "meta/features/i_features_unlock_status.h"
#include "slingshot/stand_ins/slingshot_scene_loader.h"

namespace {

using Thornvale::Bowfolk::Save::FeatureKey;

class Features final : public Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus {
public:
    bool IsUnlocked(FeatureKey feature) const override {
        return feature == FeatureKey::SlingshotGame && open;
    }
    Engine::Event<>& Updated() override { return updated; }
    bool open = false;
    Engine::Event<> updated;
};

struct ButtonFixture : testing::Test {
    Engine::World world;
    Engine::DiContainer container;
    std::shared_ptr<Features> features = std::make_shared<Features>();

    ButtonFixture() {
        Engine::Log::SetConsoleEnabled(false);
        container.SetWorld(world);
        container.Bind<Thornvale::Bowfolk::Meta::FeaturesUnlock::IFeaturesUnlockStatus>().FromInstance(
            features);
        container.Bind<SlingshotGame::SlingshotSceneLoader>()
            .To<SlingshotGame::SlingshotSceneLoader>()
            .AsSingle();
    }
    ~ButtonFixture() override { Engine::Log::SetConsoleEnabled(true); }
    SlingshotGame::UISlingshotGameButton& Make() {
        return *container.InstantiateComponentOnNewGameObject<SlingshotGame::UISlingshotGameButton>(
            "SlingshotButton");
    }
};

// The button shows itself only while the feature is open, and follows its changes.
TEST_F(ButtonFixture, TheButtonShowsOnceTheFeatureIsOpenAndHidesWhenItCloses) {
    SlingshotGame::UISlingshotGameButton& locked = Make();
    EXPECT_FALSE(locked.gameObject().activeSelf());

    features->open = true;
    features->updated.Invoke();
    EXPECT_TRUE(locked.gameObject().activeSelf()) << "a hidden button still hears the feature";
    EXPECT_TRUE(Make().gameObject().activeSelf()) << "a menu built with the feature open";

    features->open = false;
    features->updated.Invoke();
    EXPECT_FALSE(locked.gameObject().activeSelf());
}

// With the mode switched off, entering says so and loads nothing.
TEST_F(ButtonFixture, EnteringWithTheModeSwitchedOffLoadsNothing) {
    features->open = true;
    SlingshotGame::UISlingshotGameButton& button = Make();
    Engine::LogCapture log;
    button.Enter();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[SlingshotSceneLoader] The slingshot mode is switched off; it is not entered"));
    EXPECT_FALSE(container.Resolve<SlingshotGame::SlingshotSceneLoader>()->IsLoading());
}

}  // namespace
