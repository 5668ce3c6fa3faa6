/*
 * Checks the text listing of an object's fields: a line with name, declared type and value for
 * each, and the parts of a vector or list indented below. The objects described are local structs
 * that offer nothing but a Visit method.
 */
#include "engine/serialization/field_describer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/engine/serialization/sample_fields.h"

namespace {

// Three fields break the plain pattern. Stamp is listed as the bare value 99, without an inner
// field. The vector has no value on its own line, only on those of x, y and z. The empty optional
// shows null as its type too, so its int32 does not appear.
TEST(FieldDescriber, ListsNamesDeclaredTypesAndValues) {
    struct Small {
        int64_t coins = 12;
        float speed = 1.5f;
        Samples::Color color = Samples::Color::Green;
        Samples::Stamp when{99};
        Engine::Vector3 at{1, 2, 3};
        std::vector<std::string> names{"a", "b"};
        std::optional<int32_t> none;
        void Visit(Engine::FieldVisitor& v) {
            v.Field("coins", coins);
            v.Field("speed", speed);
            v.Field("color", color);
            v.Field("when", when);
            v.Field("at", at);
            v.Field("names", names);
            v.Field("none", none);
        }
    } small;
    EXPECT_EQ(Engine::DescribeFields(small),
              "coins: int64 = 12\n"
              "speed: float = 1.5\n"
              "color: enum Color = Green\n"
              "when: Stamp = 99\n"
              "at: Vector3\n"
              "  x: float = 1\n"
              "  y: float = 2\n"
              "  z: float = 3\n"
              "names: list = 2 items\n"
              "  [0]: string = \"a\"\n"
              "  [1]: string = \"b\"\n"
              "none: null = null\n");
}

TEST(FieldDescriber, NamesReferencesByPath) {
    Engine::World world;
    Engine::GameObject* root = world.CreateGameObject("Castle");
    Engine::GameObject* gate = world.CreateGameObject("Gate", &root->transform());
    struct Holder {
        Engine::Ref<Engine::GameObject> target;
        Engine::Ref<Engine::Transform> lost;
        void Visit(Engine::FieldVisitor& v) {
            v.Field("target", target);
            v.Field("lost", lost);
        }
    } holder;
    holder.target = gate;
    // The path includes the topmost object, Castle, unlike a template's references, which start
    // below the root. The empty Ref to a Transform is listed with the wider type Ref<Component>.
    EXPECT_EQ(Engine::DescribeFields(holder),
              "target: Ref<GameObject> = Castle/Gate\n"
              "lost: Ref<Component> = null\n");
}

}  // namespace
