#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace SlingshotGame {

class SlingshotGameSettings;
class SlingshotShotData;

// The dotted preview of a shot: copies of its one child point placed along the ballistic path,
// shrinking and fading along it. The shooter keeps one for the current aim and one that shows the
// previous shot faintly.
class SlingshotShootTrajectory final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotShootTrajectory)

public:
    void Inject(Engine::Injector& injector) override;
    // Outside a scene's container.
    void Use(std::shared_ptr<const SlingshotGameSettings> settings) { Settings_ = std::move(settings); }

    // Places the points along the shot; an invalid shot hides them.
    void Show(const SlingshotShotData& shot, float alphaMultiplier);
    void Hide();
    void UpdatePointVisual(int index, float alphaMultiplier);

    const std::vector<Engine::Ref<Engine::Transform>>& Points() const { return points_; }
    // Points shown now.
    int VisibleCount() const;

protected:
    void Start() override;

private:
    void CreatePointsFromChildTemplate();
    void AddPoint(Engine::Transform& point);
    const SlingshotGameSettings& SettingsOrDefaults() const;

    std::shared_ptr<const SlingshotGameSettings> Settings_;
    std::vector<Engine::Ref<Engine::Transform>> points_;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> pointRenderers_;
    std::vector<Engine::Color> pointColors_;
    Engine::Vector3 pointTemplateScale_ = Engine::Vector3::one();
    bool pointsCreated_ = false;
};

}  // namespace SlingshotGame
