#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "slingshot/tools/branch_spline_mesh.h"
#include "slingshot/tools/field_setter.h"

namespace Engine {
class GameObject;
class Renderer;
}

namespace SlingshotGame {

// A designer's mock-up of the slingshot's rope gate: stone bases, wooden posts with caps, rope
// wraps wound round the posts and a sagging main rope, built from plain shapes and rope tubes as
// one generated child. Only the command builds; editing and enabling build nothing.
class RopeGateFakeShot final : public Engine::Component {
    BOWFOLK_COMPONENT(RopeGateFakeShot)

public:
    static constexpr std::string_view kGeneratedName = "__Generated_RopeGate";

    // Data materials by asset name; empty keeps a shape's renderer without one.
    std::string woodMaterial;
    std::string ropeMaterial;
    std::string stoneMaterial;
    float halfWidth = 2.2f;
    float postHeight = 2.55f;
    float postRadius = 0.16f;
    float ropeAttachHeight = 2.2f;
    float ropeSagHeight = 1.45f;
    float ropeRadius = 0.055f;
    bool rebuildInEditor = true;

    // Removes the previous generated gate and builds a new one.
    void Rebuild();
    void ClearGenerated();
    // A designer changed a value: holds the sizes to their least values.
    void OnValuesEdited();

    // The main rope's five points, left post to right post.
    std::vector<Engine::Vector3> MainRopePoints() const;
    // The rope wrap's 39 helix points round the post at `x`.
    std::vector<Engine::Vector3> RopeWrapPoints(float x) const;

    // Sets the tube's own field by name; a name that matches no field of the value's kind does nothing.
    template <typename T>
    static void SetPrivateField(BranchSplineMesh* target, std::string_view name, T value);

    void Visit(Engine::FieldVisitor& v) override;

private:
    void BuildSide(Engine::GameObject& parent, const std::string& name, float x);
    Engine::GameObject* Shape(Engine::GameObject& parent, const std::string& name, std::string_view mesh,
                              const Engine::Vector3& position, const Engine::Vector3& scale,
                              const std::string& material);
    void Tube(Engine::GameObject& parent, const std::string& name, const std::vector<Engine::Vector3>& points,
              float startRadius, float endRadius, int sides, int segments, const std::string& material);
    void RemoveColliders(Engine::GameObject& shape);
};

// Gives a renderer a data material by asset name, as data would (the name is what a written template keeps).
void SetRendererMaterial(Engine::Renderer& renderer, const std::string& material);

template <typename T>
void RopeGateFakeShot::SetPrivateField(BranchSplineMesh* target, std::string_view name, T value) {
    if (!target) return;
    if constexpr (std::is_pointer_v<T>)
        SetFieldByName(*target, name, FieldValue(static_cast<Engine::Object*>(value)));
    else
        SetFieldByName(*target, name, FieldValue(value));
}

}  // namespace SlingshotGame
