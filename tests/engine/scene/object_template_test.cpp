/*
 * Checks how deep a template's object tree may nest, both for JSON text and for a document made in
 * code. Two helpers build a chain with a given number of objects, and a table pairs each chain
 * with the error it must give. A good chain must parse to as many objects as it was built from; a
 * bad one must give null and the exact message.
 */
#include "engine/scene/object_template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/scene/component_registry.h"

namespace {

using Engine::Json;
using Engine::ObjectTemplate;

// A template whose root has one child, which has one child, ... `levels` objects in all.
std::string NestedText(int levels) {
    std::string text;
    for (int i = 1; i < levels; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 1; i < levels; ++i) text += "]}";
    return text;
}

Json NestedDocument(int levels) {
    Json node = {{"name", "leaf"}};
    for (int i = 1; i < levels; ++i) {
        Json parent = {{"name", "n"}, {"children", Json::array()}};
        parent["children"].push_back(std::move(node));
        node = std::move(parent);
    }
    return node;
}

TEST(ObjectTemplate, DeepTreesAreRefusedAsBrokenDocumentsNotFollowedDown) {
    // The path of the deepest object a made document may hold: 128 objects named "n".
    std::string deepest = "n";
    // One name plus 127 repeats makes 128. Object 129 is the one refused, so chains of 129 and of
    // 5,000 stop at the same place with the same message.
    for (int i = 1; i < 128; ++i) deepest += "/n";
    const std::string tooDeep = "a child of '" + deepest + "' nests deeper than 128 objects";
    struct Case {
        const char* name;
        int levels;
        bool fromText;
        std::string error;  // empty: it parses
    };
    // Each parent adds an object and an array to the JSON, so 128 objects nest 127 * 2 + 1 = 255
    // levels and fit the text limit of 256, where 129 would need 257.
    const Case cases[] = {
        {"a deep hierarchy", 100, true, ""},
        {"the deepest the text may nest", 128, true, ""},
        {"text nested past the JSON limit", 20'000, true,
         "malformed JSON: the document nests deeper than 256 levels"},
        {"a document made in code at the limit", 128, false, ""},
        {"one made past it", 129, false, tooDeep},
        {"one made far past it", 5'000, false, tooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const Engine::ComponentRegistry types;
        const auto parsed =
            c.fromText
                ? ObjectTemplate::ParseText(types, NestedText(c.levels), ObjectTemplate::Kind::Template,
                                            "Templates/Deep.json", error)
                : ObjectTemplate::Parse(types, NestedDocument(c.levels), ObjectTemplate::Kind::Template,
                                        "Templates/Deep.json", error);
        EXPECT_EQ(parsed == nullptr, !c.error.empty());
        EXPECT_EQ(error, c.error);
        if (parsed) {
            EXPECT_EQ(parsed->objectCount(), static_cast<size_t>(c.levels));
        }
    }
}

}  // namespace
