/*
 * Checks that a component deriving from MonoProvided can be reached through a provider in the
 * application-wide container. Injecting its object, here by a child container, puts the component
 * into the provider. A reader that resolved the provider earlier sees each change, including the
 * return to null when the object is destroyed.
 */
#include "framework/commands/provider.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "framework/commands/mono_provided.h"

namespace ProviderTest {

using Thornvale::Core::IProvider;
using Thornvale::Core::IRegistry;
using Thornvale::Core::MonoProvided;

class Level final : public MonoProvided<Level> {};

class IAreaParent {
public:
    virtual ~IAreaParent() = default;
};
// The second argument makes it register under the interface instead of its own class.
class AreaParent final : public MonoProvided<AreaParent, IAreaParent>, public IAreaParent {};

class ProviderFixture : public testing::Test {
protected:
    ProviderFixture() {
        project.SetWorld(world);
        Thornvale::Core::BindProviderAndSelf<Level>(project);
        Thornvale::Core::BindProvider<IAreaParent>(project);
        // Nothing fills this provider; it is bound so that the last test can resolve it and read
        // null.
        Thornvale::Core::BindProvider<AreaParent>(project);
    }

    // A scene object of its own, injected by a container below the application-wide one.
    template <typename T>
    T* SceneObject() {
        // Lives only for this call. The component stays reachable afterwards because the provider
        // belongs to the parent container.
        Engine::DiContainer scene(&project);
        Engine::GameObject* go = world.CreateGameObject("Object");
        T* component = go->AddComponent<T>();
        scene.InjectGameObject(*go);
        return component;
    }

    Engine::World world;
    Engine::DiContainer project;
};

TEST_F(ProviderFixture, IsEmptyUntilTheObjectIsInjectedThenYieldsIt) {
    auto provider = project.Resolve<IProvider<Level>>();
    EXPECT_EQ(provider->instance(), nullptr);
    Level* level = SceneObject<Level>();
    EXPECT_EQ(provider->instance(), level);
    // One provider behind both interfaces and the class itself.
    EXPECT_EQ(project.Resolve<Thornvale::Core::Provider<Level>>()->instance(), level);
}

TEST_F(ProviderFixture, ReadsEmptyOnceTheObjectIsDestroyedAndYieldsTheNewerOne) {
    auto provider = project.Resolve<IProvider<Level>>();
    Level* first = SceneObject<Level>();
    world.Destroy(&first->gameObject());
    // Gives the destruction a frame to take effect before the provider is read.
    world.Step(1);
    EXPECT_EQ(provider->instance(), nullptr);
    Level* second = SceneObject<Level>();
    EXPECT_EQ(provider->instance(), second);
}

TEST_F(ProviderFixture, AComponentRegisteredThroughAnInterfaceIsSeenOnlyThere) {
    AreaParent* area = SceneObject<AreaParent>();
    EXPECT_EQ(project.Resolve<IProvider<IAreaParent>>()->instance(), static_cast<IAreaParent*>(area));
    EXPECT_EQ(project.Resolve<IProvider<AreaParent>>()->instance(), nullptr);
}

}  // namespace ProviderTest
