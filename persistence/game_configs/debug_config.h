#pragma once
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/configs/config.h"
#include "persistence/contracts/i_debug_switches.h"

namespace Thornvale::Bowfolk {

// Debug switches behind the debug panel's game options; the only record changed at run time.
class DebugConfig final : public Configs::TypedConfig<DebugConfig>, public ::Bowfolk::IDebugSwitches {
public:
    static constexpr std::string_view kTypeName = "DebugConfig";

    bool OverlayIsEnabled = false;
    bool overlayIsEnabled() const override { return OverlayIsEnabled; }

    // Sets OverlayIsEnabled, then tells the overlay handlers.
    void ChangeOverlayState(bool enabled) override;
    // Tells the focus-enemy handlers; stores nothing.
    void SetFocusEnemy(bool value) override;

    Engine::Event<>& OverlayEnabledChanged() { return overlayEnabledChanged_; }
    Engine::Event<bool>& FocusEnemyChanged() { return focusEnemyChanged_; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Event<> overlayEnabledChanged_;
    Engine::Event<bool> focusEnemyChanged_;
};

}  // namespace Thornvale::Bowfolk
