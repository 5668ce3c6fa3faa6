/*
 * Ties one badge to a list of requesters, holding the subscriptions between enable and disable and
 * turning their notices into a show or hide.
 */
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Bowfolk {

class ACounterRequester;
class Counter;

// Drives one badge from its requesters: shown while any of them is dirty.
class CounterRequestersController final : public Engine::Component {
    BOWFOLK_COMPONENT(CounterRequestersController)

public:
    void CheckCondition();
    void EnableCounter();
    void DisableCounter();

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Counter> counter_;
    std::vector<Engine::Ref<ACounterRequester>> requesters_;
    // The callbacks behind these capture this, so they must be disconnected before the component
    // goes.
    std::vector<Engine::Connection> changed_;
};

}  // namespace Bowfolk
