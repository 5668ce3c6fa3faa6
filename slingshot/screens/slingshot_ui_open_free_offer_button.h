/*
 * Adds a shop-driven marker to the shared offer button, refreshing it through the base's start
 * hook and on each enable.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "slingshot/screens/slingshot_ui_open_offer_button.h"

namespace Engine {
class GameObject;
}
namespace Thornvale::Shop {
class ShopItemsStorage;
}

namespace SlingshotGame {

// The menu's button to the free ticket offer, with a marker while the free pack can be taken.
class SlingshotUIOpenFreeOfferButton final : public SlingshotUIOpenOfferButton {
    BOWFOLK_COMPONENT(SlingshotUIOpenFreeOfferButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    void RefreshIndicator();

protected:
    // The base calls this at the end of Start, and only when the mode is enabled.
    void OnStarted() override { RefreshIndicator(); }
    // The pack's availability may have changed while the object was disabled.
    void OnEnable() override { RefreshIndicator(); }
    void OnDestroy() override;
    Engine::Owned<void> Open() override;

private:
    std::shared_ptr<Thornvale::Shop::ShopItemsStorage> Items_;
    // The key for the shop storage lookup; the serialized field can replace it.
    std::string freeTicketsItem_ = "slingshot_tickets_free";
    Engine::Ref<Engine::GameObject> indicator_;
    // Holds the close subscription of the latest popup only.
    Engine::Connection offerClosed_;
};

}  // namespace SlingshotGame
