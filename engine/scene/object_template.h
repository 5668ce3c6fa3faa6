#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fwd.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/serialization/json.h"

namespace Engine {

class AssetStore;
class ComponentRegistry;

// The local pose of an object as templates and scenes describe it.
struct TransformPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    void Visit(FieldVisitor& v);
};

// The plain properties of one object in a template or scene document.
struct ObjectHeader {
    std::string name = "GameObject";
    bool active = true;
    int32_t layer = 0;
    std::string tag = "Untagged";
    TransformPose transform;
    void Visit(FieldVisitor& v);
};

// A parsed template or scene: a tree of object descriptions, checked once and built any
// number of times. The format is described in data/README.md.
class ObjectTemplate {
public:
    // A template document is one root object; a scene document is {"objects": [...]}.
    enum class Kind { Template, Scene };

    // Where Build puts the objects.
    struct BuildOptions {
        Transform* parent = nullptr;  // for a template's root
        Scene* scene = nullptr;       // for root objects; the active scene when empty
    };

    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // Checks the document's structure and finds every component type among `types` (the
    // program's registry, ComponentRegistry::Of(world)). On a problem returns null and says why in
    // `error` (without the source; the caller logs it with its tag).
    static std::shared_ptr<const ObjectTemplate> Parse(const ComponentRegistry& types, const Json& document,
                                                       Kind kind, std::string source, std::string& error);
    // The same after the objects that place a template ("template": name) have been replaced by
    // copies of it, read from `placements` (see scene_template_expansion.h).
    static std::shared_ptr<const ObjectTemplate> Parse(const ComponentRegistry& types, const Json& document,
                                                       Kind kind, std::string source,
                                                       const AssetStore& placements, std::string& error);
    // The same over a shared document, which the template keeps instead of copying the
    // components' fields out of it.
    static std::shared_ptr<const ObjectTemplate> Parse(const ComponentRegistry& types,
                                                       std::shared_ptr<const Json> document, Kind kind,
                                                       std::string source, std::string& error);
    static std::shared_ptr<const ObjectTemplate> Parse(const ComponentRegistry& types,
                                                       std::shared_ptr<const Json> document, Kind kind,
                                                       std::string source, const AssetStore& placements,
                                                       std::string& error);
    static std::shared_ptr<const ObjectTemplate> ParseText(const ComponentRegistry& types,
                                                           std::string_view text, Kind kind,
                                                           std::string source, std::string& error);

    const std::string& source() const { return source_; }
    Kind kind() const { return kind_; }
    size_t objectCount() const { return objectCount_; }

    // Builds the objects with Awake and OnEnable held back (release them with
    // World::ReleaseLifecycle once injection is done), fills the components' fields and resolves
    // references by path. Returns the root objects in document order; on a problem (a reference
    // that names nothing) nothing built is left alive, `error` says why and the result is empty.
    std::vector<GameObject*> Build(World& world, const BuildOptions& options, std::string& error) const;

private:
    struct Node;
    struct ComponentData;
    class Resolver;
    ObjectTemplate();
    // `shared` is null when `document` is the caller's: the components then copy their fields.
    static std::shared_ptr<const ObjectTemplate> ParseDocument(const ComponentRegistry& types, const Json& document,
                                                               std::shared_ptr<const Json> shared, Kind kind,
                                                               std::string source, std::string& error);
    // `root` tells a root of the template from a child: a root may still be placed under a parent.
    GameObject* BuildNode(World& world, const Node& node, Transform* parent, Scene* scene,
                          Resolver& resolver, bool root) const;

    std::string source_;
    // The document the components' fields are read from as objects are built, when it is shared.
    std::shared_ptr<const Json> document_;
    Kind kind_ = Kind::Template;
    size_t objectCount_ = 0;
    std::vector<Node> roots_;
};

}  // namespace Engine
