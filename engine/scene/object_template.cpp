/*
 * Turns a JSON document into a tree of parsed nodes, then builds that tree into game objects as
 * often as asked. Parsing first writes placed templates into a copy of the document if it has any,
 * then checks the structure and looks up each component type. Building creates the objects
 * depth-first while a Resolver collects the references found in their fields, and assigns them
 * once the whole tree exists. A structural error yields no template, and a reference that can not
 * be assigned destroys the objects just built. Component fields stay as JSON until the build, so a
 * template either shares ownership of its document or holds copies of the fields.
 */
#include "engine/scene/object_template.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <map>
#include <unordered_map>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_template_expansion.h"
#include "engine/serialization/field_visitor.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_text.h"

namespace Engine {

void TransformPose::Visit(FieldVisitor& v) {
    v.Field("position", position);
    v.Field("rotation", rotation);
    v.Field("scale", scale);
}

// The strings are the member names in the JSON. The parser runs this over each object, and
// transform is visited as a nested value.
void ObjectHeader::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("active", active);
    v.Field("layer", layer);
    v.Field("tag", tag);
    v.Field("transform", transform);
}

struct ObjectTemplate::ComponentData {
    // Points into the registry the template was parsed with, which therefore has to outlive the
    // template.
    const ComponentRegistry::Entry* type = nullptr;
    bool enabled = true;
    // In the template's document when it keeps one, else in the component's own copy.
    const Json* fields = nullptr;
    // On the heap, so `fields` stays right when this struct is moved into its node's vector.
    std::shared_ptr<const Json> ownFields;
    std::string context;  // "Templates/Archer.json Archer/Bow Health", for the reader's warnings
    std::string owner;    // "Archer/Bow Health", for reference errors
    std::string base;     // a placed template's root path when its references start there
};

// One object of the parsed tree. Builds only read it, which lets the Resolver keep pointers and
// string views into its strings for the length of a build.
struct ObjectTemplate::Node {
    ObjectHeader header;
    std::string path;  // "Archer/Bow"
    std::vector<ComponentData> components;
    std::vector<Node> children;
};

// Collects the references the components' fields hold and points them at their targets
// once the whole tree exists.
class ObjectTemplate::Resolver final : public ReferenceResolver {
public:
    explicit Resolver(Kind kind) : kind_(kind) {}

    // Has to be called before a component's fields are visited, since Defer stamps these pointers
    // on every reference it records. Both strings must live until Resolve has run.
    void SetOwner(const std::string* owner, const std::string* base) {
        owner_ = owner;
        base_ = base;
    }

    // Only records the reference: its target may be a later sibling that has not been created yet.
    void Defer(std::string path, const ReferenceSlot& slot, std::string field) override {
        pending_.push_back({std::move(path), slot, std::move(field), owner_, base_});
    }

    // Notes an object as it is built, under its node path ("Archer/Bow"), when a path lookup from
    // the roots would reach it: the first root of its name (no parent), else the first child of
    // its name under such an object. References then find their targets without walking the
    // tree; a path the index does not hold is walked as before.
    void Built(const std::string& path, GameObject* parent, GameObject* object) {
        const std::string_view name = object->name();
        // A name that is empty or contains a slash can not be one step of a path, so such an
        // object stays out of the index.
        if (name.empty() || name.find('/') != std::string_view::npos || !path.ends_with(name)) return;
        if (parent) {
            // For "Archer/Bow" and the name "Bow" this is 10 - 3 - 1 = 6, the index of the slash,
            // and the first 6 characters are the parent's path "Archer". When path and name are
            // equally long the subtraction wraps around, but the size test in the next line
            // returns before the index is used.
            const size_t slash = path.size() - name.size() - 1;
            if (path.size() <= name.size() || path[slash] != '/') return;
            const auto it = byPath_.find(std::string_view(path).substr(0, slash));
            // With two roots called "Archer" only the first is indexed. A child of the second
            // finds the first under its parent's path, differs from it and is left out, as a walk
            // from the roots would not reach it either.
            if (it == byPath_.end() || it->second != parent) return;
        }
        // emplace leaves an existing entry alone, so the first of several siblings with one name
        // keeps the path.
        byPath_.emplace(path, object);
    }

