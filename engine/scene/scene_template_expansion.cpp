/*
 * Expands template references in place in the JSON, before anything is parsed into objects. One
 * Expander walks a scene or a single tree: an object that names a template is swapped for a merged
 * copy of it, again while the result still names one, and then its children are walked the same
 * way. Each swap takes a fresh placement number, written on the template's components and on the
 * placed root, so that references can later be resolved from the right root. The first failure
 * stops the walk with the problem in the caller's string, and objects expanded before it stay
 * expanded.
 */
#include "engine/scene/scene_template_expansion.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"

namespace Engine {
namespace {

// Placements at depth 0 to 7 succeed and one at depth 8 fails, so a template that includes itself
// ends after eight copies instead of recursing forever.
constexpr int kMaxDepth = 8;

class Expander {
public:
    Expander(const AssetStore& store, std::string& error) : store_(store), error_(error) {}

    // Depth counts the placements above a node, not its level in the tree. If an object places T
    // and T's own root names U, T is placed at depth 0 and U at depth 1, and the children of the
    // result start at 2. Plain nesting without templates leaves the depth unchanged.
    bool ExpandObject(Json& object, int depth) {
        if (!object.is_object()) return true;  // the parser reports the shape
        while (object.contains("template")) {
            if (!Place(object, depth)) return false;
            ++depth;
        }
        // Has to follow the loop, since each placement replaces the object together with its
        // children list.
        return ExpandChildren(object, depth);
    }

private:
    bool ExpandChildren(Json& object, int depth) {
        const auto children = object.find("children");
        if (children == object.end() || !children->is_array()) return true;
        for (Json& child : *children)
            if (!ExpandObject(child, depth)) return false;
        return true;
    }

    // Replaces `object` by its template merged with the object's own members.
    bool Place(Json& object, int depth) {
        const Json& reference = object["template"];
        if (!reference.is_string()) return Fail("\"template\" must name an object template");
        // Copied out because the reference points into the object, which is overwritten at the
        // end.
        const std::string name = reference.get<std::string>();
        if (depth >= kMaxDepth)
            return Fail(fmt::format("template '{}' is nested more than {} deep (does it include itself?)", name,
                                    kMaxDepth));
        const JsonAsset asset = store_.ReadJson(name);
        if (!asset) return Fail(fmt::format("template '{}': {}", name, asset.error));
        if (!asset.document->is_object()) return Fail(fmt::format("template '{}' is not an object", name));

        // The merge works on a copy, so the document handed out by the store keeps its content.
        // The object's own "template" member is not carried over; only one at the template's root
        // can make the caller's loop run again.
        Json merged = *asset.document;
        // The template's references are written from its own root: tag its components with this
        // placement, and the placed root with the same number, so they resolve from there.
        const int placement = nextPlacement_++;
        // Must come before the object's own components are appended: those were written from
        // outside the template and must not get its number.
        MarkComponents(merged, placement);
        // Numbers from earlier rounds come first. If T gets 1 and its root names U, which gets 2,
        // the final root lists [1, 2] and answers to references from both.
        Json roots = object.contains(kRootKey) ? object[kRootKey] : Json::array();
        roots.push_back(placement);
        // These replace the template's value whole. An own "transform" with just a position drops
        // the template's rotation and scale too.
        for (const char* key : {"name", "active", "layer", "tag", "transform"})
            if (const auto own = object.find(key); own != object.end()) merged[key] = *own;
        for (const char* list : {"components", "children"}) {
            const auto own = object.find(list);
            if (own == object.end() || !own->is_array()) continue;
            Json& target = merged[list];
            if (!target.is_array()) target = Json::array();
            for (const Json& entry : *own) target.push_back(entry);
        }
        if (merged.contains(kRootKey))
            for (const Json& id : merged[kRootKey]) roots.push_back(id);
        merged[kRootKey] = std::move(roots);
        object = std::move(merged);
        return true;
    }

    // Every component of the template's tree, the own additions of objects inside it that place
    // further templates included: all of them were written from this template's root.
    static void MarkComponents(Json& node, int placement) {
        if (!node.is_object()) return;
        // A tag already present is kept, as it names the placement the component was written for.
        if (const auto components = node.find("components"); components != node.end() && components->is_array())
            for (Json& component : *components)
                if (component.is_object() && !component.contains(kBaseKey)) component[kBaseKey] = placement;
        if (const auto children = node.find("children"); children != node.end() && children->is_array())
            for (Json& child : *children) MarkComponents(child, placement);
    }

    bool Fail(std::string problem) {
        error_ = std::move(problem);
        return false;
    }

    // One counter serves the whole walk, so no two placements in a scene share a number.
    const AssetStore& store_;
    std::string& error_;
    int nextPlacement_ = 1;
};

}  // namespace

bool ExpandSceneTemplates(Json& scene, const AssetStore& store, std::string& error) {
    if (!scene.is_object()) return true;
    const auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) return true;
    Expander expander(store, error);
    for (Json& object : *objects)
        if (!expander.ExpandObject(object, 0)) return false;
    return true;
}

bool ExpandObjectTemplates(Json& root, const AssetStore& store, std::string& error) {
    Expander expander(store, error);
    return expander.ExpandObject(root, 0);
}

}  // namespace Engine
