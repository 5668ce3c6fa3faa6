/*
 * Tests how a unit archetype picks its template and icon for a tier, how the data library loads
 * and remembers archetypes and settings, and how an archetype makes a unit. The tier tests work on
 * archetypes filled in by hand, while the library tests write asset files into the battlefield's
 * folder and load them by path. Failures give null plus one logged error, so the tests count log
 * lines as well as results.
 */
#include "battle/units/unit_archetype.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/units/unit_data_library.h"
#include "battle/units/unit_settings.h"
#include "engine/log/log.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

using Bowfolk::UnitArchetype;

struct TierCase {
    int tier;
    // The template name; its digit also gives the icon that belongs to the same tier.
    const char* expected;
};

class UnitArchetypeTiers : public testing::TestWithParam<TierCase> {};

TEST_P(UnitArchetypeTiers, TierTemplatesAreClampedIntoTheList) {
    UnitArchetype archetype;
    archetype.prefab = "Base";
    archetype.levelPrefabs = {"T0", "T1", "T2"};
    archetype.levelIcons = {"I0", "I1", "I2"};
    EXPECT_EQ(archetype.GetPrefab(GetParam().tier), GetParam().expected);
    // Adding 1 to the pointer skips the T, so an expected "T1" leaves "1" and the icon must be
    // "I1".
    EXPECT_EQ(archetype.GetIcon(GetParam().tier), std::string("I") + (GetParam().expected + 1));
}

// With three entries, -1 is raised to index 0 and 7 is lowered to index 2, while 0 to 2 pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(Table, UnitArchetypeTiers,
                         testing::Values(TierCase{-1, "T0"}, TierCase{0, "T0"}, TierCase{1, "T1"},
                                         TierCase{2, "T2"}, TierCase{7, "T2"}));

TEST(UnitArchetype, WithoutTierTemplatesEveryTierIsThePrefabAndThereIsNoIcon) {
    UnitArchetype archetype;
    archetype.prefab = "Base";
    for (int tier : {-3, 0, 5}) {
        EXPECT_EQ(archetype.GetPrefab(tier), "Base");
        EXPECT_EQ(archetype.GetIcon(tier), "");
    }
}

TEST(UnitDataLibrary, ReadsEachAssetOnceAndSkipsAnArchetypeThatTakesNoSlot) {
    UnitTestSupport::Battlefield field;
    field.dir.Write("Units/Good.json",
                    R"({"prefab": "Units/Figure", "size": {"x": 1, "y": 1}, "UnitType": "ZeusArcher"})");
    // A width of 0 takes up no slot, so the library must reject this archetype although its
    // template is fine.
    field.dir.Write("Units/Flat.json", R"({"prefab": "Units/Figure", "size": {"x": 0, "y": 1}})");
    auto& library = field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>();
    auto good = library.Archetype("Units/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->UnitType, Bowfolk::UnitType::ZeusArcher);
    // The same pointer, not just equal data: the second request must be answered from memory.
    EXPECT_EQ(library.Archetype("Units/Good"), good);
    EXPECT_EQ(library.Settings("Units/TestSettings"), library.Settings("Units/TestSettings"));

    Engine::LogCapture capture;
    // Every bad path is asked for twice but may log only once, so the library has to remember
    // failures too. Four requests give two errors, in the order the paths were first tried.
    EXPECT_EQ(library.Archetype("Units/Flat"), nullptr);
    EXPECT_EQ(library.Archetype("Units/Flat"), nullptr);
    EXPECT_EQ(library.Archetype("Units/Missing"), nullptr);
    EXPECT_EQ(library.Archetype("Units/Missing"), nullptr);
    const auto errors = capture.Lines(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Units/Flat"), std::string::npos);
    EXPECT_NE(errors[1].find("Units/Missing"), std::string::npos);
}

TEST(UnitArchetype, AnArchetypeWithoutATemplateSpawnsNothingAndSaysSo) {
    UnitTestSupport::Battlefield field;
    UnitArchetype archetype;
    archetype.name = "Units/Empty";
    Engine::LogCapture capture;
    // Counted beforehand, so a half-made object left behind by the failed call would show up as a
    // difference.
    const size_t before = field.world.LiveObjectCount();
    EXPECT_EQ(archetype.Instantiate(field.world, nullptr, 0), nullptr);
    EXPECT_EQ(field.world.LiveObjectCount(), before);
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "Units/Empty"));

    // The same archetype works as soon as it has a template, so the earlier failure leaves nothing
    // behind in it.
    archetype.prefab = "Units/Figure";
    Bowfolk::Unit* unit = archetype.Instantiate(field.world, nullptr, 3);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Settings()->name, "Units/TestSettings");
    EXPECT_FLOAT_EQ(unit->Settings()->damage, 5.0f);
}

}  // namespace
