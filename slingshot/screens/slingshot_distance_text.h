#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelProgressService;
class SlingshotShooter;

// The attempt's distance and the level's best distance, with the new-best badge; the result
// animation counts the distance up from 0.
class SlingshotDistanceText final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotDistanceText)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Reads the shot's distance in whole metres, the best distance and the new-best flag.
    void CaptureValues();
    void SetDistance(int distance);
    void PrepareAnimation();
    // Counts from 0 to the captured distance, out-cubic, on whatever clock its sequence runs.
    Engine::Tween CreateDistanceTween(float duration);
    Engine::Transform* DistanceTarget() { return &transform(); }
    // The holder of the best distance (the best label's parent), or null.
    Engine::Transform* BestScoreTarget() const;

    int targetDistance() const { return targetDistance_; }
    bool animationPrepared() const { return animationPrepared_; }
    // Test rigs set the services straight.
    void Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter,
             std::shared_ptr<ISlingshotLevelProgressService> progress) {
        Shooter_ = std::move(shooter);
        Progress_ = std::move(progress);
    }

protected:
    void Start() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    std::shared_ptr<ISlingshotLevelProgressService> Progress_;
    std::string prefix_;
    Engine::Ref<Engine::Text> text_;
    Engine::Ref<Engine::Text> bestText_;
    Engine::Ref<Engine::GameObject> newBestBadge_;
    int targetDistance_ = 0;
    bool animationPrepared_ = false;
    bool warnedNonFinite_ = false;
};

}  // namespace SlingshotGame
