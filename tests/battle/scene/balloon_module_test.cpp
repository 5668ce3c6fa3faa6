// The balloon-carried castle module: its crew, the pop, the sway and the falling platform.
#include "battle/scene/balloon_module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/scene/balloon.h"
#include "battle/scene/castle.h"
#include "battle/scene/rigid_body_units_damager.h"
#include "battle/units/archer.h"
#include "battle/units/unit.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/template_instantiator.h"
#include "tests/battle/scene/castle_test_support.h"

namespace {

using CastleTestSupport::Vec;
using UnitTestSupport::Hit;

// The module floats at this height; its platform hangs 3 below it and its balloon 3 above.
constexpr float kModuleHeight = 14.0f;
// The platform's centre is at 14 - 3 = 11 and its box is 0.3 thick, so its top, where the crew
// stands, is at 11.15.
constexpr float kPlatformTop = kModuleHeight - 3.0f + 0.15f;
// Also the damage the platform deals: the damager takes the body's mass off a unit's health.
constexpr float kPlatformMass = 50.0f;

// The fields are pasted into the JSON as they come, so the argument must be a whole object, braces
// included. The platform has a kinematic body of its own, which lets it fall separately once the
// balloon is popped, and the Rail under it shows whether changes to the platform reach its
// children.
std::string BalloonModuleTemplate(const std::string& moduleFields) {
    return R"({"name": "Balloon", "transform": {"position": )" + Vec({0, kModuleHeight, 0}) +
           R"(}, "components": [{"type": "CastleModule"}, {"type": "Rigidbody", "fields": {"isKinematic": true}},
              {"type": "BalloonModule", "fields": )" +
           moduleFields + R"(}],
        "children": [
          {"name": "Sphere", "layer": 6, "transform": {"position": {"x": 0, "y": 3, "z": 0}},
           "components": [{"type": "SphereCollider", "fields": {"radius": 1}}, {"type": "Balloon"}]},
          {"name": "Platform", "transform": {"position": {"x": 0, "y": -3, "z": 0}},
           "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "mass": )" +
           std::to_string(kPlatformMass) + R"(}},
              {"type": "BoxCollider", "fields": {"size": {"x": 6, "y": 0.3, "z": 2}}},
              {"type": "RigidBodyUnitsDamager"}],
           "children": [{"name": "Rail", "transform": {"position": {"x": 0, "y": 0.5, "z": 0}}}]}]})";
}

// The platform's path starts with the name of the module's own object. The sway reaches at most
// 0.5 on each axis, and the tilt is 5 degrees per unit of sway.
constexpr const char* kSway =
    R"({"platform": "Balloon/Platform", "noiseMovementScale": {"x": 0.5, "y": 0.5, "z": 0.5},
        "noiseMovementSpeed": {"x": 0.3, "y": 0.3, "z": 0.3}, "anglesRotationMod": 5})";

