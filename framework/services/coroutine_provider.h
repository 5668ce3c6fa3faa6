#pragma once
#include "engine/core/component.h"
#include "engine/scene/component_registry.h"
#include "framework/services/i_coroutine_provider.h"

namespace Thornvale::Utils {

// The component that hosts the routines of plain services, on an object of its own: a routine
// started here runs, whoever started it, until it ends, is stopped, or this object is destroyed.
class CoroutineProvider : public Engine::Component, public ICoroutineProvider {
    BOWFOLK_COMPONENT(CoroutineProvider)

public:
    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::Coroutine& coroutine) override;
};

}  // namespace Thornvale::Utils
