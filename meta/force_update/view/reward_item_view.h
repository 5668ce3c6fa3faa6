#pragma once
#include <cstdint>

#include "economy/wallet/currency_data_collection.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Bowfolk::ForceUpdate::View {

// One reward slot of the update windows: the amount and the currency's icon.
class RewardItemView final : public Engine::Component {
    BOWFOLK_COMPONENT(RewardItemView)

public:
    // Shows `amount` as a plain number and, when there is one, the currency's logo.
    void Setup(int32_t amount, const Thornvale::Wallet::CurrencyDataCollection::CurrencyData* currencyData);

    Engine::Text* amountText() const { return amountText_.Get(); }
    Engine::Image* iconImage() const { return iconImage_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Text> amountText_;
    Engine::Ref<Engine::Image> iconImage_;
};

}  // namespace Bowfolk::ForceUpdate::View
