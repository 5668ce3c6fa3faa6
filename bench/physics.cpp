// Physics step and ray casts at the sizes the battle reaches. The 1,000-body step is also built in
// raw Bullet (same shapes, masses, gravity, friction, solver and per-body rules, bit-identical poses),
// so the cost of the engine's layer reads as a ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

using namespace Engine;

namespace {

constexpr int kBodies = 1000;
constexpr float kStep = 0.033f;
constexpr int kWarmSteps = 10;

Vector3 StartOf(int i) {
    return {static_cast<float>(i % 25) * 1.5f - 18.0f, 0.6f + static_cast<float>(i / 625) * 1.3f,
            static_cast<float>((i / 25) % 25) * 1.5f - 18.0f};
}

Vector3 VelocityOf(int i) {
    return {0.5f * static_cast<float>(i % 3 - 1), 0, 0.5f * static_cast<float>(i % 5 - 2)};
}

// Sums what every contact reports, as a game's impact sounds or damage would read it.
class ContactTally final : public Component {
public:
    void OnCollisionEnter(const Collision& c) override { Add(c); }
    void OnCollisionStay(const Collision& c) override { Add(c); }
    void OnCollisionExit(const Collision& /*c*/) override { ++exits; }

    float impulse = 0.0f;
    int points = 0;
    int exits = 0;

private:
    void Add(const Collision& c) {
        for (const ContactPoint& p : c.contacts) {
            impulse += p.impulse;
            ++points;
        }
    }
};

// The scene through the engine: a floor and 1,000 awake boxes and capsules.
struct LayerScene {
    World world;
    PhysicsWorld* physics = nullptr;
    std::vector<Transform*> bodies;
    bool listened = false;

    explicit LayerScene(bool withListeners) : listened(withListeners) {
        physics = &world.GetOrCreateSystem<PhysicsWorld>();
        GameObject* floor = world.CreateGameObject("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < kBodies; ++i) {
            GameObject* go = world.CreateGameObject("Body");
            go->transform().SetPosition(StartOf(i));
            if (i % 2 == 0) {
                go->AddComponent<BoxCollider>();
            } else {
                auto* cap = go->AddComponent<CapsuleCollider>();
                cap->SetRadius(0.4f);
                cap->SetHeight(1.2f);
            }
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetSleepThreshold(0.0f);  // never sleeps: every step simulates every body
            rb->SetVelocity(VelocityOf(i));
            if (withListeners) go->AddComponent<ContactTally>();
            bodies.push_back(&go->transform());
        }
        for (int i = 0; i < kWarmSteps; ++i) Step();
    }

    void Step() {
        physics->Simulate(kStep);
        if (listened) physics->DeliverContacts();
    }
};

// Averages the two sides' friction (both 0.6), as the engine's default material does.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

// What a game written straight against Bullet keeps per body when it reads contacts.
struct RawTally {
    float impulse = 0.0f;
    int points = 0;
};

// The same scene in raw Bullet, with the per-body rules the engine applies: angular drag 0.05 and
// the 7 rad/s spin limit before and after the step.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(100.0f, 0.5f, 100.0f)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btCapsuleShape> capsuleShape;
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<RawTally> tallies;
    bool walkManifolds = false;

    explicit RawScene(bool walk) : walkManifolds(walk) {
        gCalculateCombinedFrictionCallback = &AverageFriction;
        dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        dynamics.getSolverInfo().m_numIterations = 6;  // a body's own count in the engine
        dynamics.getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
        // The engine's broadphase settings: pairs found in one pass per step, bounds refreshed
        // for what can move, the static floor asleep.
        broadphase.m_deferedcollide = true;
        dynamics.setForceUpdateAllAabbs(false);
        floorShape.setMargin(0.04f);
        boxShape.setMargin(0.04f);
        const float radius = 0.4f;
        const float half = std::max(0.0f, std::max(1.2f, 2.0f * radius) * 0.5f - radius);
        capsuleShape = std::make_unique<btCapsuleShape>(radius, 2.0f * half);
        floor.setCollisionShape(&floorShape);
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
        floor.setInterpolationWorldTransform(floor.getWorldTransform());
        floor.setFriction(0.6f);
        floor.forceActivationState(ISLAND_SLEEPING);
        dynamics.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        tallies.resize(kBodies);
        for (int i = 0; i < kBodies; ++i) {
            btCollisionShape* shape =
                i % 2 == 0 ? static_cast<btCollisionShape*>(&boxShape) : capsuleShape.get();
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            const Vector3 p = StartOf(i);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            info.m_friction = 0.6f;
            auto body = std::make_unique<btRigidBody>(info);
            body->forceActivationState(DISABLE_DEACTIVATION);
            const Vector3 v = VelocityOf(i);
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
            body->setUserIndex(i);
            dynamics.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        for (int i = 0; i < kWarmSteps; ++i) Step();
    }

    ~RawScene() {
        for (auto& body : bodies) dynamics.removeRigidBody(body.get());
        dynamics.removeCollisionObject(&floor);
    }

    static void Clamp(btRigidBody& b) {
        const btVector3 w = b.getAngularVelocity();
        const float len = w.length();
        if (len > 7.0f && len > 0.0f) b.setAngularVelocity(w * (7.0f / len));
    }

    void Step() {
        for (auto& body : bodies) {
            body->setAngularVelocity(body->getAngularVelocity() * (1.0f / (1.0f + 0.05f * kStep)));
            Clamp(*body);
        }
        dynamics.stepSimulation(kStep, 0, kStep);
        for (auto& body : bodies) Clamp(*body);
        if (walkManifolds) Walk();
    }

    // Every touching point, credited to both bodies (the floor has no tally).
    void Walk() {
        const int count = dispatcher.getNumManifolds();
        for (int m = 0; m < count; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            const int a = manifold->getBody0()->getUserIndex();
            const int b = manifold->getBody1()->getUserIndex();
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                const btManifoldPoint& pt = manifold->getContactPoint(j);
                if (pt.getDistance() > 0.01f && !(pt.getAppliedImpulse() > 0.0f)) continue;
                for (int side : {a, b}) {
                    if (side < 0) continue;
                    tallies[static_cast<size_t>(side)].impulse += pt.getAppliedImpulse();
                    ++tallies[static_cast<size_t>(side)].points;
                }
            }
        }
    }
};