    // Stops at the first reference that fails and leaves the earlier ones assigned, so after false
    // the caller has to discard the whole tree.
    bool Resolve(const std::vector<GameObject*>& roots, std::string& error) {
        for (const Pending& p : pending_) {
            // A component that came from a placed template counts its paths from that template's
            // root, the others from the document's own roots.
            GameObject* target = p.base && !p.base->empty() ? FindBelow(roots, *p.base, p.path)
                                                            : Find(roots, p.path);
            if (!target) {
                error = fmt::format("reference '{}' in {}.{} names no object", p.path, *p.owner, p.field);
                return false;
            }
            // The object exists, but the slot did not accept it; the error names the type the slot
            // wants.
            if (!p.slot.Assign(target)) {
                error = fmt::format("reference '{}' in {}.{}: the object has no {}", p.path, *p.owner,
                                    p.field, p.slot.targetType);
                return false;
            }
        }
        return true;
    }

private:
    struct Pending {
        std::string path;
        ReferenceSlot slot;
        std::string field;
        const std::string* owner;
        const std::string* base;
    };

    // An object by its node path, which starts with a root's name.
    static GameObject* FindNode(const std::vector<GameObject*>& roots, std::string_view path) {
        // Without a slash this is npos, and substr(0, npos) is the whole path, so a single name is
        // compared with the roots directly.
        const size_t slash = path.find('/');
        for (GameObject* root : roots) {
            if (root->name() != path.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root;
            // The first root with the name decides: if the rest of the path is not below it, later
            // roots with the same name are not tried.
            Transform* t = root->transform().Find(path.substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }
    // A template-style path below the object at node path `base` ("." is base itself).
    GameObject* FindBelow(const std::vector<GameObject*>& roots, const std::string& base,
                          std::string_view path) {
        const bool self = path == "." || path.empty();
        // Base "Camp/Archer" and path "Bow" give the key "Camp/Archer/Bow"; for "." the key is the
        // base itself.
        key_.assign(base);
        if (!self) key_.append("/").append(path);
        if (const auto it = byPath_.find(std::string_view(key_)); it != byPath_.end()) return it->second;
        // Reached when the index has no such path. The base is then found from the roots and the
        // rest is looked up through its transform.
        GameObject* below = FindNode(roots, base);
        if (!below || self) return below;
        Transform* t = below->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    // Templates: paths below the root ("." is the root itself). Scenes: the first name is a
    // root object of the scene.
    GameObject* Find(const std::vector<GameObject*>& roots, std::string_view path) {
        // A scene may have no objects at all, and the template branch below takes roots.front().
        if (roots.empty()) return nullptr;
        if (kind_ == Kind::Template) {
            if (path == "." || path.empty()) return roots.front();
            // The index holds full node paths, while a template's references leave out the root:
            // "Bow" under the root "Archer" is looked up as "Archer/Bow".
            key_.assign(roots.front()->name()).append("/").append(path);
            if (const auto it = byPath_.find(std::string_view(key_)); it != byPath_.end()) return it->second;
            Transform* t = roots.front()->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        }
        // A scene path already starts with a root's name, so it serves as the key unchanged.
        if (const auto it = byPath_.find(path); it != byPath_.end()) return it->second;
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            Transform* t = root->transform().Find(path.substr(slash + 1));
            return t ? &t->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Decides in Find whether a path starts below the single root or with the name of a root.
    Kind kind_;
    const std::string* owner_ = nullptr;
    const std::string* base_ = nullptr;
    std::vector<Pending> pending_;
    // Built objects by node path; the names are the template's own, which outlives the build.
    std::unordered_map<std::string_view, GameObject*> byPath_;
    std::string key_;  // the path being looked up, kept to reuse its storage
};

namespace {

// Reads one object of the document, its components and children; false with `error` set at
// the first structural problem.
class Parser {
public:
    // `copyFields`: the document is the caller's, so each component copies its fields.
    Parser(const ComponentRegistry& types, const std::string& source, std::string& error, bool copyFields)
        : types_(types), source_(source), error_(error), copyFields_(copyFields) {}

    // Objects below objects a document may nest: far beyond any real hierarchy, and far from the
    // end of the stack for this recursion, the build's and the world's walks over the tree.
    static constexpr int kMaxObjectDepth = 128;

    // Reads one object and recurses into its children, filling `out` in place and adding every
    // object it enters to `count`. The node types are template parameters, so this class need not
    // name ObjectTemplate's nested types.
    template <typename NodeT, typename ComponentT>
    bool ParseNode(const Json& j, const std::string& parentPath, NodeT& out, size_t& count) {
        const std::string where = parentPath.empty() ? "the root" : "a child of '" + parentPath + "'";
        // The root is read at depth 0 and the deepest accepted object at 127, which makes 128
        // levels.
        if (depth_ >= kMaxObjectDepth)
            return Fail(fmt::format("{} nests deeper than {} objects", where, kMaxObjectDepth));
        if (!j.is_object()) return Fail(fmt::format("{} is not an object", where));
        ++count;
        // The name is read ahead of the header because the path, and with it the context for the
        // reader's warnings, is built from it. A name that is missing or not a string leaves the
        // header's default.
        if (const auto it = j.find("name"); it != j.end() && it->is_string())
            out.header.name = it->template get<std::string>();
        out.path = parentPath.empty() ? out.header.name : parentPath + "/" + out.header.name;
        const std::string context = source_ + " " + out.path;
        // The header's fields are read by the visitor, the tree's own members below.
        static constexpr std::string_view kTreeMembers[] = {"components", "children", kRootKey};
        JsonReaderOptions options;
        options.context = context;
        options.callerMembers = kTreeMembers;
        JsonReader reader(j, options);
        out.header.Visit(reader);
        reader.Finish();
        // Placement numbers on an object say that a placed template's root ended up here. They are
        // noted before the components and children are read, because those refer back to them by
        // number.
        if (const auto placed = j.find(kRootKey); placed != j.end() && placed->is_array())
            for (const Json& id : *placed)
                if (id.is_number_integer()) placements_[id.template get<int>()] = out.path;

        if (const auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) return Fail(fmt::format("'{}': \"components\" must be a list", out.path));
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& c = (*it)[i];
                if (!c.is_object())
                    return Fail(fmt::format("'{}': component {} is not an object", out.path, i));
                const auto type = c.find("type");
                if (type == c.end() || !type->is_string())
                    return Fail(fmt::format("'{}': component {} has no type", out.path, i));
                const std::string& typeName = type->template get_ref<const std::string&>();
                ComponentT data;
                // Looking the type up here makes an unknown name fail the parse, before any object
                // is created, and spares the build a lookup.
                data.type = types_.Find(typeName);
                if (!data.type)
                    return Fail(fmt::format("unknown component type '{}' on '{}'", typeName, out.path));
                data.owner = out.path + " " + typeName;
                // If placement 3 was noted at "Camp/Archer", a component with base 3 gets that
                // path, and its reference "Bow" means "Camp/Archer/Bow". For a number not noted so
                // far the base stays empty and paths start at the document's roots.
                if (const auto base = c.find(kBaseKey); base != c.end() && base->is_number_integer())
                    if (const auto at = placements_.find(base->template get<int>()); at != placements_.end())
                        data.base = at->second;
                data.context = source_ + " " + data.owner;
                // A wrong value here only warns, unlike the structural errors around it, and the
                // component keeps the default of true.
                if (const auto enabled = c.find("enabled"); enabled != c.end()) {
                    if (enabled->is_boolean())
                        data.enabled = enabled->template get<bool>();
                    else
                        Log::Warning("[Fields] {}: 'enabled' expects bool; the component stays enabled",
                                     data.context);
                }
                if (const auto fields = c.find("fields"); fields != c.end()) {
                    if (!fields->is_object())
                        return Fail(fmt::format("'{}' {}: \"fields\" must be an object", out.path, typeName));
                    // Without a copy the pointer goes into the document itself, which is valid
                    // because the template then keeps that document in document_.
                    if (copyFields_) data.ownFields = std::make_shared<const Json>(*fields);
                    data.fields = copyFields_ ? data.ownFields.get() : &*fields;
                }
                out.components.push_back(std::move(data));
            }
        }
        if (const auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) return Fail(fmt::format("'{}': \"children\" must be a list", out.path));
            // Sized once before the recursion, so the reference to each child stays valid while
            // its subtree is filled in.
            out.children.resize(it->size());
            ++depth_;
            for (size_t i = 0; i < it->size(); ++i)
                if (!ParseNode<NodeT, ComponentT>((*it)[i], out.path, out.children[i], count)) return false;
            --depth_;
        }
        return true;
    }

    // Returns false so that a check can store its message and leave in one statement.
    bool Fail(std::string problem) {
        error_ = std::move(problem);
        return false;
    }

private:
    const ComponentRegistry& types_;
    const std::string& source_;
    std::string& error_;
    bool copyFields_;
    // Shared by all the objects one Parser reads, so in a scene it carries over from one root to
    // the next.
    std::map<int, std::string> placements_;  // placed templates' roots by placement number
    int depth_ = 0;                          // of the object being read, below its root
};

}  // namespace

// Defined here, where Node and ComponentData are complete types, as roots_ needs them to be when
// it is destroyed.
ObjectTemplate::ObjectTemplate() = default;
ObjectTemplate::~ObjectTemplate() = default;

// The template takes a share of the document, so the components point at their fields in it
// instead of copying them. The document must not change afterwards.
std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const ComponentRegistry& types,
                                                            std::shared_ptr<const Json> shared, Kind kind,
                                                            std::string source, std::string& error) {
    if (!shared) {
        error = "there is no document";
        return nullptr;
    }
    // Refers to the JSON itself, not to the pointer, so it remains valid after `shared` is moved
    // into the call.
    const Json& document = *shared;
    return ParseDocument(types, document, std::move(shared), kind, std::move(source), error);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const ComponentRegistry& types,
                                                            const Json& document, Kind kind,
                                                            std::string source, std::string& error) {
    // The null owner tells ParseDocument that the document belongs to the caller, who may drop it
    // after the parse.
    return ParseDocument(types, document, nullptr, kind, std::move(source), error);
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::ParseDocument(const ComponentRegistry& types,
                                                                    const Json& document,
                                                                    std::shared_ptr<const Json> shared, Kind kind,
                                                                    std::string source, std::string& error) {
    std::shared_ptr<ObjectTemplate> parsed(new ObjectTemplate());
    // Set before the Parser is made, because the Parser keeps a reference to this string.
    parsed->source_ = std::move(source);
    // Has to be worked out before the next line moves `shared` away and leaves it null.
    const bool copyFields = shared == nullptr;
    parsed->document_ = std::move(shared);
    parsed->kind_ = kind;
    Parser parser(types, parsed->source_, error, copyFields);
    if (kind == Kind::Template) {
        // A template document is itself the one root object, while a scene lists its roots under
        // "objects".
        parsed->roots_.resize(1);
        if (!parser.ParseNode<Node, ComponentData>(document, {}, parsed->roots_[0], parsed->objectCount_))
            return nullptr;
    } else {
        if (!document.is_object()) {
            error = "a scene must be an object with \"objects\"";
            return nullptr;
        }
        const auto objects = document.find("objects");
        // A scene without the member is accepted and yields a template with no roots.
        if (objects != document.end()) {
            if (!objects->is_array()) {
                error = "\"objects\" must be a list";
                return nullptr;
            }
            parsed->roots_.resize(objects->size());
            for (size_t i = 0; i < objects->size(); ++i)
                if (!parser.ParseNode<Node, ComponentData>((*objects)[i], {}, parsed->roots_[i],
                                                           parsed->objectCount_))
                    return nullptr;
        }
    }
    // A message left in `error` from before would otherwise look like a failure of this parse.
    error.clear();
    return parsed;
}

namespace {

// Whether any object of the document places a template, so documents without one are not copied.
// A document nested past what Parse accepts places none: Parse refuses it anyway.
bool PlacesTemplates(const Json& node, int depth = 0) {
    if (node.is_object() && depth <= Parser::kMaxObjectDepth) {
        // The mere presence of the member counts, whatever its value; judging it is left to the
        // expansion.
        if (node.contains("template")) return true;
        // Both lists are followed at every level, so the check serves scenes and templates without
        // knowing the kind.
        for (const char* list : {"objects", "children"})
            if (const auto it = node.find(list); it != node.end() && it->is_array())
                for (const Json& child : *it)
                    if (PlacesTemplates(child, depth + 1)) return true;
    }
    return false;
}

// A copy of a document that places templates, with the placed templates written in; null when one
// can not be placed (`error` says why).
std::shared_ptr<const Json> WithTemplatesPlaced(const Json& document, ObjectTemplate::Kind kind,
                                                const AssetStore& placements, std::string& error) {
    // The expansion edits the JSON in place, so it works on a copy and the caller's document stays
    // as it was.
    auto expanded = std::make_shared<Json>(document);
    const bool placed = kind == ObjectTemplate::Kind::Scene ? ExpandSceneTemplates(*expanded, placements, error)
                                                            : ExpandObjectTemplates(*expanded, placements, error);
    return placed ? std::move(expanded) : nullptr;
}

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const ComponentRegistry& types,
                                                            const Json& document, Kind kind,
                                                            std::string source, const AssetStore& placements,
                                                            std::string& error) {
    // A document without placements takes the overload that copies each component's fields. An
    // expanded copy belongs to nobody else, so it goes on as a shared pointer and the template
    // keeps it.
    if (!PlacesTemplates(document)) return Parse(types, document, kind, std::move(source), error);
    std::shared_ptr<const Json> expanded = WithTemplatesPlaced(document, kind, placements, error);
    return expanded ? Parse(types, std::move(expanded), kind, std::move(source), error) : nullptr;
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const ComponentRegistry& types,
                                                            std::shared_ptr<const Json> document, Kind kind,
                                                            std::string source, const AssetStore& placements,
                                                            std::string& error) {
    // A null document skips the expansion and goes on to the overload below, which reports it.
    if (document && PlacesTemplates(*document)) {
        document = WithTemplatesPlaced(*document, kind, placements, error);
        if (!document) return nullptr;
    }
    return Parse(types, std::move(document), kind, std::move(source), error);
}

// Parses the text into a document that the template then owns. No asset store is passed, so placed
// templates are not expanded on this path.
std::shared_ptr<const ObjectTemplate> ObjectTemplate::ParseText(const ComponentRegistry& types,
                                                                std::string_view text, Kind kind,
                                                                std::string source, std::string& error) {
    auto document = std::make_shared<Json>();
    if (!ParseJson(text, *document, error)) {
        // ParseJson has put its reason into `error`, and the prefix is added in front of it.
        error = "malformed JSON: " + error;
        return nullptr;
    }
    return Parse(types, std::shared_ptr<const Json>(std::move(document)), kind, std::move(source), error);
}

// Creates one object with its components, then its subtree. Parents come before children, and
// siblings follow the order of the document.
GameObject* ObjectTemplate::BuildNode(World& world, const Node& node, Transform* parent, Scene* scene,
                                      Resolver& resolver, bool root) const {
    GameObjectOptions options;
    options.parent = parent;
    // The scene is passed only for an object without a parent.
    options.scene = parent ? nullptr : scene;
    options.active = node.header.active;
    // Holds back Awake until the references are assigned, so a component does not start with slots
    // that are still unset.
    options.deferLifecycle = true;
    GameObject* go = world.CreateGameObject(node.header.name, std::move(options));
    go->SetLayer(node.header.layer);
    go->SetTag(node.header.tag);
    Transform& t = go->transform();
    t.SetLocalPosition(node.header.transform.position);
    t.SetLocalRotation(node.header.transform.rotation);
    t.SetLocalScale(node.header.transform.scale);

    for (const ComponentData& data : node.components) {
        Component* component = go->Attach(data.type->create());
        component->SetEnabled(data.enabled);
        // With no fields Visit is skipped, and the component keeps the defaults its constructor
        // gave it.
        if (data.fields && !data.fields->empty()) {
            JsonReaderOptions readerOptions;
            readerOptions.context = data.context;
            readerOptions.references = &resolver;
            JsonReader reader(*data.fields, readerOptions);
            // Must come before Visit, or the references found there would be reported under the
            // previous component and resolved from its base.
            resolver.SetOwner(&data.owner, &data.base);
            component->Visit(reader);
        }
    }
    // Comes before the children, because their entries in the index depend on this one. A root
    // passes null even when it is built under a parent, since node paths start at the template's
    // root.
    resolver.Built(node.path, root ? nullptr : &parent->gameObject(), go);
    for (const Node& child : node.children) BuildNode(world, child, &go->transform(), scene, resolver, false);
    return go;
}

// Leaves the template unchanged and gives each call its own Resolver, so one template can be built
// many times. The lifecycle of the returned objects has not been started here.
std::vector<GameObject*> ObjectTemplate::Build(World& world, const BuildOptions& options,
                                               std::string& error) const {
    Resolver resolver(kind_);
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    // A parent applies to templates; the roots of a scene stay at the top level, and
    // options.parent is ignored for them.
    Transform* parent = kind_ == Kind::Template ? options.parent : nullptr;
    for (const Node& node : roots_) roots.push_back(BuildNode(world, node, parent, options.scene, resolver, true));
    // Runs after every root is built, so an object in the first root can refer to one in the last.
    if (!resolver.Resolve(roots, error)) {
        // Their Awake never ran, so they go without a callback and leave nothing behind.
        for (GameObject* root : roots) world.DestroyImmediate(root);
        return {};
    }
    error.clear();
    return roots;
}

}  // namespace Engine
