#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

// The kinds of light; the GL backend shades with the first enabled directional light.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };
inline constexpr EnumEntry kLightTypeNames[] = {{"Spot", 0}, {"Directional", 1}, {"Point", 2}};
constexpr EnumNames FieldEnumNames(LightType) {
    return {"LightType", kLightTypeNames};
}

// A light in the world, shining along its object's forward (directional and spot lights).
class Light : public Component {
    BOWFOLK_COMPONENT(Light)

public:
    LightType type() const { return type_; }
    void SetType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = v < 0.0f ? 0.0f : v; }
    float range() const { return range_; }
    void SetRange(float v) { range_ = v; }
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float v) { spotAngle_ = v; }

    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
};

}  // namespace Engine
