/*
 * Checks the table that turns a component's type name into a new component, and a type back into
 * its entry. One test creates components by name and looks them up again by runtime type, the next
 * tries to give a taken name to a second type, and the last shows that two worlds hold separate
 * tables.
 */
#include "engine/scene/component_registry.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/scene/boot_probe.h"
#include "tests/engine/scene/test_components.h"

namespace {

using Engine::ComponentRegistry;

TEST(ComponentRegistry, CreatesRegisteredTypesByTheNameTheyReport) {
    ComponentRegistry registry;
    SceneTests::RegisterTestComponents(registry);
    for (const char* name : {"BootProbe", "TestHealth", "TestBow"}) {
        auto component = registry.Create(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_STREQ(component->TypeName(), name);
        // typeid of the dereferenced pointer gives the runtime type, so the lookup finds the
        // concrete component and not its base class. The assertion also guards the use of the
        // found entry in the next check.
        ASSERT_NE(registry.Find(typeid(*component)), nullptr);
        EXPECT_EQ(registry.Find(typeid(*component))->name, name);
    }
    EXPECT_EQ(registry.Create("Nope"), nullptr);
    const auto names = registry.Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(ComponentRegistry, RefusesATakenNameForAnotherType) {
    ComponentRegistry registry;
    SceneTests::RegisterTestComponents(registry);
    Engine::LogCapture capture;
    EXPECT_TRUE(registry.Register<SceneTests::TestHealth>()) << "registering again is harmless";
    // The refusal leaves the first entry in place, which the last check confirms by its type.
    EXPECT_FALSE(registry.Register("TestHealth", typeid(SceneTests::TestBow),
                                   [] { return std::unique_ptr<Engine::Component>(); }));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "[ComponentRegistry] The name 'TestHealth' is already registered by another type"});
    EXPECT_EQ(registry.Find("TestHealth")->type, std::type_index(typeid(SceneTests::TestHealth)));
}

TEST(ComponentRegistry, BelongsToItsWorld) {
    // A type one world's program registers is unknown to another world, so a test's own types
    // never leak into the rest of the process.
    Engine::World first;
    Engine::World second;
    SceneTests::RegisterTestComponents(first);
    EXPECT_NE(ComponentRegistry::Of(first).Find("TestHealth"), nullptr);
    EXPECT_EQ(ComponentRegistry::Of(second).Find("TestHealth"), nullptr);
    EXPECT_EQ(ComponentRegistry::Of(second).size(), 0u);
}

}  // namespace
