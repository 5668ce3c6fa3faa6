#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace Engine {

class FieldVisitor;

// How a surface looks: a shader by name and the named properties the game sets on it
// ("_Color", "_EmissionColor", "_MainTex", floats such as "_Glossiness"). The GL backend reads
// the main colour, the main texture and the emission; shaders named "Unlit/..." , "Sprites/..."
// or "UI/..." ignore the light. Copies are independent (renderer.material() makes one).
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kMainTexture = "_MainTex";
    // Render queues as material data numbers them: opaque geometry, then transparent.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material();
    explicit Material(std::string name, std::string shader = "Standard");

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shaderName() const { return shader_; }
    void SetShaderName(std::string shader) { shader_ = std::move(shader); }
    bool unlit() const;

    // --- the main colour and texture
    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& c) { SetColor(kColor, c); }
    std::string mainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(std::string textureName) { SetTexture(kMainTexture, std::move(textureName)); }

    // --- named properties; reading one that was never set gives the default
    bool HasProperty(std::string_view property) const;
    // Black with zero alpha when unset (white for "_Color").
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& c);
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    // Whole-number properties (a shader's switch or stencil reference); 0 when unset. The GL
    // backend draws without them: they are kept for the game to read back and for data.
    int GetInt(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    // A texture by asset name; empty when unset.
    std::string GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::string textureName);
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    // Queue this material draws in; from its colour's alpha unless set (negative = automatic).
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    bool transparent() const { return renderQueue() >= kTransparentQueue; }

    // Data form: name, shader, color, mainTexture, emission, colors, floats, ints, textures,
    // renderQueue.
    void Visit(FieldVisitor& v);

private:
    std::string name_;
    std::string shader_ = "Standard";
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> textures_;
    int renderQueue_ = -1;
};

}  // namespace Engine
