// The shipped archers and warriors carry what their status effects need: a shock shows the shared
// skeleton in step with the shocked body, and a cut makes the figure's own two halves, which fall
// onto the ground as free bodies and stay there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/skeleton.h"
#include "battle/units/unit.h"
#include "battle/units/unit_archetype.h"
#include "battle/units/unit_data_library.h"
#include "battle/units/unit_settings.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/battle/units/unit_test_support.h"

namespace {

struct ShippedKind {
    const char* archetype;
    int team;
    // The figure's own halves, as their templates name their roots.
    const char* top;
    const char* bottom;
};

// Gives each test a fresh battlefield that reads the shipped data, and makes the unit named by the
// test's parameter.
class ShippedStatusBodies : public testing::TestWithParam<ShippedKind> {
protected:
    ShippedStatusBodies() {
        field.world.GetOrCreateSystem<Engine::AssetStore>().SetRoot(TestSupport::DataSource());
    }

    // Makes a unit ready for effects: placed, given its team, levelled and stepped once. Returns
    // null when the archetype or the unit cannot be made, so callers must check before using it.
    Bowfolk::Unit* Make(Engine::Vector3 at) {
        auto archetype =
            field.world.GetOrCreateSystem<Bowfolk::UnitDataLibrary>().Archetype(GetParam().archetype);
        if (!archetype) return nullptr;
        Bowfolk::Unit* unit = archetype->Instantiate(field.world, nullptr, 0);
        if (!unit) return nullptr;
        unit->transform().SetPosition(at);
        unit->Setup(GetParam().team, archetype->UnitType);
        unit->ScaleByLevel(0);
        field.world.Step(1);
        return unit;
    }

    std::vector<Engine::GameObject*> Named(const std::string& name) { return field.Named(name); }

    UnitTestSupport::Battlefield field;
};

// Warnings and errors of the effects themselves, of the templates they make and of the animators
// they drive (the bare field's missing battle services say their own lines, which do not count).
std::vector<std::string> EffectComplaints(const Engine::LogCapture& log) {
    // Collects warnings first and then errors. A line that holds two of the tags is listed twice,
    // which does not matter because the tests expect an empty list.
    std::vector<std::string> found;
    for (Engine::LogLevel level : {Engine::LogLevel::Warning, Engine::LogLevel::Error})
        for (const std::string& line : log.Lines(level))
            for (const char* tag : {"[Unit]", "[Templates]", "[Animator]", "[Skeleton]"})
                if (line.find(tag) != std::string::npos) found.push_back(line);
    return found;
}

TEST_P(ShippedStatusBodies, AShockShowsTheSharedSkeletonInStepWithTheBodyAndItsEndPutsTheFigureBack) {
    // Opened before the unit is made, so complaints from building its template count as well.
    Engine::LogCapture log;
    // Placed away from the origin, so a skeleton left at the world origin would fail the check on
    // the bones' centre below.
    Bowfolk::Unit* unit = Make({1, 0, 4.2f});
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->Settings(), nullptr);
    const auto shock = Engine::AnimatorController::Load(field.world.GetOrCreateSystem<Engine::AssetStore>(),
                                                        "Units/Animators/Shocked");
    ASSERT_NE(shock, nullptr);
    // The controller and material are kept from before the shock, since they are what the end of
    // the shock has to put back.
    const auto ownController = unit->animator()->runtimeAnimatorController();
    const auto skin = unit->meshRenderer()->sharedMaterial();

    Bowfolk::Skeleton* skeleton = unit->SetElectric(shock, std::make_shared<Engine::Material>("Electric"), 3);
    ASSERT_NE(skeleton, nullptr) << "the settings name a skeleton that loads";
    EXPECT_EQ(skeleton->transform().parent(), &unit->transform());
    ASSERT_NE(skeleton->meshRenderer(), nullptr);
    ASSERT_NE(skeleton->animator(), nullptr);
    // Drawn just after the shocked body, which sorts by its depth.
    EXPECT_EQ(skeleton->meshRenderer()->sharedMaterial()->renderQueue(), unit->Queue() + 1);
    EXPECT_EQ(Bowfolk::Unit::CurrentAnimationName(*skeleton->animator()), "Shocked");
    EXPECT_EQ(Bowfolk::Unit::CurrentAnimationName(*unit->animator()), "Shocked");
    // Equal times within the same animation keep the bones and the body in the same pose; a
    // skeleton that started its clip later would show a different time here.
    EXPECT_FLOAT_EQ(unit->animator()->GetCurrentAnimatorStateInfo(0).normalizedTime,
                    skeleton->animator()->GetCurrentAnimatorStateInfo(0).normalizedTime);
    // The bones stand inside the figure: the skull at head height, over the unit's feet.
    const Engine::Bounds bones = skeleton->meshRenderer()->bounds();
    // The unit stands at x = 1, so the centre of the bones must lie between 0.5 and 1.5.
    EXPECT_NEAR(bones.center().x, 1.0f, 0.5f);
    EXPECT_GT(bones.center().y, 0.8f);
    EXPECT_LT(bones.center().y, 2.2f);

