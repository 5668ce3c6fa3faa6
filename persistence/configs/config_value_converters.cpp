#include "persistence/configs/config_value_converters.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "persistence/configs/config_fill_error.h"
#include "persistence/configs/config_json_values.h"

namespace Thornvale::Configs {

namespace {

using Detail::ComponentKind;

[[noreturn]] void Fail(std::string_view typeName, std::string_view path, const std::string& problem) {
    const std::string where = path.empty() ? std::string() : " at '" + std::string(path) + "'";
    throw ConfigFillError(std::string(typeName) + where + ": " + problem);
}

const Engine::Json& Require(const Engine::Json& object, std::string_view key, std::string_view typeName,
                            std::string_view path) {
    const auto it = object.find(key);
    if (it == object.end()) Fail(typeName, path, "required member '" + std::string(key) + "' is missing");
    return *it;
}

void RequireObject(const Engine::Json& json, std::string_view typeName, std::string_view path) {
    if (!json.is_object()) Fail(typeName, path, "expects an object, found " + Detail::Describe(json));
}

// A plain 3-vector as the serializer reads it without a converter: an object whose x, y, z
// (any letter case) are optional numbers; others are ignored.
Engine::Json ReadVector3(const Engine::Json& json, std::string_view path) {
    RequireObject(json, "Vector3", path);
    Engine::Json out = Engine::Json::object();
    for (const char* axis : {"x", "y", "z"}) {
        float value = 0.0f;
        const auto exact = json.find(axis);
        if (exact != json.end()) {
            value = Detail::ToFloat(*exact, Detail::JoinPath(path, axis));
        } else {
            for (auto it = json.begin(); it != json.end(); ++it)
                if (Detail::EqualsIgnoringCase(it.key(), axis)) {
                    value = Detail::ToFloat(it.value(), Detail::JoinPath(path, axis));
                    break;
                }
        }
        out[axis] = value;
    }
    return out;
}

}  // namespace

namespace Detail {

Engine::Json ComponentsConverter::Read(const Engine::Json& json, std::string_view path) const {
    RequireObject(json, typeName_, path);
    Engine::Json out = Engine::Json::object();
    for (const Component& c : components_) {
        const Engine::Json& value = Require(json, c.key, typeName_, path);
        const std::string where = JoinPath(path, c.key);
        switch (c.kind) {
            case ComponentKind::Float:
                out[std::string(c.key)] = ToFloat(value, where);
                break;
            case ComponentKind::Int32:
                out[std::string(c.key)] = ToInteger(value, where, "int32", INT32_MIN, INT32_MAX);
                break;
            case ComponentKind::Byte:
                out[std::string(c.key)] = ToInteger(value, where, "byte", 0, 255);
                break;
        }
    }
    return out;
}

Engine::Json ComponentsConverter::Write(const Engine::Json& members) const {
    Engine::Json out = Engine::Json::object();
    for (const Component& c : components_) {
        const auto it = members.find(c.key);
        out[std::string(c.key)] = it != members.end() ? *it : Engine::Json(0);
    }
    return out;
}

}  // namespace Detail

Vector2Converter::Vector2Converter()
    : ComponentsConverter("Vector2", {{"x", ComponentKind::Float}, {"y", ComponentKind::Float}}) {}
Vector2IntConverter::Vector2IntConverter()
    : ComponentsConverter("Vector2Int", {{"x", ComponentKind::Int32}, {"y", ComponentKind::Int32}}) {}
Vector3IntConverter::Vector3IntConverter()
    : ComponentsConverter(
          "Vector3Int",
          {{"x", ComponentKind::Int32}, {"y", ComponentKind::Int32}, {"z", ComponentKind::Int32}}) {}
Vector4Converter::Vector4Converter()
    : ComponentsConverter("Vector4", {{"x", ComponentKind::Float},
                                      {"y", ComponentKind::Float},
                                      {"z", ComponentKind::Float},
                                      {"w", ComponentKind::Float}}) {}
ColorConverter::ColorConverter()
    : ComponentsConverter("Color", {{"r", ComponentKind::Float},
                                    {"g", ComponentKind::Float},
                                    {"b", ComponentKind::Float},
                                    {"a", ComponentKind::Float}}) {}
Color32Converter::Color32Converter()
    : ComponentsConverter("Color32", {{"r", ComponentKind::Byte},
                                      {"g", ComponentKind::Byte},
                                      {"b", ComponentKind::Byte},
                                      {"a", ComponentKind::Byte}}) {}
QuaternionConverter::QuaternionConverter()
    : ComponentsConverter("Quaternion", {{"x", ComponentKind::Float},
                                         {"y", ComponentKind::Float},
                                         {"z", ComponentKind::Float},
                                         {"w", ComponentKind::Float}}) {}
RectConverter::RectConverter()
    : ComponentsConverter("Rect", {{"x", ComponentKind::Float},
                                   {"y", ComponentKind::Float},
                                   {"width", ComponentKind::Float},
                                   {"height", ComponentKind::Float}}) {}
RectIntConverter::RectIntConverter()
    : ComponentsConverter("RectInt", {{"x", ComponentKind::Int32},
                                      {"y", ComponentKind::Int32},
                                      {"width", ComponentKind::Int32},
                                      {"height", ComponentKind::Int32}}) {}

Engine::Json BoundsConverter::Read(const Engine::Json& json, std::string_view path) const {
    RequireObject(json, "Bounds", path);
    Engine::Json out = Engine::Json::object();
    out["center"] = ReadVector3(Require(json, "center", "Bounds", path), Detail::JoinPath(path, "center"));
    out["size"] = ReadVector3(Require(json, "size", "Bounds", path), Detail::JoinPath(path, "size"));
    return out;
}

Engine::Json BoundsConverter::Write(const Engine::Json& members) const {
    Engine::Json out = Engine::Json::object();
    out["center"] = members.value("center", Engine::Json::object());
    out["size"] = members.value("size", Engine::Json::object());
    return out;
}

Engine::Json BoundsIntConverter::Read(const Engine::Json& json, std::string_view path) const {
    RequireObject(json, "BoundsInt", path);
    Engine::Json out = Engine::Json::object();
    out["position"] =
        vector_.Read(Require(json, "position", "BoundsInt", path), Detail::JoinPath(path, "position"));
    out["size"] = vector_.Read(Require(json, "size", "BoundsInt", path), Detail::JoinPath(path, "size"));
    return out;
}

Engine::Json BoundsIntConverter::Write(const Engine::Json& members) const {
    Engine::Json out = Engine::Json::object();
    out["position"] = vector_.Write(members.value("position", Engine::Json::object()));
    out["size"] = vector_.Write(members.value("size", Engine::Json::object()));
    return out;
}

Engine::Json LayerMaskConverter::Read(const Engine::Json& json, std::string_view path) const {
    Engine::Json out = Engine::Json::object();
    out["value"] = json.is_null() ? 0 : Detail::ToInteger(json, path, "int32", INT32_MIN, INT32_MAX);
    return out;
}

Engine::Json LayerMaskConverter::Write(const Engine::Json& members) const {
    return members.value("value", Engine::Json(0));
}

Engine::Json GradientConverter::Read(const Engine::Json& json, std::string_view path) const {
    RequireObject(json, "Gradient", path);
    Engine::Json out = Engine::Json::object();
    const std::string alphaPath = Detail::JoinPath(path, "alphaKeys");
    const Engine::Json& alphaKeys = Require(json, "alphaKeys", "Gradient", path);
    if (!alphaKeys.is_array())
        Fail("Gradient", alphaPath, "expects an array, found " + Detail::Describe(alphaKeys));
    Engine::Json alphas = Engine::Json::array();
    for (size_t i = 0; i < alphaKeys.size(); ++i) {
        const std::string at = Detail::IndexPath(alphaPath, i);
        RequireObject(alphaKeys[i], "GradientAlphaKey", at);
        Engine::Json key = Engine::Json::object();
        key["alpha"] = Detail::ToFloat(Require(alphaKeys[i], "alpha", "GradientAlphaKey", at), at);
        key["time"] = Detail::ToFloat(Require(alphaKeys[i], "time", "GradientAlphaKey", at), at);
        alphas.push_back(std::move(key));
    }
    const std::string colorPath = Detail::JoinPath(path, "colorKeys");
    const Engine::Json& colorKeys = Require(json, "colorKeys", "Gradient", path);
    if (!colorKeys.is_array())
        Fail("Gradient", colorPath, "expects an array, found " + Detail::Describe(colorKeys));
    Engine::Json colors = Engine::Json::array();
    for (size_t i = 0; i < colorKeys.size(); ++i) {
        const std::string at = Detail::IndexPath(colorPath, i);
        RequireObject(colorKeys[i], "GradientColorKey", at);
        Engine::Json key = Engine::Json::object();
        key["color"] = color_.Read(Require(colorKeys[i], "color", "GradientColorKey", at),
                                   Detail::JoinPath(at, "color"));
        key["time"] = Detail::ToFloat(Require(colorKeys[i], "time", "GradientColorKey", at), at);
        colors.push_back(std::move(key));
    }
    out["alphaKeys"] = std::move(alphas);
    out["colorKeys"] = std::move(colors);
    out["mode"] = 0;  // a new gradient blends
    return out;
}

Engine::Json GradientConverter::Write(const Engine::Json& members) const {
    Engine::Json out = Engine::Json::object();
    Engine::Json alphas = Engine::Json::array();
    for (const Engine::Json& key : members.value("alphaKeys", Engine::Json::array())) {
        Engine::Json item = Engine::Json::object();
        item["alpha"] = key.value("alpha", Engine::Json(1.0));
        item["time"] = key.value("time", Engine::Json(0.0));
        alphas.push_back(std::move(item));
    }
    Engine::Json colors = Engine::Json::array();
    for (const Engine::Json& key : members.value("colorKeys", Engine::Json::array())) {
        Engine::Json item = Engine::Json::object();
        item["color"] = color_.Write(key.value("color", Engine::Json::object()));
        item["time"] = key.value("time", Engine::Json(0.0));
        colors.push_back(std::move(item));
    }
    out["alphaKeys"] = std::move(alphas);
    out["colorKeys"] = std::move(colors);
    return out;
}

std::vector<std::shared_ptr<JsonConverter>> CreateValueConverters() {
    return {std::make_shared<Vector2Converter>(),    std::make_shared<Vector2IntConverter>(),
            std::make_shared<Vector3IntConverter>(), std::make_shared<Vector4Converter>(),
            std::make_shared<ColorConverter>(),      std::make_shared<Color32Converter>(),
            std::make_shared<QuaternionConverter>(), std::make_shared<RectConverter>(),
            std::make_shared<RectIntConverter>(),    std::make_shared<BoundsConverter>(),
            std::make_shared<BoundsIntConverter>(),  std::make_shared<LayerMaskConverter>(),
            std::make_shared<GradientConverter>()};
}

}  // namespace Thornvale::Configs
