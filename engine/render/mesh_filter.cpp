/*
 * Hands out a shared mesh until a caller wants to change it, then swaps in a private copy; setting
 * a shared mesh again ends that ownership.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/world.h"
#include "engine/render/render_assets.h"
#include "engine/serialization/field_visitor.h"

namespace Engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownCopy_ = false;
}

Mesh& MeshFilter::mesh() {
    if (!ownCopy_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        if (!mesh_->name().empty()) mesh_->SetName(mesh_->name() + " Instance");
        ownCopy_ = true;
    }
    return *mesh_;
}

void MeshFilter::SetMeshName(std::string name) {
    meshName_ = std::move(name);
    // An empty name leaves the current mesh in place.
    if (meshName_.empty()) return;
    SetSharedMesh(world().GetOrCreateSystem<RenderAssets>().LoadMesh(meshName_));
}

void MeshFilter::Visit(FieldVisitor& v) {
    v.Field("mesh", meshName_);
}

void MeshFilter::Awake() {
    // A mesh set before Awake wins over the name from data.
    if (!mesh_ && !meshName_.empty()) SetMeshName(meshName_);
}

}  // namespace Engine