// A battlefield with a castle that carries a balloon module. The order matters: the tests put the
// crew on the platform first, then build the castle and step one frame, and only then read the
// module's units, because the module collects the units it finds around it.
struct BalloonField : CastleTestSupport::CastleField {
    // A castle with a keep on the ground and the balloon module over it; both set up.
    Bowfolk::Castle* BuildCastle(const std::string& moduleFields = kSway) {
        castle = Build(CastleTestSupport::CastleTemplate(
            "{}",
            {CastleTestSupport::Module("Keep", {0, 1, 0}, {4, 2, 4}), BalloonModuleTemplate(moduleFields)}));
        if (castle) castle->Setup(Bowfolk::BreakingImpulse{}, 2, nullptr);
        return castle;
    }
    // `count` units standing on the platform, each with `colliders` colliders on the units' layer.
    std::vector<Bowfolk::Unit*> Crew(int count, int colliders = 1) {
        std::vector<Bowfolk::Unit*> crew;
        for (int i = 0; i < count; ++i) {
            // Units stand 1.5 apart from x = -2: three are at -2, -0.5 and 1. The platform reaches
            // from -3 to 3, so a fourth at 2.5 still fits and a fifth at 4 would stand on air.
            Bowfolk::Unit* unit =
                Make("Units/Figure", 1, {-2.0f + 1.5f * static_cast<float>(i), kPlatformTop, 0});
            // Counting starts at 1 because the figure brings one collider itself: asking for 3
            // adds two shields, at heights 1.3 and 1.6.
            for (int extra = 1; extra < colliders; ++extra) {
                Engine::GameObject* part = world.CreateGameObject("Shield");
                part->SetLayer(6);
                part->transform().SetParent(&unit->transform(), false);
                part->transform().SetLocalPosition({0, 1.0f + 0.3f * static_cast<float>(extra), 0.3f});
                part->AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.1f});
            }
            crew.push_back(unit);
        }
        return crew;
    }
    // `count` archers standing on the platform, set up where they stand; their bodies keep them
    // upright, as the game's archers' do.
    std::vector<Bowfolk::Archer*> ArcherCrew(int count) {
        std::string upright = UnitTestSupport::FigureTemplate("Archer");
        const std::string body = R"({"type": "Rigidbody", "fields": {"isKinematic": true}})";
        // The body's text must appear in the figure template letter for letter. If it doesn't,
        // find returns npos and replace throws std::out_of_range, so a change to that template
        // shows up here.
        upright.replace(upright.find(body), body.size(),
                        R"({"type": "Rigidbody", "fields": {"isKinematic": true, "constraints": 112}})");
        dir.Write("Units/UprightArcher.json", upright);
        std::vector<Bowfolk::Archer*> crew;
        for (int i = 0; i < count; ++i)
            crew.push_back(Make<Bowfolk::Archer>("Units/UprightArcher", 1,
                                                 {-2.0f + 1.5f * static_cast<float>(i), kPlatformTop, 0}));
        return crew;
    }
    // Looks the module up anew on each call and gives null when there is no castle, no child named
    // Balloon or no module on it. The tests use that null to see that the module is gone, where a
    // kept pointer would dangle.
    Bowfolk::BalloonModule* Module() const {
        Engine::Transform* t = castle ? castle->transform().Find("Balloon") : nullptr;
        return t ? t->gameObject().GetComponent<Bowfolk::BalloonModule>() : nullptr;
    }
    Bowfolk::Castle* castle = nullptr;
};

// One row of the crew test. deathsThatKeepIt is also the index of the unit whose death pops the
// balloon, so it must be below crew. With three units and a value of 1, the first death changes
// nothing, the second pops it and one unit is left.
struct CrewCase {
    const char* name;
    int crew;
    int collidersEach;
    // Deaths after which the balloon must still be up, then the death that pops it.
    int deathsThatKeepIt;
};

TEST(BalloonModule, PopsWhenItsCrewIsDownToOneCountingEachUnitOnce) {
    // A crew of one doesn't pop the balloon by being at one already; it takes that unit's death.
    // The rows with several colliders would fail if colliders were counted: two units with two
    // each would seem to be four.
    const std::vector<CrewCase> cases = {
        {"one unit", 1, 1, 0},
        {"two units", 2, 1, 0},
        {"three units", 3, 1, 1},
        {"two units with two colliders each", 2, 2, 0},
        {"three units with three colliders each", 3, 3, 1},
    };
    for (const CrewCase& c : cases) {
        BalloonField field;
        std::vector<Bowfolk::Unit*> crew = field.Crew(c.crew, c.collidersEach);
        // A unit of the keep, out of the crew's reach, never counts.
        field.Make("Units/Figure", 1, {0, 2.2f, 0});
        ASSERT_NE(field.BuildCastle(), nullptr) << c.name;
        field.world.Step(1);
        Bowfolk::BalloonModule* module = field.Module();
        ASSERT_NE(module, nullptr) << c.name;
        ASSERT_EQ(module->Units().size(), static_cast<size_t>(c.crew)) << c.name;
        Bowfolk::Balloon* balloon = module->balloon();
        ASSERT_NE(balloon, nullptr) << c.name << ": found among the children";

        int popped = 0;
        auto subscription = balloon->OnBalloonPop.Subscribe([&] { ++popped; });
        for (int i = 0; i < c.deathsThatKeepIt; ++i) {
            crew[static_cast<size_t>(i)]->Damage(Hit(100));
            EXPECT_EQ(popped, 0) << c.name << " after death " << i + 1;
        }
        crew[static_cast<size_t>(c.deathsThatKeepIt)]->Damage(Hit(100));
        // Checked with no step in between: the pop is raised inside the Damage call that kills the
        // unit, while the module itself goes a frame later.
        EXPECT_EQ(popped, 1) << c.name;
        EXPECT_TRUE(balloon->popped()) << c.name;
        field.world.Step(1);
        EXPECT_EQ(field.Module(), nullptr) << c.name << ": the module is gone";
        // The rest of the crew dying later raises nothing more.
        for (size_t i = static_cast<size_t>(c.deathsThatKeepIt) + 1; i < crew.size(); ++i)
            crew[i]->Damage(Hit(100));
        // The module no longer exists when these units die, so their deaths must not reach it or
        // raise a second pop.
        field.world.Step(1);
        EXPECT_EQ(popped, 1) << c.name;
    }
}

