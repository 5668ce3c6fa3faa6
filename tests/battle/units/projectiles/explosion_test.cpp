// The blast modifiers heroes' levels and gods' perks apply to a freshly made projectile.
#include "battle/units/projectiles/explosion.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

using Bowfolk::Explosion;

// Modifiers act at once on the current value, so their order matters: from 5, times 1.5 then plus
// 2 gives 9.5, while plus 2 then times 1.5 gives 10.5. Damage multipliers compound the same way,
// 10 to 5 to 2.5, and one of zero or below leaves the damage as it was.
TEST(Explosion, ModifiersChangeRadiusAndDamageAndOnlyAPositiveDamageMultiplierCounts) {
    const struct {
        const char* name;
        std::function<void(Explosion&)> apply;
        float radius;
        float damage;
    } cases[] = {
        {"Defaults", [](Explosion&) {}, 5, 10},
        {"RadiusTimesOneAndAHalf", [](Explosion& e) { e.MultiplieRadius(1.5f); }, 7.5f, 10},
        {"RadiusTimesThenPlus", [](Explosion& e) { e.MultiplieRadius(1.5f), e.PlusRadius(2); }, 9.5f, 10},
        {"RadiusPlusThenTimes", [](Explosion& e) { e.PlusRadius(2), e.MultiplieRadius(1.5f); }, 10.5f, 10},
        {"DamageDoubled", [](Explosion& e) { e.MultiplieDamage(2); }, 5, 20},
        {"DamageTimesZeroIgnored", [](Explosion& e) { e.MultiplieDamage(0); }, 5, 10},
        {"DamageTimesMinusOneIgnored", [](Explosion& e) { e.MultiplieDamage(-1); }, 5, 10},
        {"DamageHalvedTwice", [](Explosion& e) { e.MultiplieDamage(0.5f), e.MultiplieDamage(0.5f); }, 5,
         2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and blast for each row, so that every row starts from radius 5 and damage
        // 10.
        Engine::World world;
        auto* explosion = world.CreateGameObject("Blast")->AddComponent<Explosion>();
        c.apply(*explosion);
        EXPECT_FLOAT_EQ(explosion->GetRadius(), c.radius);
        // Both pairs of accessors must report the modified value.
        EXPECT_FLOAT_EQ(explosion->Radius(), c.radius);
        EXPECT_FLOAT_EQ(explosion->GetDamage(), c.damage);
        EXPECT_FLOAT_EQ(explosion->Damage(), c.damage);
    }
}

TEST(Explosion, TheDeathTriggerIsActivatedOnlyWhenSet) {
    Engine::World world;
    auto* explosion = world.CreateGameObject("Blast")->AddComponent<Explosion>();
    // No trigger is set yet, so this call passes simply by returning without a crash.
    explosion->OnDeathTrigger();
    Engine::GameObject* volume = world.CreateGameObject("Volume");
    // Without this, an object that started out active would pass the last check with nothing done.
    volume->SetActive(false);
    explosion->SetDeathTrigger(volume);
    explosion->OnDeathTrigger();
    EXPECT_TRUE(volume->activeSelf());
}

}  // namespace
