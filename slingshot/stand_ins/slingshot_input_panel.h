#pragma once
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/event_interfaces.h"

namespace SlingshotGame {

class ISlingshotInputReceiver;
class ISlingshotInputService;
class ISlingshotAttemptStarter;

// The game screen's screen-wide touch area: one drag of the primary pointer at a time goes to the
// input service, begun where the finger went down; losing focus or the screen cancels it.
// Replaced by the input panel of issue "The slingshot menu: upgrade buttons, jetpack access, the
// ad schedule, the input panel and the in-flight controls".
class SlingshotInputPanel final : public Engine::Component,
                                  public Engine::IPointerDownHandler,
                                  public Engine::IBeginDragHandler,
                                  public Engine::IDragHandler,
                                  public Engine::IEndDragHandler {
    BOWFOLK_COMPONENT(SlingshotInputPanel)

public:
    void Inject(Engine::Injector& injector) override;
    void Use(std::shared_ptr<ISlingshotInputReceiver> receiver,
             std::shared_ptr<ISlingshotInputService> service,
             std::shared_ptr<ISlingshotAttemptStarter> starter);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    bool HasGesture() const { return gesturePointer_.has_value(); }

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    static bool IsPrimary(int pointerId) { return pointerId <= 0; }
    void Cancel();

    std::shared_ptr<ISlingshotInputReceiver> Receiver_;
    std::shared_ptr<ISlingshotInputService> Service_;
    std::shared_ptr<ISlingshotAttemptStarter> Starter_;
    std::optional<int> gesturePointer_;
    std::optional<Engine::Vector2> pressPosition_;
    Engine::Connection cancelled_;
};

}  // namespace SlingshotGame