// Whose turn it is while the crew hangs: on its own side's turn an archer's body is kinematic
// and does not stand on the platform.
enum class Turns { Other, Own, Switching };

struct RideCase {
    const char* name;
    const char* moduleFields;
    Turns turns;
};

// Left alone, the sway never kills the crew: it lifts the platform by up to its amplitude and
// its tilt, more than an archer may rise before it counts as thrown, yet an archer measures its
// fall and rise from where the platform carries it, and rides along while its body is kinematic.
TEST(BalloonModule, ItsArchersRideTheSwayAndNobodyDiesOfItSoTheBalloonStaysUp) {
    // The cases keep bare pointers into this string and the next one, so both must outlive the
    // loop that reads them.
    const std::string shipped = kSway;
    // Only the vertical scale differs from the shipped sway: 1.5 instead of 0.5.
    const std::string highSway =
        R"({"platform": "Balloon/Platform", "noiseMovementScale": {"x": 0.5, "y": 1.5, "z": 0.5},
            "noiseMovementSpeed": {"x": 0.3, "y": 0.3, "z": 0.3}, "anglesRotationMod": 5})";
    const std::vector<RideCase> cases = {
        {"the shipped sway, the other side's turn", shipped.c_str(), Turns::Other},
        {"the shipped sway, their own turn", shipped.c_str(), Turns::Own},
        {"the shipped sway, turns of 4 s", shipped.c_str(), Turns::Switching},
        {"three times the lift, the other side's turn", highSway.c_str(), Turns::Other},
        {"three times the lift, their own turn", highSway.c_str(), Turns::Own},
        {"three times the lift, turns of 4 s", highSway.c_str(), Turns::Switching},
    };
    // At 60 frames a second a turn lasts 4 s, and the 1800 frames below make 30 s, or seven and a
    // half turns.
    constexpr int kTurnFrames = 240;
    constexpr int kSettleFrames = 30;
    for (const RideCase& c : cases) {
        SCOPED_TRACE(c.name);
        BalloonField field;
        const std::vector<Bowfolk::Archer*> crew = field.ArcherCrew(2);
        // Set up off their turn, with their colliders on, so the module finds them.
        for (Bowfolk::Archer* archer : crew) archer->EnableCollider(true);
        ASSERT_NE(field.BuildCastle(c.moduleFields), nullptr);
        field.world.Step(1);
        Bowfolk::BalloonModule* module = field.Module();
        ASSERT_NE(module, nullptr);
        ASSERT_EQ(module->Units().size(), 2u);
        Engine::Transform& platform = module->platform()->transform();
        int pops = 0;
        auto popped = module->balloon()->OnBalloonPop.Subscribe([&] { ++pops; });

        float highest = -1e9f, lowest = 1e9f;
        for (int frame = 0; frame < 1800; ++frame) {
            if (frame % kTurnFrames == 0) {
                // When the turns switch, the odd ones are the crew's own: frames 0 to 239 belong
                // to the other side, 240 to 479 to the crew, and so on.
                const bool own =
                    c.turns == Turns::Own || (c.turns == Turns::Switching && frame / kTurnFrames % 2 == 1);
                // The first change comes at frame 0, after the module has collected its units. Had
                // the colliders been off before that, it would not have found the archers.
                for (Bowfolk::Archer* archer : crew) archer->EnableCollider(!own);
            }
            field.world.Step(1);
            for (Bowfolk::Archer* archer : crew) {
                ASSERT_FALSE(archer->IsDead()) << "frame " << frame;
                // On the platform: its feet at the platform's top, whichever way it sways, once it
                // has caught up with the sway's first step off the rest position.
                const Engine::Vector3 local = platform.InverseTransformPoint(archer->transform().position());
                if (frame >= kSettleFrames) {
                    // Measured in the platform's own space, where lift and tilt drop out: the top
                    // is 11.15 - 11 = 0.15 above its centre, and the feet may be 0.2 off that.
                    EXPECT_NEAR(local.y, kPlatformTop - (kModuleHeight - 3.0f), 0.2f) << "frame " << frame;
                }
            }
            highest = std::max(highest, platform.position().y);
            lowest = std::min(lowest, platform.position().y);
        }
        EXPECT_EQ(pops, 0);
        EXPECT_NE(field.Module(), nullptr);
        // Guards the test itself: if the platform never rose past the threshold, the archers would
        // survive even when measured against the world and the run would prove nothing.
        EXPECT_GT(highest - (kModuleHeight - 3.0f), crew.front()->upwardDeathThreshold())
            << "the platform rose past the rise an archer may take";
        EXPECT_GT(highest - lowest, 0.1f);
    }
}