    // The test destroys the skeleton itself, then ends the shock. EndElectric therefore has to
    // cope with a skeleton already marked for destruction and still restore the controller and
    // material.
    Engine::Destroy(&skeleton->gameObject());
    unit->EndElectric();
    EXPECT_FALSE(unit->IsElectric());
    EXPECT_EQ(unit->animator()->runtimeAnimatorController(), ownController);
    EXPECT_EQ(unit->meshRenderer()->sharedMaterial(), skin);
    // Destroyed objects leave as the world steps, so the search by name comes only after these
    // steps.
    field.world.Step(2);
    EXPECT_TRUE(Named("Skeleton").empty());
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the complaints.
    EXPECT_EQ(EffectComplaints(log), std::vector<std::string>{});
}

TEST_P(ShippedStatusBodies, ACutMakesTheFiguresTwoHalvesWhichLandOnTheGroundAndStay) {
    Engine::LogCapture log;
    const Engine::Vector3 at(-2, 0, 3);
    Bowfolk::Unit* unit = Make(at);
    ASSERT_NE(unit, nullptr);
    unit->Dismemberment({3, 6, 2}, "");
    EXPECT_TRUE(unit->IsDead());
    EXPECT_TRUE(unit->IsDismembered());

    // Filled top first and bottom second, the order the height comparison after the loop relies
    // on.
    std::vector<Engine::Rigidbody*> halves;
    for (const char* name : {GetParam().top, GetParam().bottom}) {
        SCOPED_TRACE(name);
        const std::vector<Engine::GameObject*> made = Named(name);
        // Exactly one object of each name: none means the cut made no half, two that it made the
        // half twice. Stopping here also keeps the later indexing of halves valid.
        ASSERT_EQ(made.size(), 1u);
        EXPECT_LT((made.front()->transform().position() - at).magnitude(), 1e-4f);
        const std::vector<Engine::Rigidbody*> bodies =
            made.front()->GetComponentsInChildren<Engine::Rigidbody>();
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_FALSE(bodies.front()->isKinematic());
        // Read before the world steps, so this is the speed given by the cut itself, before
        // gravity has slowed it.
        EXPECT_GT(bodies.front()->velocity().y, 0.0f) << "thrown up and off";
        ASSERT_NE(bodies.front()->gameObject().GetComponent<Engine::Collider>(), nullptr);
        EXPECT_FALSE(bodies.front()->gameObject().GetComponentsInChildren<Engine::MeshRenderer>().empty());
        halves.push_back(bodies.front());
    }
    EXPECT_GT(halves[0]->transform().position().y, halves[1]->transform().position().y)
        << "the upper half starts above the lower";

    // Four seconds later both lie on the ground (its top at y = 0) near where the unit stood.
    field.world.Step(4 * 30);
    for (Engine::Rigidbody* body : halves) {
        // The moving body is a child of the half's root, so the parent's name tells which half a
        // failure belongs to.
        SCOPED_TRACE(body->transform().parent()->gameObject().name());
        const Engine::Vector3 p = body->transform().position();
        // Above 0 means the half did not sink through the ground, below 1 that it is not hanging
        // in the air; the speed limit that follows checks that it has come to rest.
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 1.0f);
        EXPECT_LT(body->velocity().magnitude(), 0.5f);
        // Height is dropped so that only the distance along the ground counts. A half lying at x =
        // 1, z = 7 is (3, 0, 4) away from the unit's place at (-2, 0, 3), a distance of 5.
        EXPECT_LT((Engine::Vector3(p.x, 0, p.z) - at).magnitude(), 12.0f);
    }
    EXPECT_EQ(EffectComplaints(log), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShippedStatusBodies,
    testing::Values(
        ShippedKind{"Units/PlayerArcher", 0, "PlayerArcherTop", "PlayerArcherBottom"},
        ShippedKind{"Units/EnemyArcher", 1, "EnemyArcherTop", "EnemyArcherBottom"},
        ShippedKind{"Units/EnemyBoss", 1, "EnemyBossTop", "EnemyBossBottom"},
        ShippedKind{"Units/PlayerSwordsman", 0, "PlayerSwordsmanTop", "PlayerSwordsmanBottom"},
        ShippedKind{"Units/PlayerShieldBearer", 0, "PlayerShieldBearerTop", "PlayerShieldBearerBottom"},
        ShippedKind{"Units/EnemySwordsman", 1, "EnemySwordsmanTop", "EnemySwordsmanBottom"},
        ShippedKind{"Units/EnemyShieldBearer", 1, "EnemyShieldBearerTop", "EnemyShieldBearerBottom"},
        ShippedKind{"Units/EnemySummoner", 1, "EnemySummonerTop", "EnemySummonerBottom"}),
    [](const testing::TestParamInfo<ShippedKind>& kind) {
        // Cuts off the six characters of "Units/", so "Units/EnemyBoss" becomes "EnemyBoss";
        // GoogleTest does not accept a slash in a parameter name.
        return std::string(kind.param.archetype).substr(6);
    });

}  // namespace
