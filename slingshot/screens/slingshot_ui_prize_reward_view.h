#pragma once
#include <memory>

#include "economy/contracts/amount.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Thornvale::Wallet {
class CurrencyDataCollection;
class ICurrencyType;
}  // namespace Thornvale::Wallet

namespace SlingshotGame {

// One entry of the result screens' rewards row: the currency's icon, the amount in short form
// and a badge for prizes beyond the distance income.
class SlingshotUIPrizeRewardView final : public Engine::Component {
    BOWFOLK_COMPONENT(SlingshotUIPrizeRewardView)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    void Use(std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> currencies) {
        Currencies_ = std::move(currencies);
    }

    void Setup(const Thornvale::Wallet::ICurrencyType& currency, Thornvale::Wallet::Amount amount, bool isBonus);

private:
    std::shared_ptr<Thornvale::Wallet::CurrencyDataCollection> Currencies_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> amountText_;
    Engine::Ref<Engine::GameObject> bonusBadge_;
};

}  // namespace SlingshotGame