// Riding the sway is no shelter: an archer pushed off the swaying platform still dies of the fall,
// and with one archer left the balloon pops.
TEST(BalloonModule, AnArcherPushedOffTheSwayingPlatformDiesOfTheFallAndTheBalloonPops) {
    BalloonField field;
    const std::vector<Bowfolk::Archer*> crew = field.ArcherCrew(2);
    for (Bowfolk::Archer* archer : crew) archer->EnableCollider(true);
    ASSERT_NE(field.BuildCastle(), nullptr);
    // Two seconds of riding first, so the archer is pushed off a platform that is already swaying
    // and its survival until then is checked too.
    field.world.Step(120);
    Bowfolk::BalloonModule* module = field.Module();
    ASSERT_NE(module, nullptr);
    ASSERT_FALSE(crew[0]->IsDead());
    int pops = 0;
    auto popped = module->balloon()->OnBalloonPop.Subscribe([&] { ++pops; });

    Engine::Rigidbody* body = crew[0]->body();
    ASSERT_NE(body, nullptr);
    // The platform is 2 deep, so it ends 1 from its middle along z. Moving 4 along z clears the
    // edge, and 2 down puts the archer below the surface it was standing on.
    body->SetPosition(body->position() + Engine::Vector3(0, -2.0f, 4.0f));
    for (int i = 0; i < 10 && !crew[0]->IsDead(); ++i) field.world.Step(1);
    EXPECT_TRUE(crew[0]->IsDead());
    EXPECT_FALSE(crew[1]->IsDead());
    // Two archers less one leaves a single one, the count at which the balloon pops.
    EXPECT_EQ(pops, 1);
}

TEST(BalloonModule, AShotBalloonDropsItsPlatformAndLeavesTheCastle) {
    BalloonField field;
    field.Crew(2);
    ASSERT_NE(field.BuildCastle(), nullptr);
    ASSERT_EQ(field.castle->Modules().size(), 2u);
    field.world.Step(1);
    Bowfolk::BalloonModule* module = field.Module();
    ASSERT_NE(module, nullptr);
    Engine::Rigidbody* platform = module->platform();
    ASSERT_NE(platform, nullptr);
    Bowfolk::RigidBodyUnitsDamager* damager = module->damager();
    ASSERT_NE(damager, nullptr);
    EXPECT_FALSE(damager->enabled()) << "no crushing while it hangs";
    EXPECT_EQ(damager->body(), platform);

    // Capturing starts before the shot, so the pop, the module's removal and the fall must all
    // pass without an error.
    Engine::LogCapture log;
    Bowfolk::Balloon* balloon = module->balloon();
    balloon->Damage(Hit(1.0f));  // one arrow's worth takes a one-health balloon
    EXPECT_TRUE(balloon->popped());
    // From here to the module count nothing is stepped: the platform is freed, detached, moved to
    // the falling layer and armed within the Damage call itself.
    EXPECT_FALSE(platform->isKinematic());
    EXPECT_EQ(platform->transform().parent(), nullptr);
    EXPECT_EQ(platform->gameObject().layer(), Bowfolk::BalloonModule::kFallingLayer);
    // The layer change has to reach the platform's children too, not just its root.
    EXPECT_EQ(platform->transform().Find("Rail")->gameObject().layer(),
              Bowfolk::BalloonModule::kFallingLayer);
    EXPECT_TRUE(damager->enabled());
    ASSERT_EQ(field.castle->Modules().size(), 1u);
    EXPECT_EQ(field.castle->Modules().front()->gameObject().name(), "Keep");

    const float startY = platform->transform().position().y;
    // 45 frames are 0.75 s: enough for the module to be gone and for the platform to have dropped
    // by more than 1 unit.
    field.world.Step(45);
    EXPECT_EQ(field.Module(), nullptr);
    ASSERT_NE(damager->body(), nullptr) << "the platform outlives its module";
    EXPECT_LT(platform->transform().position().y, startY - 1.0f) << "it falls";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST(BalloonModule, TheFallingPlatformCrushesTheUnitsItLandsOn) {
    BalloonField field;
    // Under the platform, in the keep's place: a unit standing on the ground.
    ASSERT_NE(field.BuildCastle(), nullptr);
    Engine::Transform* keep = field.castle->transform().Find("Keep");
    // The keep stands between the platform and the ground and would stop the fall. Once it is
    // gone, the new unit at the origin is what lies below.
    Engine::Destroy(&keep->gameObject());
    Bowfolk::Unit* below = field.Make("Units/Figure", 1, {0, 0, 0});
    field.world.Step(1);
    Bowfolk::BalloonModule* module = field.Module();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->Units().empty()) << "the unit below is out of reach";

    field.world.Step(30);
    EXPECT_FALSE(below->IsDead()) << "a hanging platform hurts nobody";
    module->balloon()->Damage(Hit(1));
    // Waits up to 90 frames, or 1.5 s, for the platform to come down, and stops as soon as the
    // unit is dead.
    for (int i = 0; i < 90 && !below->IsDead(); ++i) field.world.Step(1);
    EXPECT_TRUE(below->IsDead()) << "its mass of " << kPlatformMass << " beats a health of 10";
}

