#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Transform;
}

namespace SlingshotGame {

class SlingshotLevelMarkersRegistry;

// Marks a level object the off-screen markers point to, with the icon its marker shows. While
// active it is listed by the markers registry among its ancestors.
class SlingshotMarkerTarget final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotMarkerTarget)

public:
    Engine::Vector3 Position() const;
    const std::string& Icon() const { return icon_; }
    bool HideWhenBehind() const { return hideWhenBehind_; }
    bool CountsTowardsLimit() const { return countsTowardsLimit_; }
    void SetIcon(std::string icon) { icon_ = std::move(icon); }
    void SetHideWhenBehind(bool value) { hideWhenBehind_ = value; }
    void SetCountsTowardsLimit(bool value) { countsTowardsLimit_ = value; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RegisterWithRegistry();
    void UnregisterFromRegistry();

    Engine::Ref<Engine::Transform> anchor_;
    std::string icon_;
    bool hideWhenBehind_ = false;
    bool countsTowardsLimit_ = false;
    Engine::Ref<SlingshotLevelMarkersRegistry> registry_;
};

}  // namespace SlingshotGame
