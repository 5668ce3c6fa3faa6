// The shipped thrown axe and ball, the heroes' heavy trap loads and the explosive barrel: each
// template builds without a complaint and carries the parts its behaviour needs.
#include <gtest/gtest.h>

#include <string>

#include "battle/scene/axe_explosion.h"
#include "battle/scene/axe_trigger.h"
#include "battle/scene/explosive_collision.h"
#include "battle/scene/hammer_explosion.h"
#include "battle/scene/magic_explosion.h"
#include "battle/scene/stone_trigger.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/arrow_settings.h"
#include "battle/units/projectiles/axe.h"
#include "battle/units/projectiles/ball.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// Builds shipped templates in a battlefield whose asset store reads the data source folder. The
// root is set in the constructor, so it is in place before Make looks a name up. Each test has its
// own instance and so its own world.
struct Shipped {
    Shipped() { field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource()); }
    Engine::GameObject* Make(const std::string& name) {
        return field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
    }
    UnitTestSupport::Battlefield field;
};

TEST(ShippedThrowables, TheAxeHasItsFourModelsOnlyTheOneInHandShownAndTheArrowsSurfaceRules) {
    Shipped shipped;
    // The capture starts after the world is set up and before the template is built, so the counts
    // at the end cover the build and not the setup.
    Engine::LogCapture log;
    Engine::GameObject* go = shipped.Make("Projectiles/Axe");
    ASSERT_NE(go, nullptr);
    auto* axe = go->GetComponent<Bowfolk::Axe>();
    ASSERT_NE(axe, nullptr);
    // The models are references on the component; asserting each one stops the test before a
    // missing one is dereferenced below.
    ASSERT_NE(axe->axeModel(), nullptr);
    ASSERT_NE(axe->preparingAxe(), nullptr);
    ASSERT_NE(axe->attachedAxe(), nullptr);
    ASSERT_NE(axe->hitGroundAxe(), nullptr);
    EXPECT_TRUE(axe->preparingAxe()->activeSelf());
    EXPECT_FALSE(axe->axeModel()->activeSelf());
    EXPECT_NE(axe->meshRenderer(), nullptr);
    EXPECT_NE(axe->trail(), nullptr);
    EXPECT_GT(axe->rotationSpeed(), 0.0f);
    // 2369 is 1 + 64 + 256 + 2048, bits 0, 6, 8 and 11: Default, Units, Ground and Defence, the
    // same mask the projectile test support uses.
    EXPECT_EQ(axe->settings().hitMask, 2369);
    EXPECT_EQ(axe->settings().interactions.size(), 3u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(ShippedThrowables, TheBallHasItsModelsAndTheDefaultHop) {
    Shipped shipped;
    Engine::LogCapture log;
    Engine::GameObject* go = shipped.Make("Projectiles/Ball");
    ASSERT_NE(go, nullptr);
    auto* ball = go->GetComponent<Bowfolk::Ball>();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->projectileModel(), nullptr);
    ASSERT_NE(ball->preparingProjectile(), nullptr);
    EXPECT_FLOAT_EQ(ball->bounceSpeed, 12.0f);
    EXPECT_FLOAT_EQ(ball->fakeBounceDuration, 1.5f);
    // Unlike the axe with its three surface rules, the ball has none.
    EXPECT_TRUE(ball->settings().interactions.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST(ShippedThrowables, TheHeavyLoadsCarryTheirSpecialBlasts) {
    Shipped shipped;
    // One capture spans all four templates, so an error from any of them fails the check at the
    // end; warnings are not counted here.
    Engine::LogCapture log;
    Engine::GameObject* axe = shipped.Make("Projectiles/HeavyAxe");
    ASSERT_NE(axe, nullptr);
    ASSERT_NE(axe->GetComponent<Bowfolk::HeavyProjectile>(), nullptr);
    auto* blast = axe->GetComponent<Gameplay::AxeExplosion>();
    ASSERT_NE(blast, nullptr);
    ASSERT_NE(blast->deathTrigger(), nullptr);
    // The death trigger starts switched off, yet its components can be read, since GetComponent
    // works on an inactive object.
    EXPECT_FALSE(blast->deathTrigger()->activeSelf());
    auto* blade = blast->deathTrigger()->GetComponent<Gameplay::AxeTrigger>();
    ASSERT_NE(blade, nullptr);
    EXPECT_NE(blade->destructionExplosion(), nullptr);
    EXPECT_NE(blast->mesh(), nullptr);

    Engine::GameObject* hammer = shipped.Make("Projectiles/Hammer");
    ASSERT_NE(hammer, nullptr);
    EXPECT_NE(hammer->GetComponent<Gameplay::HammerExplosion>(), nullptr);

    Engine::GameObject* stone = shipped.Make("Projectiles/Stone");
    ASSERT_NE(stone, nullptr);
    // The true lets the search reach inactive children too, so the trigger is found whether or not
    // it starts active.
    auto* roll = stone->GetComponentInChildren<Gameplay::StoneTrigger>(true);
    ASSERT_NE(roll, nullptr);
    // The trigger's reference has to lead back to the blast on the stone's own root, not to some
    // other one.
    EXPECT_EQ(roll->arrowExplosion(), stone->GetComponent<Bowfolk::ArrowExplosion>());
    EXPECT_EQ(roll->unitTouches, 3);

    Engine::GameObject* magic = shipped.Make("Projectiles/Magic");
    ASSERT_NE(magic, nullptr);
    EXPECT_NE(magic->GetComponent<Bowfolk::MagicExplosion>(), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(ShippedThrowables, TheBarrelGoesOffOnDefaultUnitsAndLoadsWithItsBlast) {
    Shipped shipped;
    Engine::LogCapture log;
    Engine::GameObject* go = shipped.Make("Templates/ExplosiveBarrel");
    ASSERT_NE(go, nullptr);
    auto* barrel = go->GetComponent<Bowfolk::ExplosiveCollision>();
    ASSERT_NE(barrel, nullptr);
    // Layers 0, 6 and 9, so 1 + 64 + 512 = 577; the comparison is exact, and a layer added to the
    // mask fails it as well as one left out.
    EXPECT_EQ(barrel->collisionMask, (1 << 0) | (1 << 6) | (1 << 9));
    EXPECT_FLOAT_EQ(barrel->radius, 6.0f);
    EXPECT_FLOAT_EQ(barrel->damage, 50.0f);
    EXPECT_FLOAT_EQ(barrel->force, 200.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

}  // namespace
