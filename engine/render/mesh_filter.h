#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/scene/component_registry.h"

namespace Engine {

// Holds the mesh its object's MeshRenderer draws. Data names it: a built-in shape ("Cube",
// "Sphere", "Capsule", "Cylinder", "Plane", "Quad") or a data mesh ("Meshes/Tower"); game code
// may set one it built. mesh() gives this filter its own copy to change.
class MeshFilter : public Component {
    BOWFOLK_COMPONENT(MeshFilter)

public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // This filter's own mesh, copied from the shared one on first use (an empty one when none).
    Mesh& mesh();
    // The name data gave; loading happens at Awake.
    const std::string& meshName() const { return meshName_; }
    // Loads a named mesh now (the world's RenderAssets share it).
    void SetMeshName(std::string name);

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::string meshName_;
    bool ownCopy_ = false;
};

}  // namespace Engine
