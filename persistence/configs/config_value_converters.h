#pragma once
// The JSON converters of the engine value types that config members hold. Each reads an
// object of named numbers (the layer mask: a bare integer) and writes the same shape.
#include <memory>
#include <string_view>
#include <vector>

#include "persistence/configs/json_converter.h"

namespace Thornvale::Configs {

namespace Detail {
// Kinds of the numbers a converter's object holds.
enum class ComponentKind { Float, Int32, Byte };

// An object of named numbers in a fixed order: the shape of most value types.
class ComponentsConverter : public JsonConverter {
public:
    struct Component {
        std::string_view key;
        ComponentKind kind;
    };
    ComponentsConverter(std::string_view typeName, std::vector<Component> components)
        : typeName_(typeName), components_(std::move(components)) {}

    std::string_view TypeName() const override { return typeName_; }
    Engine::Json Read(const Engine::Json& json, std::string_view path) const override;
    Engine::Json Write(const Engine::Json& members) const override;

private:
    std::string_view typeName_;
    std::vector<Component> components_;
};
}  // namespace Detail

// x, y as floats.
class Vector2Converter final : public Detail::ComponentsConverter {
public:
    Vector2Converter();
};
// x, y as integers.
class Vector2IntConverter final : public Detail::ComponentsConverter {
public:
    Vector2IntConverter();
};
// x, y, z as integers.
class Vector3IntConverter final : public Detail::ComponentsConverter {
public:
    Vector3IntConverter();
};
// x, y, z, w as floats.
class Vector4Converter final : public Detail::ComponentsConverter {
public:
    Vector4Converter();
};
// r, g, b, a as floats.
class ColorConverter final : public Detail::ComponentsConverter {
public:
    ColorConverter();
};
// r, g, b, a as bytes (0 to 255).
class Color32Converter final : public Detail::ComponentsConverter {
public:
    Color32Converter();
};
// x, y, z, w as floats.
class QuaternionConverter final : public Detail::ComponentsConverter {
public:
    QuaternionConverter();
};
// x, y, width, height as floats.
class RectConverter final : public Detail::ComponentsConverter {
public:
    RectConverter();
};
// x, y, width, height as integers.
class RectIntConverter final : public Detail::ComponentsConverter {
public:
    RectIntConverter();
};

// "center" and "size", each a 3-vector read by the serializer's own member rules.
class BoundsConverter final : public JsonConverter {
public:
    std::string_view TypeName() const override { return "Bounds"; }
    Engine::Json Read(const Engine::Json& json, std::string_view path) const override;
    Engine::Json Write(const Engine::Json& members) const override;
};

// "position" and "size", each through the integer 3-vector converter.
class BoundsIntConverter final : public JsonConverter {
public:
    std::string_view TypeName() const override { return "BoundsInt"; }
    Engine::Json Read(const Engine::Json& json, std::string_view path) const override;
    Engine::Json Write(const Engine::Json& members) const override;

private:
    Vector3IntConverter vector_;
};

// The mask as a bare integer (a number or a numeric string; null is 0).
class LayerMaskConverter final : public JsonConverter {
public:
    std::string_view TypeName() const override { return "LayerMask"; }
    Engine::Json Read(const Engine::Json& json, std::string_view path) const override;
    Engine::Json Write(const Engine::Json& members) const override;
};

// "alphaKeys" (alpha, time) and "colorKeys" (color through the colour converter, time).
class GradientConverter final : public JsonConverter {
public:
    std::string_view TypeName() const override { return "Gradient"; }
    Engine::Json Read(const Engine::Json& json, std::string_view path) const override;
    Engine::Json Write(const Engine::Json& members) const override;

private:
    ColorConverter color_;
};

// One of each, in the order the config module registers them.
std::vector<std::shared_ptr<JsonConverter>> CreateValueConverters();

}  // namespace Thornvale::Configs
