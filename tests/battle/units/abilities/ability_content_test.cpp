// The shipped abilities: the collection lists the five kinds with their defaults, each names
// assets that load, and the meteors' paths come down on the enemy castle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/units/abilities/army_ability.h"
#include "battle/units/abilities/meteor_ability.h"
#include "battle/units/abilities/units_ability.h"
#include "battle/units/projectile_templates.h"
#include "battle/units/projectiles/arrow_explosion.h"
#include "battle/units/projectiles/projectile.h"
#include "battle/units/projectiles/projectile_path.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Thornvale::Bowfolk::AbilityType;

// Battlefield whose asset store reads the shipped data. The field member is built before the
// constructor's body runs, so its world already exists when the root is set, and the root is set
// before a test loads its first asset.
struct Shipped {
    Shipped() { field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource()); }
    UnitTestSupport::Battlefield field;
};

TEST(ShippedAbilities, TheCollectionListsTheFiveKindsWithTheirDefaultsAndEveryNamedAssetLoads) {
    Shipped shipped;
    // Capturing starts ahead of the first load, so that an error logged while the collection
    // itself is read is counted at the end too.
    Engine::LogCapture capture;
    auto collection = Bowfolk::PlayerAbilityCollection::Shared(shipped.field.world);
    ASSERT_NE(collection, nullptr);
    // Compares identity and not contents: a second collection with equal abilities would fail
    // here.
    EXPECT_EQ(Bowfolk::PlayerAbilityCollection::Shared(shipped.field.world), collection) << "one per run";
    std::vector<AbilityType> kinds;
    for (const auto& ability : collection->Abilities) kinds.push_back(ability->Type());
    // Comparing whole vectors fixes the order as well as the kinds, so moving an ability in the
    // shipped list fails this check.
    EXPECT_EQ(kinds, (std::vector<AbilityType>{AbilityType::Bomb, AbilityType::DoublingArrows,
                                               AbilityType::Army, AbilityType::Pig, AbilityType::Meteor}));
    auto& templates = shipped.field.world.GetOrCreateSystem<Bowfolk::ProjectileTemplates>();
    // Finds the explosion on a named projectile template. The result is null both when there is no
    // template and when the template carries no explosion, so one null check covers either
    // failure.
    auto blastOf = [&](const std::string& name) -> Bowfolk::ArrowExplosion* {
        Bowfolk::Projectile* prefab = templates.Template(name);
        return prefab ? prefab->gameObject().GetComponent<Bowfolk::ArrowExplosion>() : nullptr;
    };

    // The cast gives null when the kind is absent or is listed with another class, and the
    // assertion stops the test before the pointer is used. The raw pointer stays valid because the
    // collection keeps its own shared pointer to the ability.
    auto* bombs = dynamic_cast<Bowfolk::BombsAbility*>(collection->GetAbilityBy(AbilityType::Bomb).get());
    ASSERT_NE(bombs, nullptr);
    EXPECT_EQ(bombs->unitsCount(), 3);
    EXPECT_EQ(bombs->bombArrow(), "Projectiles/BombArrow");
    EXPECT_NE(blastOf(bombs->bombArrow()), nullptr);

    auto* pigs = dynamic_cast<Bowfolk::PigAbility*>(collection->GetAbilityBy(AbilityType::Pig).get());
    ASSERT_NE(pigs, nullptr);
    EXPECT_EQ(pigs->unitsCount(), 3);
    Bowfolk::ArrowExplosion* pigBlast = blastOf(pigs->pigArrow());
    ASSERT_NE(pigBlast, nullptr);
    EXPECT_FLOAT_EQ(pigBlast->Radius(), 7.0f);
    EXPECT_FLOAT_EQ(pigBlast->Damage(), 20.0f);

    auto* doubling = dynamic_cast<Bowfolk::DoublingArrowsAbility*>(
        collection->GetAbilityBy(AbilityType::DoublingArrows).get());
    ASSERT_NE(doubling, nullptr);
    EXPECT_EQ(doubling->unitsCount(), 3);

    auto* army = dynamic_cast<Bowfolk::ArmyAbility*>(collection->GetAbilityBy(AbilityType::Army).get());
    ASSERT_NE(army, nullptr);
    EXPECT_EQ(army->spawnGroupInfo().UnitsCount, 4);
    EXPECT_EQ(army->spawnGroupInfo().Format.ColumnQuantity, 2);
    EXPECT_NE(shipped.field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(
                  army->spawnGroupInfo().ArchetypeName),
              nullptr);

    auto* meteor = dynamic_cast<Bowfolk::MeteorAbility*>(collection->GetAbilityBy(AbilityType::Meteor).get());
    ASSERT_NE(meteor, nullptr);
    EXPECT_EQ(meteor->meteorsCount, 3);
    EXPECT_FLOAT_EQ(meteor->waitTime, 2.0f);
    EXPECT_FLOAT_EQ(meteor->fallAngle, 10.0f);
    EXPECT_FLOAT_EQ(meteor->fallSpeed, 10.0f);
    EXPECT_FLOAT_EQ(meteor->startFallDelay, 0.5f);
    EXPECT_NE(blastOf(meteor->meteor), nullptr);
    // Has to stay last: it covers the templates and the archetype looked up above as well as the
    // collection.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 0u);
}

