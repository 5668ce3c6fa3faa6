/*
 * Checks a field that holds a component by an interface it implements. It can be set from the
 * component itself or from an object that carries one, and it can be filled by name when a
 * template is built. One implementer, one component without the interface and one component owning
 * such a field cover these paths.
 */
#include "framework/tools/interface_field.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_template.h"

namespace InterfaceFieldTest {

// Something a component can be, that data points at.
class IDamageable {
public:
    // The field is read through this type, which is not itself a component; Wall joins the two by
    // inheriting from both.
    virtual ~IDamageable() = default;
    virtual int health() const = 0;
};

class Wall final : public Engine::Component, public IDamageable {
    BOWFOLK_COMPONENT(Wall)

public:
    int health() const override { return 40; }
};

// Has no IDamageable, so it serves as the component that the field must refuse.
class Plain final : public Engine::Component {
    BOWFOLK_COMPONENT(Plain)
};

// A component with an interface field filled from templates.
class Cannon final : public Engine::Component {
    BOWFOLK_COMPONENT(Cannon)

public:
    Thornvale::Tools::Interface<IDamageable> target;
    // Reports the field under the name that the template's "fields" entry uses; the two must match
    // for the target to be filled.
    void Visit(Engine::FieldVisitor& v) override { v.Field("target", target); }
};

TEST(Interface, TakesImplementersAndTheImplementingComponentOfAnObject) {
    Engine::World world;
    auto* wallObject = world.CreateGameObject("Wall");
    auto* wall = wallObject->AddComponent<Wall>();
    auto* plainObject = world.CreateGameObject("Plain");
    auto* plain = plainObject->AddComponent<Plain>();

    Thornvale::Tools::Interface<IDamageable> field;
    EXPECT_TRUE(field.CanBeSetFromObject(wall));
    // An object is accepted even if it has no implementer, since that is found out only when the
    // field is set. A component of the wrong type is refused at once.
    EXPECT_TRUE(field.CanBeSetFromObject(plainObject));
    EXPECT_FALSE(field.CanBeSetFromObject(plain));

    field.TrySetFromObject(wallObject);
    EXPECT_EQ(field.Item(), wall);
    field.TrySetFromObject(plain);  // neither a T nor an object: unchanged
    EXPECT_EQ(static_cast<IDamageable*>(field), wall);
    field.TrySetFromObject(plainObject);  // an object without a T: nothing
    EXPECT_EQ(field.Item(), nullptr);
    field.SetItem(wall);
    EXPECT_EQ(field.Item()->health(), 40);
    // Null clears the field, unlike a refused component, which leaves the old value in place.
    field.TrySetFromObject(nullptr);
    EXPECT_EQ(field.object(), nullptr);

    field.SetItem(wall);
    // Destroying the object takes its wall along, so the local pointer must not be followed from
    // here on; the field notices and gives null.
    world.DestroyImmediate(wallObject);
    EXPECT_EQ(field.Item(), nullptr) << "a destroyed implementer reads as nothing";
}

TEST(Interface, TemplatesNameTheObjectOfTheImplementer) {
    Engine::World world;
    Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(world);
    // The template refers to component types by text, so they are registered before it is parsed.
    registry.Register<Wall>();
    registry.Register<Plain>();
    registry.Register<Cannon>();
    std::string error;
    // The target "Wall" names the child object. Plain comes first on that child, so the field has
    // to pick the component that implements the interface and not simply the first one.
    auto tmpl = Engine::ObjectTemplate::ParseText(
        registry,
        R"({ "name": "Fort", "components": [ { "type": "Cannon", "fields": { "target": "Wall" } } ],
             "children": [ { "name": "Wall", "components": [ { "type": "Plain" }, { "type": "Wall" } ] } ] })",
        Engine::ObjectTemplate::Kind::Template, "Fort.json", error);
    ASSERT_TRUE(tmpl) << error;
    auto roots = tmpl->Build(world, {}, error);
    ASSERT_EQ(roots.size(), 1u) << error;
    world.ReleaseLifecycle(*roots.front());
    auto* cannon = roots.front()->GetComponent<Cannon>();
    auto* wall = roots.front()->transform().Find("Wall")->gameObject().GetComponent<Wall>();
    EXPECT_EQ(cannon->target.Item(), wall);
}

}  // namespace InterfaceFieldTest
