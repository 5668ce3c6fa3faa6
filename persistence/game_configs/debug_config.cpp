#include "persistence/game_configs/debug_config.h"

#include <algorithm>

namespace Thornvale::Bowfolk {

namespace {

template <typename List>
void RemoveById(List& handlers, int id) {
    handlers.erase(
        std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; }),
        handlers.end());
}

}  // namespace

void DebugConfig::ChangeOverlayState(bool enabled) {
    OverlayIsEnabled = enabled;
    // A copy, so a handler may remove itself.
    const auto handlers = overlayHandlers_;
    for (const auto& [id, handler] : handlers) handler();
}

void DebugConfig::SetFocusEnemy(bool value) {
    const auto handlers = focusHandlers_;
    for (const auto& [id, handler] : handlers) handler(value);
}

int DebugConfig::AddOverlayEnabledChangedHandler(std::function<void()> handler) {
    overlayHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void DebugConfig::RemoveOverlayEnabledChangedHandler(int id) {
    RemoveById(overlayHandlers_, id);
}

int DebugConfig::AddFocusEnemyChangedHandler(std::function<void(bool)> handler) {
    focusHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void DebugConfig::RemoveFocusEnemyChangedHandler(int id) {
    RemoveById(focusHandlers_, id);
}

void DebugConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("OverlayIsEnabled", OverlayIsEnabled);
}

}  // namespace Thornvale::Bowfolk
