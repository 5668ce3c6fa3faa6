#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class MeshRenderer;
}

namespace Bowfolk {

// A structure whose requests to break a piece end a combined view; the breakable structure is one.
class IBreakRequestSource {
public:
    virtual ~IBreakRequestSource() = default;
    // Raised at the start of every request to break a piece, whether or not the piece breaks.
    virtual Engine::Event<>& breakRequested() = 0;
};

// Shows a module's pieces as one combined mesh while none of them has broken, and hands back to
// the pieces' own renderers at the first break request of any of its structures.
class CombinedMeshProxy final : public Engine::Component {
    BOWFOLK_COMPONENT(CombinedMeshProxy)

public:
    void Setup(std::vector<Engine::Ref<Engine::MeshRenderer>> renderers,
               std::vector<Engine::Ref<IBreakRequestSource>> bodies);

    // Listens to every structure still alive (once: a second call replaces the first's subscriptions).
    void Subscribe();
    void Unsubscribe();
    // The reaction to a structure's break request.
    void OnAnyPieceBroken() { Swap(); }
    // Once only: stops listening, turns the pieces' renderers on and hides the proxy object.
    void Swap();
    void SetSourceRenderersEnabled(bool value);
    // Back to the combined view (a castle module being reset): pieces off, proxy shown, listening.
    void Reset();

    bool swapped() const { return _swapped; }
    bool subscribed() const { return !subscriptions_.empty(); }
    const std::vector<Engine::Ref<Engine::MeshRenderer>>& sourceRenderers() const { return sourceRenderers_; }
    const std::vector<Engine::Ref<IBreakRequestSource>>& destructionBodies() const {
        return destructionBodies_;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Engine::MeshRenderer>> sourceRenderers_;
    std::vector<Engine::Ref<IBreakRequestSource>> destructionBodies_;
    std::vector<Engine::Connection> subscriptions_;
    bool _swapped = false;
};

}  // namespace Bowfolk
