/*
 * Checks which components count as listening for collisions or triggers, first one component at a
 * time through HandlesContacts and then for a whole object through ContactListenerCache. Small
 * component types that each override one callback are attached from a table, which gives the
 * expected answer for both. The second test keeps a single cache alive while the object's
 * components change, so an answer remembered too long shows up as a failure.
 */
#include "engine/physics/detail/contact_listeners.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

using namespace Engine;
using namespace Engine::PhysicsDetail;

namespace {

// The negative control: it overrides a callback too, but not a physics one, so it must not count
// as a listener.
struct Plain : Component {
    void Update() override {}
};
struct HearsEnter : Component {
    void OnCollisionEnter(const Collision&) override {}
};
struct HearsStay : Component {
    void OnCollisionStay(const Collision&) override {}
};
struct HearsExit : Component {
    void OnCollisionExit(const Collision&) override {}
};
struct HearsTriggerEnter : Component {
    void OnTriggerEnter(Collider&) override {}
};
struct HearsTriggerStay : Component {
    void OnTriggerStay(Collider&) override {}
};
struct HearsTriggerExit : Component {
    void OnTriggerExit(Collider&) override {}
};
// Overrides in a base the game derives from still count.
struct DerivedFromListener final : HearsTriggerStay {};

// Returning the base pointer gives each instantiation the same signature, so they fit one column
// of the table below.
template <typename T>
Component* Add(GameObject& go) {
    return go.AddComponent<T>();
}

}  // namespace

TEST(ContactListeners, AComponentListensWhenItOverridesAnyPhysicsCallback) {
    struct Case {
        std::string name;
        std::function<Component*(GameObject&)> add;
        bool listens;
    };
    const Case cases[] = {
        {"plain behaviour", Add<Plain>, false},
        {"box collider", Add<BoxCollider>, false},
        {"rigidbody", Add<Rigidbody>, false},
        {"collision enter", Add<HearsEnter>, true},
        {"collision stay", Add<HearsStay>, true},
        {"collision exit", Add<HearsExit>, true},
        {"trigger enter", Add<HearsTriggerEnter>, true},
        {"trigger stay", Add<HearsTriggerStay>, true},
        {"trigger exit", Add<HearsTriggerExit>, true},
        {"derived from a listener", Add<DerivedFromListener>, true},
    };
    World world;
    for (const Case& c : cases) {
        GameObject* go = world.CreateGameObject(c.name);
        EXPECT_EQ(HandlesContacts(*c.add(*go)), c.listens) << c.name;
        EXPECT_FALSE(HandlesContacts(go->transform())) << c.name;
        ContactListenerCache cache;
        EXPECT_EQ(cache.Listens(*go), c.listens) << c.name;
    }
}

TEST(ContactListeners, TheCacheSeesEveryChangeToTheComponents) {
    World world;
    GameObject* go = world.CreateGameObject("Crate");
    Component* plain = go->AddComponent<Plain>();
    ContactListenerCache cache;
    // This query comes first so that the cache already holds a false that the swap below has to
    // overturn.
    EXPECT_FALSE(cache.Listens(*go));

    // One behaviour swapped for another within a frame leaves the count as it was.
    world.Destroy(plain);
    Component* listener = go->AddComponent<HearsEnter>();
    world.Step(1);
    // Three here would mean the destroyed component is still attached, and the next check would no
    // longer be about a swap at equal count.
    ASSERT_EQ(go->components().size(), 2u);
    EXPECT_TRUE(cache.Listens(*go));

    world.Destroy(listener);
    world.Step(1);
    EXPECT_FALSE(cache.Listens(*go));
}
