/*
 * Checks that callbacks bound through Owner run while the component or object they were bound to
 * exists, and become no-ops once it is destroyed.
 */
#include "engine/routines/owner.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace {

using namespace Engine;

class Plain : public Component {};

TEST(Owner, ABoundCallbackRunsOnlyWhileItsOwnerIsThere) {
    World world;
    GameObject* go = world.CreateGameObject("Owner");
    auto* component = go->AddComponent<Plain>();
    int calls = 0;
    auto byComponent = Owner(*component).Bind([&calls](int n) { calls += n; });
    auto byObject = Owner(*go).Bind([&calls] { calls += 10; });
    byComponent(1);
    byObject();
    EXPECT_EQ(calls, 11);

    // The object survives its component, so only the 10 is added: 11 becomes 21.
    world.DestroyImmediate(component);
    byComponent(1);
    byObject();
    EXPECT_EQ(calls, 21);
    EXPECT_TRUE(Owner(*go).IsAlive());

    world.DestroyImmediate(go);
    byObject();
    EXPECT_EQ(calls, 21);
    EXPECT_FALSE(Owner().IsAlive());
}

}  // namespace