// Each meteor starts at the enemy's view centre (10 above the castle's foot) plus spawnOffset and
// its random offsets, and falls along its path in fixed steps: at every extreme of the offsets it
// crosses the castle's height, from 4 below the centre down to its foot, within 3.5 of the centre,
// before its 1.5 s of steps run out.
TEST(ShippedAbilities, TheMeteorsComeDownOnTheEnemyCastle) {
    Shipped shipped;
    auto collection = Bowfolk::PlayerAbilityCollection::Shared(shipped.field.world);
    auto* meteor = dynamic_cast<Bowfolk::MeteorAbility*>(collection->GetAbilityBy(AbilityType::Meteor).get());
    ASSERT_NE(meteor, nullptr);
    const Engine::Vector3 centre(95.0f, 10.0f, 0.0f);
    // A fall of 1.5 s at 60 steps a second gives 1.5 * 60 = 90 steps.
    const int steps = static_cast<int>(Bowfolk::MeteorAbility::kFallDuration * 60.0f);
    // The x and y of each offset hold the two ends of its range, so the loops visit the four
    // corners of the area in which a meteor can start.
    for (float dx : {meteor->randomSpawnXOffset.x, meteor->randomSpawnXOffset.y}) {
        for (float dz : {meteor->randomSpawnZOffset.x, meteor->randomSpawnZOffset.y}) {
            SCOPED_TRACE(testing::Message() << "offsets " << dx << ", " << dz);
            const Engine::Vector3 start = centre + meteor->spawnOffset + Engine::Vector3(dx, 0, dz);
            EXPECT_GT(start.y, centre.y + 5.0f) << "it starts well above the castle";
            const Bowfolk::ProjectilePath path(meteor->fallAngle, meteor->fallSpeed, start, 0.0f);
            int crossed = 0;
            for (int step = 1; step <= steps; ++step) {
                const Engine::Vector3 p = path.Evaluate(step * Bowfolk::MeteorAbility::kPathStep);
                // With the centre at height 10, the points that count lie between 6 and 0. A point
                // at height 8 is skipped and the fall goes on, one at 5 is checked, and the first
                // one below 0 ends the loop, as the meteor is then under the castle's foot.
                if (p.y > centre.y - 4.0f) continue;
                if (p.y < 0.0f) break;
                ++crossed;
                EXPECT_LT(std::fabs(p.x - centre.x), 3.5f) << "at height " << p.y;
                EXPECT_LE(std::fabs(p.z - centre.z), 1.0f);
            }
            // Without this count the test could pass for nothing: a path that stays above height 6
            // for all its steps would never reach the two distance checks inside the loop.
            EXPECT_GT(crossed, 0) << "it reaches the castle while it falls";
        }
    }
}

}  // namespace
