#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Engine {
class GameObject;
}

namespace Bowfolk {

// Which cloud group a call means.
enum class CloudsType : int32_t { Open = 0, Closed = 1 };

// The map's cloud cover: two groups of clouds over the next land that close in when the player
// scrolls back and open up when the way to the next land clears. Cloud i of either group rests at
// the i-th recorded position of the open clouds.
class IslandsClouds final : public Engine::Component {
    BOWFOLK_COMPONENT(IslandsClouds)

public:
    // The scale a cloud closes in to.
    static constexpr float kClosedScale = 19.0f;

    void Visit(Engine::FieldVisitor& v) override;

    // Records where the open clouds rest.
    void Initialize();
    // Every cloud of the group back to its resting place at `scale`.
    void ResetClouds(CloudsType type, float scale);
    // The group grows in over its resting places; the callback runs as that starts.
    void CloseClouds(CloudsType type, std::function<void()> callback);
    // After `delay` seconds the group shrinks away sideways (every duration doubled when delayed);
    // the callback runs as that starts.
    void OpenClouds(CloudsType type, float delay, std::function<void()> callback);

    const std::vector<Engine::Vector3>& cloudsPositions() const { return cloudsPositions_; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Group(CloudsType type) const {
        return type == CloudsType::Open ? openClouds_ : closeClouds_;
    }

private:
    Engine::Ref<Engine::GameObject> cloudsTransform_;
    std::vector<Engine::Ref<Engine::GameObject>> openClouds_;
    std::vector<Engine::Ref<Engine::GameObject>> closeClouds_;
    std::vector<Engine::Vector3> cloudsPositions_;
    Engine::Sequence closeCloudsSequence_;
    Engine::Sequence openCloudsSequence_;
};

}  // namespace Bowfolk
