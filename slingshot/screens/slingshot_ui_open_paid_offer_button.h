#pragma once
#include "engine/scene/component_registry.h"
#include "slingshot/screens/slingshot_ui_open_offer_button.h"

namespace SlingshotGame {

// The menu's button to the ticket shop popup.
class SlingshotUIOpenPaidOfferButton final : public SlingshotUIOpenOfferButton {
    BOWFOLK_COMPONENT(SlingshotUIOpenPaidOfferButton)

protected:
    Engine::Owned<void> Open() override;
};

}  // namespace SlingshotGame
