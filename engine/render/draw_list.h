#pragma once
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/render/flat_geometry.h"

namespace Engine {

class Camera;
class Material;
class Mesh;

// One submesh to draw with a material at a pose.
struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    int subMesh = 0;
    const Material* material = nullptr;  // lives at least until the frame is drawn
    Matrix4x4 model;
    int sortingOrder = 0;
    // Distance in front of the camera along its view (sorting).
    float depth = 0.0f;
};

// The light the world is shaded with: one directional light and the ambient colour.
struct LightSetup {
    // Where the light travels (the light object's forward).
    Vector3 direction{0.0f, -1.0f, 0.0f};
    Color color = Color::white();
    float intensity = 1.0f;
    Color ambient{0.4f, 0.4f, 0.4f, 1.0f};
};

// What one camera draws this frame, in drawing order: opaque meshes near to far, then the
// transparent meshes and the flat geometry together by sorting order, then far to near.
struct CameraDrawList {
    const Camera* camera = nullptr;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 eye;
    LightSetup light;

    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparentMeshes;
    std::vector<FlatBatch> flats;
    // An entry of the transparent pass: a transparent mesh or a flat batch.
    struct TransparentItem {
        bool flat = false;
        size_t index = 0;
    };
    std::vector<TransparentItem> transparentOrder;
    // Renderers left out because they were outside the view.
    int culled = 0;
};

// What renderers hand the draw list (they cannot draw themselves: the backend does that).
class DrawSink {
public:
    explicit DrawSink(CameraDrawList& list) : list_(list) {}
    const Camera& camera() const { return *list_.camera; }
    const Vector3& eye() const { return list_.eye; }
    // Sorted into the opaque or the transparent pass by the material's queue.
    void AddMesh(MeshDraw draw);
    void AddFlat(FlatBatch batch);

private:
    CameraDrawList& list_;
};

}  // namespace Engine
