#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

// The battle scene's shared lighting look: every frame it hands its shadow, rim and fog values to
// all materials at once through the world's shader globals.
class SceneLighting final : public Engine::Component {
    BOWFOLK_COMPONENT(SceneLighting)

public:
    static constexpr const char* kShadowColor = "_ShadowColor";
    static constexpr const char* kRimColor = "_RimColor";
    static constexpr const char* kFogColor = "_FogColor";
    static constexpr const char* kFogHeight = "_FogHeight";
    static constexpr const char* kFogGradation = "_FogGradation";
    static constexpr const char* kFogDepth = "_FogDepth";

    // Writes the values into the shader globals (Update does it every frame).
    void Apply();

    const Engine::Color& shadowColor() const { return shadowColor_; }
    const Engine::Color& environmentColor() const { return environmentColor_; }
    const Engine::Color& fogColor() const { return fogColor_; }
    float fogHeight() const { return fogHeight_; }
    float fogGradation() const { return fogGradation_; }
    float fogDepth() const { return fogDepth_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Update() override { Apply(); }

private:
    Engine::Color shadowColor_{0.2f, 0.22f, 0.3f, 1.0f};
    Engine::Color environmentColor_{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color fogColor_{0.75f, 0.85f, 0.95f, 1.0f};
    float fogHeight_ = 0.0f;
    float fogGradation_ = 1.0f;
    float fogDepth_ = 100.0f;
};

}  // namespace Bowfolk
