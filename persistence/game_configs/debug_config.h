#pragma once
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/game/i_debug_switches.h"
#include "persistence/configs/config.h"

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

    // Handlers return an id for the matching Remove call.
    int AddOverlayEnabledChangedHandler(std::function<void()> handler);
    void RemoveOverlayEnabledChangedHandler(int id);
    int AddFocusEnemyChangedHandler(std::function<void(bool)> handler);
    void RemoveFocusEnemyChangedHandler(int id);

    void Visit(Engine::FieldVisitor& v) override;

private:
    std::vector<std::pair<int, std::function<void()>>> overlayHandlers_;
    std::vector<std::pair<int, std::function<void(bool)>>> focusHandlers_;
    int nextHandlerId_ = 1;
};

}  // namespace Thornvale::Bowfolk
