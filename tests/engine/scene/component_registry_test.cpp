#include "engine/scene/component_registry.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/scene/boot_probe.h"
#include "tests/engine/scene/test_components.h"

namespace {

using Engine::ComponentRegistry;

TEST(ComponentRegistry, CreatesRegisteredTypesByTheNameTheyReport) {
    // Engine types come without any registration by the caller, test types from static registration.
    for (const char* name : {"BootProbe", "TestHealth", "TestBow"}) {
        auto component = ComponentRegistry::Create(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_STREQ(component->TypeName(), name);
        ASSERT_NE(ComponentRegistry::Find(typeid(*component)), nullptr);
        EXPECT_EQ(ComponentRegistry::Find(typeid(*component))->name, name);
    }
    EXPECT_EQ(ComponentRegistry::Create("Nope"), nullptr);
    const auto names = ComponentRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST(ComponentRegistry, RefusesATakenNameForAnotherType) {
    Engine::LogCapture capture;
    EXPECT_TRUE(ComponentRegistry::Register<SceneTests::TestHealth>()) << "registering again is harmless";
    EXPECT_FALSE(ComponentRegistry::Register("TestHealth", typeid(SceneTests::TestBow),
                                             [] { return std::unique_ptr<Engine::Component>(); }));
    EXPECT_EQ(capture.Lines(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "[ComponentRegistry] The name 'TestHealth' is already registered by another type"});
    EXPECT_EQ(ComponentRegistry::Find("TestHealth")->type, std::type_index(typeid(SceneTests::TestHealth)));
}

}  // namespace
