#pragma once
#include <string_view>

#include "engine/scene/component_registry.h"
#include "framework/ui/connection_popup.h"

namespace Thornvale::UI {

// The notice that an action needing the network failed; its button closes it.
class NetworkProblemPopup : public ConnectionPopup {
    BOWFOLK_COMPONENT(NetworkProblemPopup)

public:
    static constexpr std::string_view kAddressableKey = "Popup_NetworkProblem";

    NetworkProblemPopup() : ConnectionPopup(0.3f, 3.0f) {}
    void Hide() override { Close(false); }
};

}  // namespace Thornvale::UI
