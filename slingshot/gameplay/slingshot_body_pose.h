#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slingshot/contracts/slingshot_attempt_body_data.h"

namespace Engine {
class Transform;
}

namespace SlingshotGame {

// Snapshots the stuntman's visible body into a pose and lays a saved pose onto a body of the same
// hierarchy (the statue). A node is addressed by its sibling indices below the body root; the
// root's own values are relative to the level object, so a statue placed straight under the level
// lies where the attempt came to rest.
class SlingshotBodyPose {
public:
    // The root, then every object that holds or leads to an enabled mesh renderer in an active
    // branch, in hierarchy order; the root's values relative to `level`, the others' local.
    static SlingshotAttemptBodyData Capture(const Engine::Transform& root, const Engine::Transform& level,
                                            int levelNumber, int aerodynamicsLevel, int clothIndex);
    // All or nothing: true once every node is applied; false, with nothing changed, when the data
    // is absent or of another version, has no nodes or no root node, or any node fails its checks
    // (path, values, a name that differs, a rotation of nearly zero length).
    static bool TryApply(Engine::Transform& root, const SlingshotAttemptBodyData* data);
    // Sibling indices from the root down to `node`, joined by "/"; empty for the root itself.
    static std::string GetPath(const Engine::Transform& node, const Engine::Transform& root);
    // The object at the path below the root, or none: each piece is ASCII digits only (no sign, no
    // blanks, no empty piece) within the int range and below that object's child count.
    static Engine::Transform* Resolve(Engine::Transform& root, std::string_view path);
    // Exactly `count` values, all finite.
    static bool Valid(const std::vector<float>& values, size_t count);
};

}  // namespace SlingshotGame
