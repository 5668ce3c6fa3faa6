#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/mono_provided.h"

namespace SlingshotGame {

class SlingshotMarkerTarget;

// The marker targets of a level area, in the order they registered; the markers panel reaches
// the current one through its lazy provider.
class SlingshotLevelMarkersRegistry final : public Thornvale::Core::MonoProvided<SlingshotLevelMarkersRegistry> {
    BOWFOLK_COMPONENT(SlingshotLevelMarkersRegistry)

public:
    // Adds an active, enabled target not yet listed, at the end.
    void Register(SlingshotMarkerTarget* target);
    void Unregister(SlingshotMarkerTarget* target);
    // Targets destroyed without unregistering read empty.
    const std::vector<Engine::Ref<SlingshotMarkerTarget>>& Targets() const { return targets_; }

protected:
    void OnDestroy() override { targets_.clear(); }

private:
    std::vector<Engine::Ref<SlingshotMarkerTarget>> targets_;
};

}  // namespace SlingshotGame