// How many of the 1,000 bodies end the measured step at a pose other than raw Bullet's.
int PoseMismatches() {
    LayerScene layer(false);
    RawScene raw(false);
    layer.Step();
    raw.Step();
    int mismatches = 0;
    for (int i = 0; i < kBodies; ++i) {
        const Vector3 p = layer.bodies[static_cast<size_t>(i)]->position();
        const btTransform& t = raw.bodies[static_cast<size_t>(i)]->getWorldTransform();
        if (!(p.x == t.getOrigin().x() && p.y == t.getOrigin().y() && p.z == t.getOrigin().z())) ++mismatches;
    }
    return mismatches;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One measured step per iteration, each on a scene built afresh and warmed up outside the timing.
template <typename Scene>
void StepFreshScenes(benchmark::State& state, bool flag) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(flag);
        state.ResumeTiming();
        scene->Step();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}

// The layer and raw Bullet stepped in turn on fresh scenes; reports both mean times and layer / raw.
void StepRatio(benchmark::State& state, bool listened) {
    double layerSeconds = 0.0, rawSeconds = 0.0;
    for (auto _ : state) {
        // Each scene is stepped right after its own build, so neither finds the other's data in the cache.
        {
            LayerScene layer(listened);
            const auto start = std::chrono::steady_clock::now();
            layer.Step();
            layerSeconds += Seconds(start);
        }
        {
            RawScene raw(listened);
            const auto start = std::chrono::steady_clock::now();
            raw.Step();
            rawSeconds += Seconds(start);
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["layer_ms"] = layerSeconds * 1000.0 / n;
    state.counters["raw_ms"] = rawSeconds * 1000.0 / n;
    state.counters["ratio"] = rawSeconds > 0.0 ? layerSeconds / rawSeconds : 0.0;
    if (!listened) state.counters["pose_mismatches"] = PoseMismatches();
}

}  // namespace

// One fixed step with 1,000 awake bodies (boxes and capsules) piled on a floor; nothing listens.
static void BM_StepThousandActiveBodies(benchmark::State& state) {
    StepFreshScenes<LayerScene>(state, false);
}
BENCHMARK(BM_StepThousandActiveBodies)->Unit(benchmark::kMillisecond);

static void BM_StepThousandActiveBodiesRawBullet(benchmark::State& state) {
    StepFreshScenes<RawScene>(state, false);
}
BENCHMARK(BM_StepThousandActiveBodiesRawBullet)->Unit(benchmark::kMillisecond);

static void BM_StepThousandActiveBodiesRatio(benchmark::State& state) {
    StepRatio(state, false);
}
BENCHMARK(BM_StepThousandActiveBodiesRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same step with a contact listener on every body, delivered; raw Bullet walks its manifolds.
static void BM_StepThousandListenedBodies(benchmark::State& state) {
    StepFreshScenes<LayerScene>(state, true);
}
BENCHMARK(BM_StepThousandListenedBodies)->Unit(benchmark::kMillisecond);

static void BM_StepThousandListenedBodiesRawBullet(benchmark::State& state) {
    StepFreshScenes<RawScene>(state, true);
}
BENCHMARK(BM_StepThousandListenedBodiesRawBullet)->Unit(benchmark::kMillisecond);

static void BM_StepThousandListenedBodiesRatio(benchmark::State& state) {
    StepRatio(state, true);
}
BENCHMARK(BM_StepThousandListenedBodiesRatio)->Unit(benchmark::kMillisecond)->Iterations(40);

// 10,000 ray casts (closest hit, default mask) into a scene of 2,000 static colliders.
static void BM_TenThousandRaysIntoTwoThousandColliders(benchmark::State& state) {
    World world;
    auto& physics = world.GetOrCreateSystem<PhysicsWorld>();
    GameObject* floor = world.CreateGameObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < 1999; ++i) {
        GameObject* go = world.CreateGameObject("Prop");
        go->transform().SetPosition({static_cast<float>(i % 50) * 4.0f - 100.0f,
                                     1.0f + static_cast<float>(i % 7) * 0.5f,
                                     static_cast<float>(i / 50) * 4.0f - 80.0f});
        if (i % 3 == 0)
            go->AddComponent<CapsuleCollider>();
        else
            go->AddComponent<BoxCollider>()->SetSize({1.5f, 2.0f, 1.5f});
    }
    physics.SyncTransforms();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            const float x = static_cast<float>(i % 100) * 2.0f - 100.0f;
            const float z = static_cast<float>(i / 100) * 1.6f - 80.0f;
            RaycastHit hit;
            // Alternating straight down and slanted across the props.
            const Vector3 dir = i % 2 == 0 ? Vector3{0, -1, 0} : Vector3{0.7f, -0.3f, 0.2f};
            if (physics.Raycast({x, 50, z}, dir, hit)) ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TenThousandRaysIntoTwoThousandColliders)->Unit(benchmark::kMillisecond);
