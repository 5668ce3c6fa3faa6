/*
 * Switches a module between one merged picture and its separate pieces. While enabled and not yet
 * swapped, it holds a subscription to the break event of its live structures; the first event
 * leads to Swap, and Reset arms it again. Setup only stores the lists, so it has to come before
 * the enabling that subscribes.
 */
#include "battle/units/destruction/combined_mesh_proxy.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace Bowfolk {

void CombinedMeshProxy::Setup(std::vector<Engine::Ref<Engine::MeshRenderer>> renderers,
                              std::vector<Engine::Ref<IBreakRequestSource>> bodies) {
    sourceRenderers_ = std::move(renderers);
    destructionBodies_ = std::move(bodies);
}

void CombinedMeshProxy::Subscribe() {
    Unsubscribe();
    for (const auto& body : destructionBodies_)
        if (IBreakRequestSource* source = body.Get())
            subscriptions_.push_back(source->breakRequested().Subscribe([this] { OnAnyPieceBroken(); }));
}

void CombinedMeshProxy::Unsubscribe() {
    // Moved out first: disconnecting may run inside the structure's own event.
    auto ending = std::move(subscriptions_);
    subscriptions_.clear();
    for (auto& connection : ending) connection.Disconnect();
}

void CombinedMeshProxy::Swap() {
    if (_swapped) return;
    // Raised first, so a later enabling of this object does not subscribe again until Reset.
    _swapped = true;
    Unsubscribe();
    SetSourceRenderersEnabled(true);
    gameObject().SetActive(false);
}

void CombinedMeshProxy::SetSourceRenderersEnabled(bool value) {
    for (const auto& renderer : sourceRenderers_)
        if (Engine::MeshRenderer* r = renderer.Get()) r->SetEnabled(value);
}

void CombinedMeshProxy::Reset() {
    Unsubscribe();
    // Must be cleared before the activation below, because OnEnable skips subscribing while it is
    // set.
    _swapped = false;
    SetSourceRenderersEnabled(false);
    if (gameObject().activeSelf())
        Subscribe();
    else
        gameObject().SetActive(true);  // enabling subscribes
}

void CombinedMeshProxy::OnEnable() {
    if (!_swapped) Subscribe();
}

void CombinedMeshProxy::OnDisable() {
    Unsubscribe();
}

void CombinedMeshProxy::OnDestroy() {
    Unsubscribe();
}

}  // namespace Bowfolk
