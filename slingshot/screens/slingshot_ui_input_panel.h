#pragma once
#include <climits>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/event_interfaces.h"

namespace Engine {
class Graphic;
}

namespace SlingshotGame {

class ISlingshotInputReceiver;
class ISlingshotInputService;
class ISlingshotAttemptStarter;

// The mode's screen-wide touch area: one gesture of the primary pointer at a time becomes the
// shooter's drag, begun where the finger went down; a tap starts an attempt from the menu. It
// catches touches only while the attempt starter lets input through, and cancels its gesture
// within the frame the gate closes, on focus loss, pause and disable. Needs a raycast-catching
// graphic on its object.
class SlingshotUIInputPanel final : public Engine::Component,
                                    public Engine::IPointerDownHandler,
                                    public Engine::IPointerUpHandler,
                                    public Engine::IPointerClickHandler,
                                    public Engine::IBeginDragHandler,
                                    public Engine::IDragHandler,
                                    public Engine::IEndDragHandler {
    BOWFOLK_COMPONENT(SlingshotUIInputPanel)

public:
    static constexpr int NoPointer = INT_MIN;

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests).
    void Use(std::shared_ptr<ISlingshotInputReceiver> receiver, std::shared_ptr<ISlingshotInputService> service,
             std::shared_ptr<ISlingshotAttemptStarter> starter);

    // The hit filter: touches reach the panel only while input may reach the game.
    bool AcceptsHits() const;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    int ActivePointer() const { return activePointer_; }
    bool IsDragging() const { return dragging_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    void CancelGesture();
    void ClearGesture();
    void ApplyHitFilter();

    std::shared_ptr<ISlingshotInputReceiver> InputReceiver_;
    std::shared_ptr<ISlingshotInputService> InputService_;
    std::shared_ptr<ISlingshotAttemptStarter> AttemptStart_;
    int activePointer_ = NoPointer;
    int clickPointer_ = NoPointer;
    Engine::Vector2 pressPosition_;
    bool dragging_ = false;
    Engine::Ref<Engine::Graphic> hitArea_;
    Engine::Connection cancelled_;
};

}  // namespace SlingshotGame
