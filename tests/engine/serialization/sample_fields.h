/*
 * Gives the serialization tests one object, Everything, whose Visit hands each field by name and
 * by reference to a FieldVisitor, so the same function serves writing and reading. Types that need
 * more than a Visit have a free function beside them: one lists the names of an enum, one passes a
 * value on under a tag, and one lists the classes behind an interface. These stay in the namespace
 * of the type they describe, where argument-dependent lookup can find them. MakeFull supplies the
 * filled object that the tests start from.
 */
#pragma once
// Types that use every kind of field the visitor knows, shared by the serialization tests.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/field_visitor.h"

namespace Samples {

enum class Color : int32_t { Red = 0, Green = 1, Blue = 7 };
// Names and numbers are repeated by hand and must follow the enum. Blue is the third entry but has
// the number 7, so position and value are not interchangeable.
inline constexpr Engine::EnumEntry kColorNames[] = {{"Red", 0}, {"Green", 1}, {"Blue", 7}};
// The parameter has no name because only its type matters: it selects this overload for Color.
constexpr Engine::EnumNames FieldEnumNames(Color) {
    return {"Color", kColorNames};
}

// Stands for a value type another layer adds: a date kept as int64 ticks under its own tag.
struct Stamp {
    int64_t ticks = 0;
};
// The visitor receives the address of this tag. As an inline variable it has a single address
// across all files that include the header.
inline constexpr Engine::ValueTag kStampTag{"Stamp"};
inline void VisitValue(Engine::FieldVisitor& v, std::string_view name, Stamp& s) {
    v.Int64(name, s.ticks, &kStampTag);
}

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
};

// A member declared by an interface: values carry a "$type" marker.
struct IShape {
    // Needed because shapes are owned and deleted through std::unique_ptr<IShape>.
    virtual ~IShape() = default;
    virtual void Visit(Engine::FieldVisitor& v) = 0;
};
struct Circle : IShape {
    float radius = 1.0f;
    void Visit(Engine::FieldVisitor& v) override { v.Field("radius", radius); }
};
struct Square : IShape {
    int32_t side = 2;
    void Visit(Engine::FieldVisitor& v) override { v.Field("side", side); }
};
// The pointer is never read; it only selects the overload, so no shape has to exist. The array is
// static because the returned span refers to it after the call ends.
inline std::span<const Engine::PolymorphicType<IShape>> FieldPolymorphicTypes(IShape*) {
    static const Engine::PolymorphicType<IShape> types[] = {
        Engine::PolymorphicTypeOf<IShape, Circle>("Samples.Circle, Tests"),
        Engine::PolymorphicTypeOf<IShape, Square>("Samples.Square, Tests"),
    };
    return types;
}

// The unique_ptr members make this type movable but not copyable.
struct Everything {
    bool flag = false;
    int32_t count = 3;
    int64_t big = 0;
    uint8_t small = 0;
    uint32_t mask = 0;
    float ratio = 0.5f;
    double precise = 0.0;
    std::string title = "untitled";
    Color color = Color::Red;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    Point nested;
    std::vector<int32_t> numbers;
    std::vector<Point> points;
    // Elements of std::vector<bool> are proxies, not bool references, so they cannot be visited
    // like those of the other vectors.
    std::vector<bool> bits;
    std::map<std::string, int32_t> byName;
    std::map<int32_t, std::string> byNumber;
    std::map<Color, float> byColor;
    std::optional<int32_t> maybe;
    std::optional<Point> maybePoint;
    std::vector<std::optional<int32_t>> sparse;
    std::unique_ptr<IShape> shape;
    std::map<std::string, std::unique_ptr<IShape>> shapes;
    Stamp stamp;

    // The order here is the order of members in the written text, and the writer test checks both
    // its start and its end. A new member must be added here as well: if forgotten it is neither
    // written nor read, and comparing the two texts would not reveal it.
    void Visit(Engine::FieldVisitor& v) {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("big", big);
        v.Field("small", small);
        v.Field("mask", mask);
        v.Field("ratio", ratio);
        v.Field("precise", precise);
        v.Field("title", title);
        v.Field("color", color);
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("nested", nested);
        v.Field("numbers", numbers);
        v.Field("points", points);
        v.Field("bits", bits);
        v.Field("byName", byName);
        v.Field("byNumber", byNumber);
        v.Field("byColor", byColor);
        v.Field("maybe", maybe);
        v.Field("maybePoint", maybePoint);
        v.Field("sparse", sparse);
        v.Field("shape", shape);
        v.Field("shapes", shapes);
        v.Field("stamp", stamp);
    }
};

// Every field away from its default.
inline Everything MakeFull() {
    Everything e;
    e.flag = true;
    e.count = -42;
    e.big = 637134336000000000;  // more than 2^53: must stay exact
    e.small = 200;
    e.mask = 4000000000u;
    e.ratio = 0.1f;
    e.precise = 1.0 / 3.0;
    // Contains quotes, which JSON must escape, and a two-byte UTF-8 character.
    e.title = "Bow \"Oak\" \xC3\xA9";
    e.color = Color::Blue;
    e.position = {1.5f, -2.0f, 3.25f};
    e.rotation = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
    e.nested = {4, 5};
    e.numbers = {1, 2, 3};
    e.points = {{1, 2}, {3, 4}};
    e.bits = {true, false, true};
    e.byName = {{"b", 2}, {"a", 1}};
    // Inserted out of order; the map sorts by number, so -1 is written before 10.
    e.byNumber = {{10, "ten"}, {-1, "minus one"}};
    e.byColor = {{Color::Green, 0.25f}, {Color::Blue, 2.0f}};
    e.maybe = 9;
    e.maybePoint = Point{7, 8};
    e.sparse = {1, std::nullopt, 3};
    // Held as a Square until `side` is set, because IShape has no such member.
    auto square = std::make_unique<Square>();
    square->side = 5;
    e.shape = std::move(square);
    e.shapes["round"] = std::make_unique<Circle>();
    // Stores a key with no shape, which is different from having no key: the entry is written as
    // null.
    e.shapes["none"] = nullptr;
    e.stamp.ticks = 638000000000000000;
    return e;
}

}  // namespace Samples
