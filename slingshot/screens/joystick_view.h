/*
 * Declares a component that shows one pointer's drag as a marker and a stretched span, with the
 * services it listens to and the tweens that hide it. BeginDrag, Drag and Hide share one tracked
 * pointer id and can be called directly as well as from the subscriptions made in Start.
 */
#pragma once
#include <climits>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class ISlingshotInputService;
class ISlingshotLevelAreaParent;
class SlingshotPointerData;
class SlingshotShooter;
class SlingshotStuntman;

// The steering joystick of a flight: where the finger went down, a marker, and a span stretched
// toward the finger's offset; it fades in with the drag and out when it ends.
class JoystickView final : public Engine::Component {
    BOWFOLK_COMPONENT(JoystickView)

public:
    // INT_MIN stands for no pointer, which leaves zero and the other negative ids usable.
    static constexpr int NoPointer = INT_MIN;
    static constexpr float kHideDuration = 0.2f;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests).
    void Use(std::shared_ptr<ISlingshotInputService> input,
             std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter,
             std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> levelParent);
    void Visit(Engine::FieldVisitor& v) override;

    void BeginDrag(const SlingshotPointerData& pointer);
    void Drag(const SlingshotPointerData& pointer);
    void Hide();
    bool IsTracking() const { return activePointerId_ != NoPointer; }
    float Size() const { return size_; }

protected:
    void Start() override;

private:
    bool BothFlying() const;
    void PlaceAt(Engine::RectTransform& rect, Engine::Vector2 screenPoint) const;
    void SetAlpha(float alpha);
    void StopAnimations();

    std::shared_ptr<ISlingshotInputService> InputService_;
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    std::shared_ptr<Thornvale::Core::IProvider<ISlingshotLevelAreaParent>> LevelParentProvider_;

    Engine::Ref<Engine::RectTransform> originMarker_;
    Engine::Ref<Engine::RectTransform> span_;
    std::vector<Engine::Ref<Engine::Image>> images_;
    // Longest pull shown, in the units of the pointer's screen position; a longer offset is cut to
    // this length.
    float size_ = 120.0f;
    // Stretch factor of the span: the cut length times this, divided by the span's height, is its
    // width scale, with 1 as the lower limit.
    float spanCoef_ = 4.0f;

    Engine::Ref<SlingshotStuntman> stuntman_;
    int activePointerId_ = NoPointer;
    // Screen point where the tracked drag began; it has a meaning only while a pointer is tracked.
    Engine::Vector2 startPosition_;
    Engine::Tween scaling_;
    Engine::Tween fade_;
    Engine::ConnectionSet subscriptions_;
};

}  // namespace SlingshotGame
