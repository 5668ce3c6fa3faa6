// The shipped exploding and freezing arrows: their blasts' tuning, effects and sounds load.
#include <gtest/gtest.h>

#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/projectiles/arrow.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/snowball_explosion.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/render/material.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// Sets the asset root before instantiating, because the template is looked up by name in that
// source data. The result can be null, so each test asserts on it before reading a component. The
// object lives in the field's world, so the pointer must not be used after the field is gone.
Engine::GameObject* MakeShipped(UnitTestSupport::Battlefield& field, const char* name) {
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    return field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(name);
}

TEST(ShippedExplosions, TheBombArrowBlastsUnitsInFiveWithTenDamageAndAHundredPush) {
    UnitTestSupport::Battlefield field;
    // Has to exist before the arrow is made: errors logged while the template loads are counted at
    // the end of the test, and a later capture would miss them.
    Engine::LogCapture capture;
    Engine::GameObject* bomb = MakeShipped(field, "Projectiles/BombArrow");
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->GetComponent<Bowfolk::Arrow>(), nullptr);
    auto* blast = bomb->GetComponent<Bowfolk::ArrowExplosion>();
    ASSERT_NE(blast, nullptr);
    EXPECT_FLOAT_EQ(blast->Radius(), 5.0f);
    EXPECT_FLOAT_EQ(blast->Damage(), 10.0f);
    EXPECT_FLOAT_EQ(blast->force(), 100.0f);
    // The mask holds one bit per layer, so 1 << 6 is 64 and selects layer 6 alone. Adding a second
    // layer to the data would fail this exact comparison.
    EXPECT_EQ(blast->unitsMask(), 1 << 6);
    EXPECT_TRUE(blast->destroy());
    EXPECT_NE(blast->explosionSFX(), nullptr);
    EXPECT_NE(blast->tapticSettings(), nullptr);
    // A prefab reference can be set and still name nothing, so it is loaded here to show that the
    // template exists.
    EXPECT_NE(field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Load(blast->explosionPrefab()),
              nullptr);
    EXPECT_TRUE(blast->armed());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

// The same arrow carries a second, separate blast component with its own radius, force and mask.
// Its mask of 1 shares no bit with the 64 of the units' blast, so the two are tuned independently.
TEST(ShippedExplosions, TheBombArrowBreaksStructuresOnTheDefaultLayerInTenWithAThousand) {
    UnitTestSupport::Battlefield field;
    Engine::LogCapture capture;
    Engine::GameObject* bomb = MakeShipped(field, "Projectiles/BombArrow");
    ASSERT_NE(bomb, nullptr);
    auto* structures = bomb->GetComponent<Bowfolk::DestructionExplosion>();
    ASSERT_NE(structures, nullptr);
    EXPECT_FLOAT_EQ(structures->radius(), 10.0f);
    EXPECT_FLOAT_EQ(structures->force(), 1000.0f);
    EXPECT_FLOAT_EQ(structures->damage(), 1000.0f);
    EXPECT_EQ(structures->mask(), 1 << 0);
    EXPECT_FALSE(structures->explodeOnAwake());
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

TEST(ShippedExplosions, TheFreezingArrowFreezesForOneTurnInIce) {
    UnitTestSupport::Battlefield field;
    Engine::LogCapture capture;
    Engine::GameObject* arrow = MakeShipped(field, "Projectiles/FreezeArrow");
    ASSERT_NE(arrow, nullptr);
    auto* blast = arrow->GetComponent<Bowfolk::SnowballExplosion>();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->freezeMoves(), 1);
    // Asserted rather than expected, since the next line dereferences the material.
    ASSERT_NE(blast->freezeMaterial(), nullptr);
    EXPECT_EQ(blast->freezeMaterial()->name(), "Ice");
    // A fraction, not a percentage out of 100, in spite of the name.
    EXPECT_FLOAT_EQ(blast->healthDamagePercent(), 0.66f);
    auto& templates = field.world.GetOrCreateSystem<Engine::TemplateInstantiator>();
    EXPECT_NE(templates.Load(blast->explosionPrefab()), nullptr);
    EXPECT_NE(templates.Load(blast->unfreezeParticle()), nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
