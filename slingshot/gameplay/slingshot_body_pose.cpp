/*
 * Records the visible part of an object hierarchy as a list of nodes and writes such a list back
 * onto a matching hierarchy. Capture marks the transforms to keep in a set, stores the root, then
 * walks the tree so that parents come before children. TryApply finds targets through Resolve,
 * which reads the index paths made by GetPath, and works in two passes: check every node, then
 * write. Both sides depend on sibling order, so reordering children makes saved paths point
 * elsewhere.
 */
#include "slingshot/gameplay/slingshot_body_pose.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "slingshot/gameplay/slingshot_body_codec.h"

namespace SlingshotGame {

namespace {

// Below this squared length a saved rotation says nothing about a direction.
constexpr double kMinRotationLengthSquared = 0.0001;

std::vector<float> Floats(const Engine::Vector3& v) {
    return {v.x, v.y, v.z};
}
std::vector<float> Floats(const Engine::Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// Active itself and every object above it up to (not including) the root.
bool ActiveBelow(const Engine::Transform& node, const Engine::Transform& root) {
    // Stops short of the root, so the root's own active flag has no say in what is captured.
    for (const Engine::Transform* t = &node; t && t != &root; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// The object and its ancestors below the root.
void AddWithAncestors(const Engine::Transform& node, const Engine::Transform& root,
                      std::unordered_set<const Engine::Transform*>& set) {
    for (const Engine::Transform* t = &node; t && t != &root; t = t->parent()) set.insert(t);
}

// One path piece: ASCII digits only, within the int range.
std::optional<int> ParseIndex(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    int value = 0;
    for (char c : piece) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, so value cannot overflow. With a maximum of 2147483647, the
        // value 214748364 may still take the digit 7, as (max - 7) / 10 is 214748364; for 8 the
        // bound is 214748363 and the piece is refused.
        if (value > (std::numeric_limits<int>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Unit length, worked out in double so that large finite values neither overflow nor vanish.
Engine::Quaternion Normalized(const std::vector<float>& r) {
    // A component of 1e30 squares to 1e60, beyond a float but well within a double.
    const double x = r[0], y = r[1], z = r[2], w = r[3];
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < std::numeric_limits<float>::denorm_min()) return Engine::Quaternion::identity();
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
            static_cast<float>(w / length)};
}

double LengthSquared(const std::vector<float>& r) {
    double sum = 0.0;
    for (float v : r) sum += static_cast<double>(v) * static_cast<double>(v);
    return sum;
}

void EmitInHierarchyOrder(const Engine::Transform& node, const Engine::Transform& root,
                          const std::unordered_set<const Engine::Transform*>& set,
                          SlingshotAttemptBodyData& data) {
    // The root is skipped because Capture has already stored it with values relative to the level.
    // Nodes outside the set are not stored, but the walk still visits their children.
    if (&node != &root && set.count(&node)) {
        data.Nodes.push_back({SlingshotBodyPose::GetPath(node, root), node.gameObject().name(),
                              Floats(node.localPosition()), Floats(node.localRotation()),
                              Floats(node.localScale())});
    }
    for (const Engine::Transform* child : node.children()) EmitInHierarchyOrder(*child, root, set, data);
}

}  // namespace

bool SlingshotBodyPose::Valid(const std::vector<float>& values, size_t count) {
    return SlingshotBodyCodec::Valid(values, count);
}

std::string SlingshotBodyPose::GetPath(const Engine::Transform& node, const Engine::Transform& root) {
    std::vector<int> indices;
    // Indices are gathered from the node upwards and then written in reverse: the third child of
    // the root's first child gives "0/2".
    for (const Engine::Transform* t = &node; t && t != &root; t = t->parent())
        indices.push_back(t->GetSiblingIndex());
    std::string path;
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += std::to_string(*it);
    }
    return path;
}

Engine::Transform* SlingshotBodyPose::Resolve(Engine::Transform& root, std::string_view path) {
    Engine::Transform* at = &root;
    if (path.empty()) return at;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string_view piece =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const std::optional<int> index = ParseIndex(piece);
        // A trailing or doubled slash leaves an empty piece, which ParseIndex refuses, so "0/"
        // resolves to nothing and not to child 0.
        if (!index || *index >= at->childCount()) return nullptr;
        at = at->GetChild(*index);
        if (slash == std::string_view::npos) return at;
        start = slash + 1;
    }
}

SlingshotAttemptBodyData SlingshotBodyPose::Capture(const Engine::Transform& root,
                                                    const Engine::Transform& level, int levelNumber,
                                                    int aerodynamicsLevel, int clothIndex) {
    SlingshotAttemptBodyData data;
    data.Version = 1;
    data.LevelNumber = levelNumber;
    data.AerodynamicsLevel = aerodynamicsLevel;
    data.ClothIndex = clothIndex;

    // What is seen: enabled mesh renderers in active branches, and the objects leading to them.
    std::unordered_set<const Engine::Transform*> set;
    for (Engine::MeshRenderer* renderer :
         root.gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        const Engine::Transform& node = renderer->transform();
        if (!renderer->enabled() || !ActiveBelow(node, root)) continue;
        // Renderers often share ancestors; the set keeps each one once, so no path is stored
        // twice.
        AddWithAncestors(node, root, set);
    }

    // The root's scale is stored as a ratio to the level's: a root at 2 under a level at 4 gives
    // 0.5 on that axis.
    const Engine::Vector3 levelScale = level.lossyScale();
    const Engine::Vector3 rootScale = root.lossyScale();
    data.Nodes.push_back(
        {"",
         "",
         Floats(level.InverseTransformPoint(root.position())),
         Floats(Engine::Quaternion::Inverse(level.rotation()) * root.rotation()),
         {rootScale.x / levelScale.x, rootScale.y / levelScale.y, rootScale.z / levelScale.z}});
    EmitInHierarchyOrder(root, root, set, data);
    return data;
}

bool SlingshotBodyPose::TryApply(Engine::Transform& root, const SlingshotAttemptBodyData* data) {
    if (!data || data->Version != 1 || data->Nodes.empty()) return false;
    // Holds one target per node in the same order, which lets the second pass pair them by index.
    std::vector<Engine::Transform*> resolved;
    resolved.reserve(data->Nodes.size());
    std::unordered_set<std::string_view> paths;
    bool hasRoot = false;
    for (const SlingshotBodyNodeData& node : data->Nodes) {
        // A repeated path would let a later node overwrite an earlier one, so it fails the whole
        // pose. The views point into data's own strings, which outlive the set.
        if (!paths.insert(node.Path).second) return false;
        if (!Valid(node.Position, 3) || !Valid(node.Rotation, 4) || !Valid(node.Scale, 3)) return false;
        Engine::Transform* target = Resolve(root, node.Path);
        if (!target) return false;
        // The root is exempt from the name check: Capture stores it with an empty name, and a
        // statue's root may be called something else.
        if (target != &root && target->gameObject().name() != node.Name) return false;
        // A rotation of (0, 0, 0, 0.005) has squared length 0.000025 and is refused; (0, 0, 0,
        // 0.02) has 0.0004 and is later scaled up to unit length.
        if (LengthSquared(node.Rotation) < kMinRotationLengthSquared) return false;
        hasRoot = hasRoot || node.Path.empty();
        resolved.push_back(target);
    }
    if (!hasRoot) return false;
    // Writing starts only once every node has passed, which is what leaves the body untouched on
    // failure. Keep new checks in the loop above.
    for (size_t i = 0; i < resolved.size(); ++i) {
        const SlingshotBodyNodeData& node = data->Nodes[i];
        // The root's values are set as local ones too, so they match the captured place only when
        // its parent is the level object.
        resolved[i]->SetLocalPosition({node.Position[0], node.Position[1], node.Position[2]});
        resolved[i]->SetLocalRotation(Normalized(node.Rotation));
        resolved[i]->SetLocalScale({node.Scale[0], node.Scale[1], node.Scale[2]});
    }
    return true;
}

}  // namespace SlingshotGame
