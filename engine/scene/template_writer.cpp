/*
 * Serialises live objects by running a JsonWriter over them as a field visitor. WriteNode writes
 * one object's header, components and children into whichever JSON object is currently open, and
 * recurses for the children. The two public functions differ in their starting point and in how
 * they turn a reference into a path: below the given root for a template, the full path for a
 * scene. Objects and components already waiting for destruction are left out.
 */
#include "engine/scene/template_writer.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/log/log.h"
#include "engine/scene/object_template.h"
#include "engine/serialization/json_writer.h"

namespace Engine {

namespace {

// The path of an object below `root`, without the root's own name; nullopt outside it.
std::optional<std::string> PathBelow(const GameObject& root, const GameObject& target) {
    // The root would otherwise give an empty path. For root R with child A and grandchild B, B
    // gives "A/B": the climb starts at the target and puts each parent's name in front until it
    // meets the root.
    if (&target == &root) return std::string(".");
    std::string path;
    for (const GameObject* go = &target; go; go = go->Parent()) {
        if (go == &root) return path;
        path = path.empty() ? go->name() : go->name() + "/" + path;
    }
    return std::nullopt;
}

// A reference to a component is written as the path of the object that carries it; anything that
// is neither object nor component has no owner, and so no path.
const GameObject* OwnerOf(const Object& target) {
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) return go;
    if (const auto* c = dynamic_cast<const Component*>(&target)) return &c->gameObject();
    return nullptr;
}

// The caller opens and closes the surrounding JSON object. For a template's root that is the
// document itself, which is why WriteTemplate opens none.
void WriteNode(FieldVisitor& w, GameObject& go) {
    ObjectHeader header;
    header.name = go.name();
    header.active = go.activeSelf();
    header.layer = go.layer();
    header.tag = go.tag();
    header.transform.position = go.transform().localPosition();
    header.transform.rotation = go.transform().localRotation();
    header.transform.scale = go.transform().localScale();
    header.Visit(w);

    // Not the real length: entries may be skipped below, so none is worked out beforehand.
    size_t count = 0;
    w.BeginList("components", count);
    // The exact type is compared, so a class derived from Transform still passes and is written
    // with its fields.
    for (const auto& component : go.components()) {
        // The plain transform is the "transform" member; a replacement (a RectTransform) is a component.
        if (typeid(*component) == typeid(Transform) || component->IsDestroyPending()) continue;
        std::string type = component->TypeName();
        if (type.empty()) {
            Log::Warning("[Templates] '{}': a component of an unregistered type is not written",
                         go.transform().GetPath());
            continue;
        }
        // Visitor calls take references to variables, so the getter's result needs a local.
        bool enabled = component->enabled();
        w.BeginObject({}, {});
        w.Field("type", type);
        w.Field("enabled", enabled);
        w.BeginObject("fields", {});
        component->Visit(w);
        w.EndObject();
        w.EndObject();
    }
    w.EndList();

    w.BeginList("children", count);
    for (Transform* child : go.transform().children()) {
        if (child->gameObject().IsDestroyPending()) continue;
        w.BeginObject({}, {});
        WriteNode(w, child->gameObject());
        w.EndObject();
    }
    w.EndList();
}

}  // namespace

std::string WriteTemplate(GameObject& root, int indent) {
    JsonWriterOptions options;
    // The captured root outlives the writer, which is gone when this function returns.
    options.referencePath = [&root](const Object& target) -> std::optional<std::string> {
        const GameObject* owner = OwnerOf(target);
        return owner ? PathBelow(root, *owner) : std::nullopt;
    };
    JsonWriter writer(std::move(options));
    WriteNode(writer, root);
    return writer.Dump(indent);
}

std::string WriteScene(const Scene& scene, int indent) {
    JsonWriterOptions options;
    options.referencePath = [&scene](const Object& target) -> std::optional<std::string> {
        const GameObject* owner = OwnerOf(target);
        // A target in another scene gets no path, even if an object of the same path exists here.
        if (!owner || owner->scene() != &scene) return std::nullopt;
        return owner->transform().GetPath();
    };
    JsonWriter writer(std::move(options));
    size_t count = 0;
    writer.BeginList("objects", count);
    // Roots are filtered here, as WriteNode checks only the components and children of the object
    // it is given.
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->IsDestroyPending()) continue;
        writer.BeginObject({}, {});
        WriteNode(writer, *root);
        writer.EndObject();
    }
    writer.EndList();
    return writer.Dump(indent);
}

}  // namespace Engine
