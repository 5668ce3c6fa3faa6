#pragma once
#include "engine/core/fwd.h"

namespace Thornvale::DebugPanel {

// What a page of the debug panel finds among its parents to open a view over the whole panel.
// Pages of lower layers (the configs page) reach the panel through it without knowing the panel's
// own class, which lives above them.
class IDebugPanelHost {
public:
    virtual ~IDebugPanelHost() = default;
    // The panel's object: views created under it cover the panel's area.
    virtual Engine::Transform& HostTransform() = 0;
};

}  // namespace Thornvale::DebugPanel
