/*
 * Turns debug switch calls into events for their subscribers.
 */
#include "persistence/game_configs/debug_config.h"

namespace Thornvale::Bowfolk {

void DebugConfig::ChangeOverlayState(bool enabled) {
    OverlayIsEnabled = enabled;
    // Carries no value, so handlers must find the flag already set.
    overlayEnabledChanged_.Invoke();
}

void DebugConfig::SetFocusEnemy(bool value) {
    focusEnemyChanged_.Invoke(value);
}

void DebugConfig::Visit(Engine::FieldVisitor& v) {
    v.Field("OverlayIsEnabled", OverlayIsEnabled);
}

}  // namespace Thornvale::Bowfolk
