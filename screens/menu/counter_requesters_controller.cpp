/*
 * Keeps a badge in step with its requesters: while enabled it listens for their changes, and each
 * notice asks the list again until one answers dirty. Enabling only subscribes, so a change made
 * while disabled shows at the next notice or outside call of CheckCondition.
 */
#include "screens/menu/counter_requesters_controller.h"

#include "engine/serialization/field_visitor.h"
#include "screens/menu/a_counter_requester.h"
#include "screens/menu/counter.h"

namespace Bowfolk {

void CounterRequestersController::Visit(Engine::FieldVisitor& v) {
    v.Field("counter", counter_);
    v.Field("requesters", requesters_);
}

void CounterRequestersController::Awake() {
    // The badge is born shown; hiding it here brings its look and its flag in line.
    if (Counter* counter = counter_.Get()) counter->HideInstantly();
}

void CounterRequestersController::OnEnable() {
    for (const Engine::Ref<ACounterRequester>& ref : requesters_)
        if (ACounterRequester* requester = ref.Get())
            changed_.push_back(requester->OnCounterChanged().Subscribe([this] { CheckCondition(); }));
}

void CounterRequestersController::OnDisable() {
    for (Engine::Connection& c : changed_) c.Disconnect();
    // Emptied so that the next enable does not add new connections behind dead ones.
    changed_.clear();
}

void CounterRequestersController::CheckCondition() {
    for (const Engine::Ref<ACounterRequester>& ref : requesters_)
        if (const ACounterRequester* requester = ref.Get(); requester && requester->RequestDirty()) {
            EnableCounter();
            return;
        }
    DisableCounter();
}

void CounterRequestersController::EnableCounter() {
    // Without the flag check, a second notice would cut short a pop still running.
    if (Counter* counter = counter_.Get(); counter && !counter->Shown()) counter->Show();
}

void CounterRequestersController::DisableCounter() {
    if (Counter* counter = counter_.Get(); counter && counter->Shown()) counter->Hide();
}

}  // namespace Bowfolk
