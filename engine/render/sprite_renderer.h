#pragma once
#include <array>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// A picture on a flat rectangle in the object's x-y plane, centred on the object, facing -z:
// drawn unlit with the transparent pass, ordered by sortingOrder, then far to near.
class SpriteRenderer : public Renderer {
    BOWFOLK_COMPONENT(SpriteRenderer)

public:
    // Texture asset name (Textures/<name>.png); empty draws the colour alone.
    const std::string& spriteName() const { return spriteName_; }
    void SetSpriteName(std::string name) { spriteName_ = std::move(name); }
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    // In local units (before the object's scale).
    const Vector2& size() const { return size_; }
    void SetSize(const Vector2& s) { size_ = s; }

    Bounds bounds() const override;
    void CollectDraws(DrawSink& sink) const override;
    void Visit(FieldVisitor& v) override;

private:
    std::array<Vector3, 4> WorldCorners() const;

    std::string spriteName_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace Engine
