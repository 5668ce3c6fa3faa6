/*
 * Builds a rope gate as one generated child object, from cube and cylinder meshes and from tubes
 * that follow splines. A rebuild first removes the earlier child, then lays the left side, the
 * right side and the main rope. Each piece goes through one helper for solid shapes or one for
 * tubes, and both helpers set the material by name. The sizes come from the component's own
 * serialized fields; the edit hook holds some of them to least values, while the build takes them
 * as they stand. Positions are local to the generated child, which sits at the component's origin.
 */
#include "slingshot/tools/rope_gate_fake_shot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/path/spline_container.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json.h"
#include "engine/serialization/json_reader.h"

namespace SlingshotGame {

namespace {

using Engine::Vector3;

// Every wrap makes 2.35 turns over 0.26 m of the post, starting at 27 degrees.
constexpr int kWrapPoints = 39;
constexpr float kWrapTurns = 2.35f;
constexpr float kWrapStartAngle = 0.47123894f;
constexpr float kWrapHeight = 0.26f;
// The post is raised by half of this, so its foot stands at 0.18, in the middle of the base, and
// no gap shows between wood and stone.
constexpr float kBaseHeight = 0.36f;

}  // namespace

void SetRendererMaterial(Engine::Renderer& renderer, const std::string& material) {
    if (material.empty()) return;
    // The name goes in through the renderer's own Visit as a one-entry list. Resolving has to come
    // after it, since it works from the names just read.
    const Engine::Json names = {{"materialNames", Engine::Json::array({material})}};
    {
        Engine::JsonReader reader(names);
        renderer.Visit(reader);
    }
    renderer.ResolveMaterialNames();
}

void RopeGateFakeShot::Visit(Engine::FieldVisitor& v) {
    v.Field("woodMaterial", woodMaterial);
    v.Field("ropeMaterial", ropeMaterial);
    v.Field("stoneMaterial", stoneMaterial);
    v.Field("halfWidth", halfWidth);
    v.Field("postHeight", postHeight);
    v.Field("postRadius", postRadius);
    v.Field("ropeAttachHeight", ropeAttachHeight);
    v.Field("ropeSagHeight", ropeSagHeight);
    v.Field("ropeRadius", ropeRadius);
    v.Field("rebuildInEditor", rebuildInEditor);
}

// Holds only these four sizes: a postRadius of -0.1 becomes 0.02, for example. The attach and sag
// heights stay as entered.
void RopeGateFakeShot::OnValuesEdited() {
    postRadius = std::max(postRadius, 0.02f);
    halfWidth = std::max(halfWidth, 0.5f);
    postHeight = std::max(postHeight, 0.5f);
    ropeRadius = std::max(ropeRadius, 0.01f);
}

void RopeGateFakeShot::ClearGenerated() {
    // Every child of that name goes, so a gate duplicated by hand does not survive a rebuild.
    Engine::Transform& own = transform();
    // Walks from the last child down, so that a removal which takes effect at once does not shift
    // the children still to be looked at.
    for (int i = own.childCount() - 1; i >= 0; --i) {
        Engine::GameObject& child = own.GetChild(i)->gameObject();
        if (child.name() == kGeneratedName) DesignerToolMode::Remove(world(), child);
    }
}

void RopeGateFakeShot::Rebuild() {
    ClearGenerated();
    // The child must carry kGeneratedName, because that name is all ClearGenerated goes by on the
    // next rebuild.
    Engine::GameObject* generated = world().CreateGameObject(std::string(kGeneratedName), &transform());
    generated->transform().SetLocalPosition(Vector3::zero());
    BuildSide(*generated, "Left", -halfWidth);
    BuildSide(*generated, "Right", halfWidth);
    Tube(*generated, "Sagging Main Rope", MainRopePoints(), ropeRadius, ropeRadius, 10, 28, ropeMaterial);
}

std::vector<Vector3> RopeGateFakeShot::MainRopePoints() const {
    const float h = ropeAttachHeight;
    // The height 55% of the way down from the attach point to the sag: with the defaults 2.2 +
    // (1.45 - 2.2) * 0.55 = 1.7875, at x = -0.99 and 0.99.
    const float m = h + (ropeSagHeight - h) * 0.55f;
    // The end points lie 0.2 of a post radius inward from the post's axis, at x = -2.168 and 2.168
    // by default, so the rope's ends are hidden inside the wood. The small z offsets keep the rope
    // from lying in one flat plane.
    return {{-halfWidth + 0.2f * postRadius, h, 0.0f},
            {-0.45f * halfWidth, m, 0.02f},
            {0.0f, ropeSagHeight, 0.0f},
            {0.45f * halfWidth, m, -0.02f},
            {halfWidth - 0.2f * postRadius, h, 0.0f}};
}

std::vector<Vector3> RopeGateFakeShot::RopeWrapPoints(float x) const {
    // The side's sign turns the angle round, so the right wrap is the left one mirrored in z.
    const float winding = x < 0.0f ? 1.0f : -1.0f;
    // With the defaults the helix has a radius of about 0.190 and its tube one of about 0.052, so
    // the rope sinks some 0.022 into the post and leaves no gap.
    const float d = postRadius + 0.55f * ropeRadius;
    std::vector<Vector3> points;
    points.reserve(kWrapPoints);
    for (int k = 0; k < kWrapPoints; ++k) {
        // Dividing by one less than the count makes the last point reach f = 1; the default wrap
        // then climbs from 2.07 to 2.33.
        const float f = static_cast<float>(k) / static_cast<float>(kWrapPoints - 1);
        const float a = (f * kWrapTurns * 2.0f * std::numbers::pi_v<float> + kWrapStartAngle) * winding;
        points.push_back({x + d * std::cos(a), ropeAttachHeight - kWrapHeight / 2.0f + kWrapHeight * f, d * std::sin(a)});
    }
    return points;
}

void RopeGateFakeShot::BuildSide(Engine::GameObject& parent, const std::string& name, float x) {
    Shape(parent, name + " Stone Base", "Cube", {x, kBaseHeight / 2.0f, 0.0f}, {0.72f, kBaseHeight, 0.72f},
          stoneMaterial);
    // The unit cylinder is 2 high and 1 across.
    Shape(parent, name + " Wooden Post", "Cylinder", {x, postHeight / 2.0f + kBaseHeight / 2.0f, 0.0f},
          {2.0f * postRadius, postHeight / 2.0f, 2.0f * postRadius}, woodMaterial);
    // The cap is slightly wider than the post and overlaps its top: by default it covers heights
    // 2.69 to 2.87, and the post ends at 2.73.
    const float capRadius = 1.08f * postRadius;
    Shape(parent, name + " Post Top Cap", "Cylinder", {x, postHeight + 0.23f, 0.0f},
          {2.0f * capRadius, 0.18f / 2.0f, 2.0f * capRadius}, woodMaterial);
    Tube(parent, name + " Rope Wrap", RopeWrapPoints(x), 0.95f * ropeRadius, 0.95f * ropeRadius, 10, 32,
         ropeMaterial);
}

Engine::GameObject* RopeGateFakeShot::Shape(Engine::GameObject& parent, const std::string& name,
                                            std::string_view mesh, const Vector3& position, const Vector3& scale,
                                            const std::string& material) {
    Engine::GameObject* shape = world().CreateGameObject(name, &parent.transform());
    shape->transform().SetLocalPosition(position);
    shape->transform().SetLocalScale(scale);
    shape->AddComponent<Engine::MeshFilter>()->SetMeshName(std::string(mesh));
    SetRendererMaterial(*shape->AddComponent<Engine::MeshRenderer>(), material);
    RemoveColliders(*shape);
    return shape;
}

void RopeGateFakeShot::RemoveColliders(Engine::GameObject& shape) {
    // A mock-up is for looking at: nothing of it may stop a flight or a camera ray.
    for (Engine::Collider* collider : shape.GetComponents<Engine::Collider>()) {
        if (DesignerToolMode::IsPlaying())
            world().Destroy(collider);
        else
            world().DestroyImmediate(collider);
    }
}

// The knots and all the fields must be set before the closing Rebuild, which makes the mesh from
// them. The fields are found by name, so a field renamed in BranchSplineMesh has to be renamed
// here too.
void RopeGateFakeShot::Tube(Engine::GameObject& parent, const std::string& name, const std::vector<Vector3>& points,
                            float startRadius, float endRadius, int sides, int segments, const std::string& material) {
    Engine::GameObject* tube = world().CreateGameObject(name, &parent.transform());
    auto* container = tube->AddComponent<Engine::SplineContainer>();
    tube->AddComponent<Engine::MeshFilter>();
    SetRendererMaterial(*tube->AddComponent<Engine::MeshRenderer>(), material);
    auto* mesh = tube->AddComponent<BranchSplineMesh>();
    Engine::Spline spline;
    spline.Knots = points;
    container->SetSplines({spline});
    SetPrivateField(mesh, "splineContainer", container);
    SetPrivateField(mesh, "startRadius", startRadius);
    SetPrivateField(mesh, "endRadius", endRadius);
    SetPrivateField(mesh, "sides", sides);
    SetPrivateField(mesh, "lengthSegments", segments);
    SetPrivateField(mesh, "facetedSides", false);
    SetPrivateField(mesh, "capStart", true);
    SetPrivateField(mesh, "capEnd", true);
    SetPrivateField(mesh, "autoRebuildInEditor", true);
    mesh->Rebuild();
}

}  // namespace SlingshotGame
