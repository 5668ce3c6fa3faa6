/*
 * Reports the object's world bounds and emits one draw per non-empty submesh, pairing it with its
 * material. The mesh comes from the MeshFilter on the same object, looked up on each call, so a
 * replaced mesh is picked up next time.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_math.h"

namespace Engine {

Bounds MeshRenderer::bounds() const {
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    // Without a mesh the box has no size but still sits at the object's position.
    if (!filter || !filter->sharedMesh()) return Bounds(transform().position(), Vector3::zero());
    return RenderMath::TransformBounds(RenderMath::LocalToWorld(transform()), filter->sharedMesh()->bounds());
}

void MeshRenderer::CollectDraws(DrawSink& sink) const {
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    const std::shared_ptr<const Mesh> mesh = filter->sharedMesh();
    if (mesh->indices().empty()) return;
    const Matrix4x4 model = RenderMath::LocalToWorld(transform());
    const int subMeshes = mesh->subMeshCount();
    for (int s = 0; s < subMeshes; ++s) {
        // Skipping does not renumber: submesh 2 still gets material 2 when submesh 1 is empty.
        if (mesh->GetSubMesh(s).indexCount == 0) continue;
        MeshDraw draw;
        draw.mesh = mesh;
        draw.subMesh = s;
        draw.material = MaterialFor(s);
        draw.model = model;
        draw.sortingOrder = sortingOrder();
        sink.AddMesh(std::move(draw));
    }
}

}  // namespace Engine
