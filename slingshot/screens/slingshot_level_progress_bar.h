/*
 * Declares a progress bar with two ways of being driven: live updates through UpdateView, and a
 * result animation that takes the bar over. Both share the captured target fields, and
 * resultAnimationPrepared_ decides which of them may draw.
 */
#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class GameObject;
class Slider;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotLevelAreaParent;
class ISlingshotLevelProgressService;
class SlingshotShooter;

// How far along the level the shot came and where the best shot ended: live while flying, and
// filled from 0 by the result animation on the result screens.
class SlingshotLevelProgressBar final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotLevelProgressBar)

public:
    // Shares at or above this count as complete, and the handle of that bar is hidden.
    static constexpr float CompleteProgressThreshold = 0.9999f;

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Refreshes the targets from the services without touching the widgets.
    void CaptureValues();
    // Both values are shares from 0 to 1; the targets stay as they are.
    void ApplyValues(float progress, float bestProgress, bool bestVisible);
    // Call this before CreateProgressTween, which fills up to the target captured here.
    void PrepareResultAnimation();
    Engine::Tween CreateProgressTween(float duration);
    // Does nothing while a result animation is prepared.
    void UpdateView();

    float targetProgress() const { return targetProgress_; }
    float targetBestProgress() const { return targetBestProgress_; }
    bool targetBestVisible() const { return targetBestVisible_; }
    bool resultAnimationPrepared() const { return resultAnimationPrepared_; }

    // Any of these may be null; the missing value then counts as 0.
    struct Services {
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter;
        std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> Areas;
        std::shared_ptr<ISlingshotLevelProgressService> Progress;
    };
    // Test rigs set the services straight.
    void Use(Services services) { s_ = std::move(services); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Services s_;
    Engine::Ref<Engine::Slider> slider_;
    Engine::Ref<Engine::GameObject> sliderHandle_;
    Engine::Ref<Engine::Text> progressText_;
    Engine::Ref<Engine::Slider> bestSlider_;
    Engine::Ref<Engine::GameObject> bestSliderHandle_;
    float targetProgress_ = 0.0f;
    float targetBestProgress_ = 0.0f;
    bool targetBestVisible_ = false;
    // Set by PrepareResultAnimation and cleared when the progress tween completes.
    bool resultAnimationPrepared_ = false;
    Engine::Connection distanceUpdated_;
};

}  // namespace SlingshotGame