struct BalloonHitsCase {
    const char* name;
    std::vector<float> hits;
    // Index of the hit that pops it; -1 for none.
    int popsAt;
};

TEST(Balloon, PopsOnceOnTheHitThatTakesItsHealthAndIsGoneAtTheFramesEnd) {
    // The balloon starts with a health of 1. Two halves bring it to exactly 0, which pops it. A
    // hit of -1 raises it to 2, above where it began, so 1.5 leaves 0.5 and it stays up. After the
    // big hit the object still exists until the frame ends, so the next hit must not pop it again.
    const std::vector<BalloonHitsCase> cases = {
        {"one full hit", {1.0f}, 0},
        {"two halves", {0.5f, 0.5f}, 1},
        {"a big hit, then more", {1000.0f, 5.0f}, 0},
        {"nothing", {0.0f}, -1},
        {"a heal, then a hit", {-1.0f, 1.5f}, -1},
    };
    for (const BalloonHitsCase& c : cases) {
        UnitTestSupport::Battlefield field;
        field.dir.Write("Props/Balloon.json", R"({"name": "B", "layer": 6, "components": [
            {"type": "SphereCollider"}, {"type": "Balloon", "fields": {"popVfx": "Props/Pop"}}]})");
        field.dir.Write("Props/Pop.json", R"({"name": "Pop"})");
        Engine::GameObject* object =
            field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Props/Balloon");
        ASSERT_NE(object, nullptr);
        auto* balloon = object->GetComponent<Bowfolk::Balloon>();
        int pops = 0, popHit = -1;
        for (size_t i = 0; i < c.hits.size(); ++i) {
            // Subscribed anew for each hit and dropped at the end of the loop's body, so one
            // handler at a time is counting. If earlier ones stayed, a pop on the second hit would
            // count twice.
            auto counting = balloon->OnBalloonPop.Subscribe([&, i] {
                ++pops;
                popHit = static_cast<int>(i);
            });
            balloon->Damage(Hit(c.hits[i]));
        }
        EXPECT_EQ(popHit, c.popsAt) << c.name;
        EXPECT_EQ(pops, c.popsAt < 0 ? 0 : 1) << c.name;
        field.world.Step(1);
        // Compares two truths, so it checks both ways: the balloon is gone if a hit popped it and
        // still there if none did.
        EXPECT_EQ(field.world.Find("B") == nullptr, c.popsAt >= 0) << c.name;
        EXPECT_EQ(field.world.Find("Pop") != nullptr, c.popsAt >= 0) << c.name << ": the pop effect";
    }
}

// One row of the damager test. expectedLoss is the health a single contact takes: the body's whole
// mass or nothing.
struct ContactCase {
    const char* name;
    bool damagerOn;
    int otherLayer;
    bool bodySet;
    float expectedLoss;
};

