/*
 * Writes live objects back as template or scene text and checks it by a round trip: written,
 * parsed, built and written again, the text has to come out the same. References are written as
 * paths within whatever is being written, so one and the same reference can be kept in a scene
 * document and dropped from a template.
 */
#include "engine/scene/template_writer.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "tests/engine/scene/test_components.h"

namespace {

using Engine::GameObject;
using Engine::ObjectTemplate;

TEST(TemplateWriter, WritesBackTheDocumentAnInstanceWasMadeFrom) {
    Engine::World world;
    SceneTests::RegisterTestComponents(world);
    GameObject* root = world.CreateGameObject("Archer");
    root->SetLayer(2);
    root->transform().SetLocalPosition({0.1f, -3.0f, 7.5f});
    auto* health = root->AddComponent<SceneTests::TestHealth>();
    health->max = 40;
    GameObject* body = world.CreateGameObject("Body", &root->transform());
    body->AddComponent<SceneTests::TestHealth>()->SetEnabled(false);
    GameObject* bowObject = world.CreateGameObject("Bow", &body->transform());
    bowObject->SetActive(false);
    bowObject->SetTag("Weapon");
    auto* bow = bowObject->AddComponent<SceneTests::TestBow>();
    bow->target = health;
    bow->arm = bowObject;
    bow->owner = root;
    // The second entry is empty on purpose: it has to come back as an empty element, so that the
    // list keeps its length and order.
    bow->path = {Engine::Ref<Engine::Transform>(&body->transform()), Engine::Ref<Engine::Transform>()};

    const std::string first = Engine::WriteTemplate(*root);
    // health sits on the root, so the reference to it is written as the root's path, ".".
    EXPECT_NE(first.find(R"("target": ".")"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("arm": "Body/Bow")"), std::string::npos) << first;
    // 0.1f is not exactly 0.1; widened to double it would print as 0.10000000149 and more digits.
    // The comma in the pattern makes sure that the number ends after 0.1.
    EXPECT_NE(first.find(R"("x": 0.1,)"), std::string::npos) << first;

    std::string error;
    const auto parsed = ObjectTemplate::ParseText(Engine::ComponentRegistry::Of(world), first,
                                                  ObjectTemplate::Kind::Template, "written", error);
    ASSERT_NE(parsed, nullptr) << error;
    Engine::LogCapture capture;
    GameObject* copy = world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(*parsed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(Engine::WriteTemplate(*copy), first);
    auto* copiedBow = copy->GetComponentInChildren<SceneTests::TestBow>(true);
    ASSERT_NE(copiedBow, nullptr);
    // The original tree still lives in the same world, so this tells a reference into the copy
    // from one that leads back to the original.
    EXPECT_EQ(copiedBow->target.Get(), copy->GetComponent<SceneTests::TestHealth>());
    EXPECT_FALSE(copiedBow->path[1]);
}

TEST(TemplateWriter, ReferencesLeavingTheTreeAreLeftOut) {
    Engine::World world;
    GameObject* outside = world.CreateGameObject("Outside");
    GameObject* root = world.CreateGameObject("Root");
    root->AddComponent<SceneTests::TestBow>()->arm = outside;
    Engine::LogCapture capture;
    const std::string text = Engine::WriteTemplate(*root, -1);
    EXPECT_EQ(text.find("\"arm\""), std::string::npos) << text;
    EXPECT_TRUE(
        capture.Contains(Engine::LogLevel::Warning,
                         "[Fields] 'arm' points at 'Outside', which is outside the document; left out"));
    // In the scene document the same reference is a path from the scene's roots.
    const std::string scene = Engine::WriteScene(world.activeScene(), -1);
    // With an indent of -1 no space follows the colon, so the pattern is tighter than those in the
    // test above.
    EXPECT_NE(scene.find(R"("arm":"Outside")"), std::string::npos) << scene;
}

}  // namespace
