// The four shipped heroes: each figure named by the heroes' settings makes a hero of that name
// with a pivot, a spine, its sounds, a health bar and a heavy load that bursts and breaks walls.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/units/destruction/destruction_explosion.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/explosion.h"
#include "battle/units/projectiles/heavy_projectile.h"
#include "battle/units/unit_settings.h"
#include "collection/heroes/hero.h"
#include "collection/heroes/hero_unit_registration.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "framework/ui/health_bar.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

// The heroes' settings as shipped: save name to figure template.
nlohmann::json ShippedHeroes() {
    std::ifstream in(TestSupport::DataSource() / "Settings/HeroesSettings.json");
    return nlohmann::json::parse(in, nullptr, false)["AllHeroesArchetypes"];
}

class ShippedHero : public testing::TestWithParam<int> {};

TEST_P(ShippedHero, MakesAHeroWithItsPivotSoundsHealthBarAndABurstingLoad) {
    const nlohmann::json heroes = ShippedHeroes();
    ASSERT_TRUE(heroes.is_array());
    ASSERT_LT(static_cast<size_t>(GetParam()), heroes.size());
    const std::string name = heroes[GetParam()]["saveName"];
    const std::string figure = heroes[GetParam()]["hero"];
    EXPECT_EQ(figure, "Units/Hero" + name);

    UnitTestSupport::PooledBattlefield field;
    Bowfolk::RegisterHeroUnitComponents(Engine::ComponentRegistry::Of(field.world));
    field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    Engine::LogCapture capture;
    Engine::GameObject* root =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(figure, {});
    ASSERT_NE(root, nullptr);
    auto* hero = root->GetComponent<Bowfolk::Hero>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->heroArchetype().StoredSaveName(), name);
    hero->UseSources(field.pool, nullptr, nullptr, 0);
    hero->Init();
    EXPECT_EQ(hero->Type(), Bowfolk::UnitType::Hero);
    EXPECT_FALSE(hero->killable()) << "a young hero's damage cap applies";
    EXPECT_NE(hero->bucketPivot(), nullptr);
    EXPECT_NE(hero->spineBone(), nullptr);
    EXPECT_NE(hero->animator(), nullptr);
    EXPECT_NE(hero->currentHealthBar(), nullptr);
    EXPECT_NE(hero->ragdollController(), nullptr);
    EXPECT_EQ(hero->MaxProjectiles(), 25);
    const Bowfolk::UnitSettings& s = *hero->Settings();
    EXPECT_FLOAT_EQ(s.health, 100.0f);

    Bowfolk::Projectile* held = hero->PrepareProjectile();
    ASSERT_NE(held, nullptr);
    Bowfolk::Projectile* load = hero->Shoot();
    ASSERT_NE(load, nullptr);
    EXPECT_NE(dynamic_cast<Bowfolk::HeavyProjectile*>(load), nullptr);
    auto* explosion = load->gameObject().GetComponent<Bowfolk::Explosion>();
    auto* destruction = load->gameObject().GetComponent<Bowfolk::DestructionExplosion>();
    ASSERT_TRUE(explosion && destruction);
    EXPECT_GT(explosion->Damage(), 0.0f);
    EXPECT_GT(explosion->Radius(), 0.0f);
    EXPECT_GT(destruction->radius(), explosion->Radius()) << "walls break wider than units are hurt";
    EXPECT_TRUE(explosion->explosionSFX());
    EXPECT_TRUE(capture.Lines(Engine::LogLevel::Error).empty())
        << capture.Lines(Engine::LogLevel::Error).front();
    EXPECT_TRUE(capture.Lines(Engine::LogLevel::Warning).empty())
        << capture.Lines(Engine::LogLevel::Warning).front();
}

INSTANTIATE_TEST_SUITE_P(AllFour, ShippedHero, testing::Values(0, 1, 2, 3));

}  // namespace
