#pragma once
#include <optional>

#include "engine/core/event.h"
#include "slingshot/gameplay/slingshot_pointer_data.h"

namespace SlingshotGame {

// What the mode's input panel pushes one drag gesture's steps into.
class ISlingshotInputReceiver {
public:
    virtual ~ISlingshotInputReceiver() = default;
    virtual void OnBeginDrag(const SlingshotPointerData& pointerData) = 0;
    virtual void OnDrag(const SlingshotPointerData& pointerData) = 0;
    virtual void OnEndDrag(const SlingshotPointerData& pointerData) = 0;
    virtual void CancelDrag() = 0;
};

// The drag gesture as the gameplay hears it: its events and the active drag.
class ISlingshotInputService {
public:
    virtual ~ISlingshotInputService() = default;
    // Where the current drag began; empty when no drag is active.
    virtual const std::optional<SlingshotPointerData>& ActiveDragStart() const = 0;
    // The latest position of the current drag; empty when no drag is active.
    virtual const std::optional<SlingshotPointerData>& ActiveDragPosition() const = 0;
    virtual Engine::Event<const SlingshotPointerData&>& OnBeginDragEvent() = 0;
    virtual Engine::Event<const SlingshotPointerData&>& OnDragEvent() = 0;
    virtual Engine::Event<const SlingshotPointerData&>& OnEndDragEvent() = 0;
    virtual Engine::Event<>& OnCancelDragEvent() = 0;
};

// Relays one drag gesture at a time from the input panel to the shooter and the joystick view.
class SlingshotInputService final : public ISlingshotInputReceiver, public ISlingshotInputService {
public:
    void OnBeginDrag(const SlingshotPointerData& pointerData) override;
    void OnDrag(const SlingshotPointerData& pointerData) override;
    // The optional values are empty before the event is raised.
    void OnEndDrag(const SlingshotPointerData& pointerData) override;
    void CancelDrag() override;

    const std::optional<SlingshotPointerData>& ActiveDragStart() const override { return ActiveDragStart_; }
    const std::optional<SlingshotPointerData>& ActiveDragPosition() const override {
        return ActiveDragPosition_;
    }
    Engine::Event<const SlingshotPointerData&>& OnBeginDragEvent() override { return OnBeginDragEvent_; }
    Engine::Event<const SlingshotPointerData&>& OnDragEvent() override { return OnDragEvent_; }
    Engine::Event<const SlingshotPointerData&>& OnEndDragEvent() override { return OnEndDragEvent_; }
    Engine::Event<>& OnCancelDragEvent() override { return OnCancelDragEvent_; }

private:
    std::optional<SlingshotPointerData> ActiveDragStart_;
    std::optional<SlingshotPointerData> ActiveDragPosition_;
    Engine::Event<const SlingshotPointerData&> OnBeginDragEvent_;
    Engine::Event<const SlingshotPointerData&> OnDragEvent_;
    Engine::Event<const SlingshotPointerData&> OnEndDragEvent_;
    Engine::Event<> OnCancelDragEvent_;
};

}  // namespace SlingshotGame
