/*
 * Checks the flat geometry that particle systems and trails add to a camera's draw list. The first
 * tests build a list from one object and examine vertex counts, positions and colours. The last
 * one gives each object a mark, encoded in its x position, and compares the marks read back from
 * the drawn batches with those from a direct walk over the world's components. It makes that
 * comparison before a change, right after it and after a world frame, so both the set and the
 * order of drawn objects must keep up with enabling, moving and destroying.
 */
#include "engine/render/animation_stand_ins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/world_draw_list.h"

namespace {

using Engine::Color;
using Engine::Vector3;

// Gives each test a fresh world with one camera at z = -10 looking along +z, so objects near the
// origin lie in view and flat shapes spread in the x-y plane.
class AnimationStandInsTest : public ::testing::Test {
protected:
    AnimationStandInsTest() {
        auto* go = world.CreateGameObject("Camera");
        go->transform().SetPosition({0, 0, -10});
        camera = go->AddComponent<Engine::Camera>();
    }
    // Fills a new list on each call, so batches from an earlier build cannot be counted again.
    Engine::CameraDrawList Build() {
        Engine::CameraDrawList list;
        Engine::WorldDrawList::Build(world, *camera, {}, list);
        return list;
    }
    Engine::World world;
    Engine::Camera* camera = nullptr;
};

TEST_F(AnimationStandInsTest, EveryLiveParticleIsASquareInItsColourFadingAtTheEnd) {
    auto* system = world.CreateGameObject("Sparks")->AddComponent<Engine::ParticleSystem>();
    // Stopped and cleared first, so that the two particles emitted below are the ones counted.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Engine::ParticleEmitParams params;
    params.position = Vector3(1, 2, 0);
    params.velocity = Vector3::zero();
    params.startSize = 0.5f;
    params.startColor = Color::yellow();
    params.startLifetime = 3.0f;
    system->Emit(params, 2);
    auto list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    const auto& batch = list.flats[0];
    // Two particles of four corners each share one batch.
    ASSERT_EQ(batch.vertices.size(), 8u);
    EXPECT_EQ(batch.vertices[0].color, Color::yellow());
    // Corners 0 and 2 are diagonal, so their x differs by the full size. Corner 0 lies half a size
    // below the centre: 2 - 0.25 = 1.75.
    EXPECT_NEAR(batch.vertices[2].position.x - batch.vertices[0].position.x, 0.5f, 1e-5f);
    EXPECT_NEAR(batch.vertices[0].position.y, 1.75f, 1e-5f);
    // Half a second from the end, half faded.
    system->Simulate(2.5f);
    list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    EXPECT_NEAR(list.flats[0].vertices[0].color.a, 0.5f, 0.02f);
    // On another layer than the camera sees: not drawn.
    system->gameObject().SetLayer(3);
    // Mask 1 has only the bit of layer 0 set; layer 3 would need bit value 8.
    camera->SetCullingMask(1);
    EXPECT_TRUE(Build().flats.empty());
}

TEST_F(AnimationStandInsTest, ATrailIsAStripFromItsHeadToItsOldestPoint) {
    auto* go = world.CreateGameObject("Arrow");
    auto* trail = go->AddComponent<Engine::TrailRenderer>();
    // With emission off, the three points added below are the whole trail.
    trail->SetEmitting(false);
    trail->SetTime(1.0f);
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    trail->startColor = Color::white();
    trail->endColor = Color::clear();
    trail->AddPositions(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    auto list = Build();
    ASSERT_EQ(list.flats.size(), 1u);
    // Each point gives two vertices, 3 * 2 = 6, and each of the two segments gives two triangles,
    // 2 * 6 = 12 indices.
    EXPECT_EQ(list.flats[0].vertices.size(), 6u);
    EXPECT_EQ(list.flats[0].indices.size(), 12u);
    // Points dropped just now have the start width.
    EXPECT_NEAR(std::fabs(list.flats[0].vertices[0].position.y - list.flats[0].vertices[1].position.y), 0.4f,
                1e-4f);
    // A trail without points must leave no batch behind, not even an empty one.
    trail->Clear();
    EXPECT_TRUE(Build().flats.empty());
}

// Which of the marked systems and trails a drawn frame took, in the order it took them: each
// draws around its own x.
std::vector<int> DrawnMarks(const Engine::CameraDrawList& list) {
    std::vector<int> out;
    // Reads one mark per batch from its first vertex, rounded to the nearest ten: a corner at x =
    // 19.95 still gives 20. This needs one item per batch and items whose first vertex stays
    // within 5 of their mark.
    for (const auto& batch : list.flats)
        out.push_back(10 * static_cast<int>(std::lround(batch.vertices[0].position.x / 10.0f)));
    return out;
}

// What a walk over the scenes takes: enabled systems and trails on active objects, those of them
// with something to draw (a system shown again may have no particle yet, a trail no points).
std::vector<int> ScannedMarks(Engine::World& world, const std::map<const Engine::Component*, int>& marks) {
    // Systems come before trails, and the draw list has to follow that same order, since the
    // vectors are compared element by element.
    std::vector<int> out;
    for (const auto* s : world.FindObjectsOfType<Engine::ParticleSystem>())
        if (s->enabled() && !s->particles().empty()) out.push_back(marks.at(s));
    // A strip needs two points, so a trail with fewer has nothing to draw.
    for (const auto* t : world.FindObjectsOfType<Engine::TrailRenderer>())
        if (t->enabled() && t->positionCount() >= 2) out.push_back(marks.at(t));
    return out;
}

TEST_F(AnimationStandInsTest, TheDrawnOnesAndTheirOrderStayWhatAWalkOverTheScenesFindsAsObjectsChange) {
    // Holds the objects of one case. An item's mark is ten times its index in items, so the cases
    // can pick a system or a trail by index. Entries are not removed on destruction, so after
    // DestroyImmediate the pointers kept here must not be dereferenced.
    struct Marked {
        Engine::World& world;
        Engine::GameObject* parent;
        std::vector<Engine::Component*> items;  // particle systems at even marks, trails at odd
        std::map<const Engine::Component*, int> marks;
        void Add(Engine::Transform* under) {
            // Taken before the push, so the first item gets 0 and the seventh 60.
            const int mark = static_cast<int>(items.size()) * 10;
            auto* go = world.CreateGameObject("item", under);
            if (items.size() % 2 == 0) {
                auto* system = go->AddComponent<Engine::ParticleSystem>();
                system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
                Engine::ParticleEmitParams params;
                params.position = Vector3(static_cast<float>(mark), 0, 0);
                params.velocity = Vector3::zero();
                params.startSize = 0.1f;
                // Long enough that the particle outlives the world frame run between comparisons;
                // the trail's time of 100 does the same for its points.
                params.startLifetime = 100.0f;
                system->Emit(params, 1);
                items.push_back(system);
            } else {
                auto* trail = go->AddComponent<Engine::TrailRenderer>();
                trail->SetEmitting(false);
                trail->SetTime(100.0f);
                const float x = static_cast<float>(mark);
                // Two points are the least that draw, and both share x, so the mark can be read
                // from either end.
                trail->AddPositions(std::vector<Vector3>{{x, 0, 0}, {x, 1, 0}});
                items.push_back(trail);
            }
            marks[items.back()] = mark;
        }
    };
    struct Case {
        const char* name;
        std::function<void(Marked&)> change;
    };
    const std::vector<Case> cases{
        {"nothing changes", [](Marked&) {}},
        {"a system and a trail disabled",
         [](Marked& m) {
             m.items[0]->SetEnabled(false);
             m.items[3]->SetEnabled(false);
         }},
        {"disabled and enabled again",
         [](Marked& m) {
             // The pair of calls leaves the component enabled, but a list kept up by such events
             // could put it back in another place than the walk does.
             m.items[1]->SetEnabled(false);
             m.items[1]->SetEnabled(true);
         }},
        {"their objects deactivated",
         [](Marked& m) {
             m.items[2]->gameObject().SetActive(false);
             m.items[5]->gameObject().SetActive(false);
         }},
        {"a parent deactivated", [](Marked& m) { m.parent->SetActive(false); }},
        {"a parent deactivated and activated again",
         [](Marked& m) {
             m.parent->SetActive(false);
             m.parent->SetActive(true);
         }},
        {"a component asked to go", [](Marked& m) { m.world.Destroy(m.items[2]); }},
        {"an object asked to go, drawn until the frame's end",
         [](Marked& m) { m.world.Destroy(&m.items[3]->gameObject()); }},
        {"destroyed at once",
         [](Marked& m) {
             m.world.DestroyImmediate(&m.items[0]->gameObject());
             m.world.DestroyImmediate(m.items[5]);
         }},
        {"a parent destroyed at once", [](Marked& m) { m.world.DestroyImmediate(m.parent); }},
        {"added after the first drawn frame",
         [](Marked& m) {
             // These become mark 60, a system at the root, and mark 70, a trail under the parent.
             m.Add(nullptr);
             m.Add(&m.parent->transform());
         }},
        {"objects moved among their siblings",
         [](Marked& m) {
             // Neither call creates or removes anything; they change only where the walk meets the
             // items.
             m.items[4]->transform().SetAsFirstSibling();
             m.items[3]->transform().SetParent(&m.parent->transform());
         }},
        {"added inactive, then activated",
         [](Marked& m) {
             m.Add(nullptr);
             m.items.back()->gameObject().SetActive(false);
             m.Add(nullptr);
             // Item 6 is activated after item 7 was added though it was created before it, so
             // order of activation and order in the scene differ.
             m.items[6]->gameObject().SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world per case keeps one change from affecting the next.
        Engine::World caseWorld;
        auto* eye = caseWorld.CreateGameObject("Camera");
        eye->transform().SetPosition({0, 0, -10});
        auto* view = eye->AddComponent<Engine::Camera>();
        Marked m{caseWorld, caseWorld.CreateGameObject("Parent"), {}, {}};
        // Marks 0 and 10 go under the parent and 20 to 50 to the root, so acting on the parent
        // hits one system and one trail.
        for (int i = 0; i < 6; ++i) m.Add(i < 2 ? &m.parent->transform() : nullptr);
        auto build = [&] {
            Engine::CameraDrawList list;
            Engine::WorldDrawList::Build(caseWorld, *view, {}, list);
            return list;
        };
        // Building once before the change means the later builds start from a world that has
        // already been drawn.
        EXPECT_EQ(DrawnMarks(build()), ScannedMarks(caseWorld, m.marks));
        c.change(m);
        EXPECT_EQ(DrawnMarks(build()), ScannedMarks(caseWorld, m.marks));
        // Requests made through Destroy take effect by the end of the frame, so the last
        // comparison covers their removal.
        caseWorld.Frame();
        EXPECT_EQ(DrawnMarks(build()), ScannedMarks(caseWorld, m.marks));
    }
}

}  // namespace