TEST(RigidBodyUnitsDamager, HurtsOnlyUnitsAndOnlyWhenSwitchedOn) {
    const std::vector<ContactCase> cases = {
        {"on, a unit", true, 6, true, kPlatformMass},
        {"off", false, 6, true, 0.0f},
        {"on, something off the units' layer", true, 10, true, 0.0f},
        {"on, without its body", true, 6, false, 0.0f},
    };
    for (const ContactCase& c : cases) {
        // A health of 1000 leaves room to measure a loss of 50, which would kill a unit with the
        // usual 10.
        UnitTestSupport::Battlefield field("{\"health\": 1000, \"damage\": 5}");
        Engine::GameObject* object = field.world.CreateGameObject("Platform");
        auto* body = object->AddComponent<Engine::Rigidbody>();
        body->SetMass(kPlatformMass);
        auto* damager = object->AddComponent<Bowfolk::RigidBodyUnitsDamager>();
        // Left alone, the damager uses the body on its own object, as the first case shows, so the
        // body has to be taken away on purpose.
        if (!c.bodySet) damager->SetBody(nullptr);
        damager->SetEnabled(c.damagerOn);
        Bowfolk::Unit* unit = field.Make("Units/Figure", 1, {10, 0, 0});
        unit->gameObject().SetLayer(c.otherLayer);
        field.world.Step(1);
        const float before = unit->Health();

        // Only the collider is filled in, with no speed or contact point, so the loss can come
        // from the mass alone.
        Engine::Collision hit;
        hit.collider = unit->gameObject().GetComponent<Engine::Collider>();
        // Called directly, past the engine's own dispatch, so in the switched-off case the damager
        // itself has to check that it is enabled.
        damager->OnCollisionEnter(hit);
        EXPECT_FLOAT_EQ(before - unit->Health(), c.expectedLoss) << c.name;
    }
}

TEST(BalloonModule, SwaysOnItsBodyWithinItsAmplitudesAndCarriesItsPlatform) {
    BalloonField field;
    ASSERT_NE(field.BuildCastle(), nullptr);
    field.world.Step(1);
    Bowfolk::BalloonModule* module = field.Module();
    ASSERT_NE(module, nullptr);
    const Engine::Vector3 rest = module->initialPosition();
    EXPECT_EQ(rest, Engine::Vector3(0, kModuleHeight, 0));
    Engine::Transform& platform = module->platform()->transform();

    float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 300; ++i) {
        field.world.Step(1);
        const Engine::Vector3 p = module->transform().position();
        for (int axis = 0; axis < 3; ++axis) {
            // The sway goes one way only: from the rest position up to 0.5 above it on each axis,
            // and not below it.
            EXPECT_GE(p[axis], rest[axis] - 1e-4f) << "frame " << i;
            EXPECT_LE(p[axis], rest[axis] + 0.5f + 1e-4f) << "frame " << i;
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
        // The tilt stays within the factor times the sway: 5 degrees per unit, at most 2.5.
        const Engine::Vector3 angles = module->transform().rotation().eulerAngles();
        for (float a : {angles.x, angles.z}) {
            // Euler angles can come back as 358 for a tilt of -2, so values above 180 are brought
            // below zero before the limit is checked.
            const float signedAngle = a > 180.0f ? a - 360.0f : a;
            EXPECT_LE(std::fabs(signedAngle), 2.5f + 1e-3f) << "frame " << i;
        }
        // Turning the module moves the platform around it but keeps the distance, so it stays 3
        // whatever the tilt.
        EXPECT_NEAR((platform.position() - p).magnitude(), 3.0f, 1e-3f) << "the platform hangs from it";
    }
    // The limits above would also hold for a module standing still, so each axis must be seen to
    // move.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_GT(high[axis] - low[axis], 0.02f) << "axis " << axis << " moves";
}

TEST(BalloonModule, WithoutABalloonItLogsAndStillHangs) {
    BalloonField field;
    field.dir.Write("Castles/Lonely.json",
                    R"({"name": "Lonely", "components": [{"type": "BalloonModule"}]})");
    Engine::LogCapture log;
    Engine::GameObject* lonely =
        field.world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate("Castles/Lonely");
    ASSERT_NE(lonely, nullptr);
    // Five frames and still two errors: each lack is reported once and not on every frame.
    field.world.Step(5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u) << "no body, no balloon";
    EXPECT_EQ(lonely->GetComponent<Bowfolk::BalloonModule>()->balloon(), nullptr);
}

}  // namespace
