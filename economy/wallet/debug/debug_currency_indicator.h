#pragma once
// Development builds only: the wallet debug views are not part of a release.
#if BOWFOLK_DEVELOPMENT
#include <memory>

#include "economy/contracts/currency_type.h"
#include "economy/contracts/i_wallet.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text.h"

namespace Thornvale::Wallet::Debug {

// Shows one currency's balance in the wallet debug panel ("Gold : 1.50k"), refreshed on every
// wallet change.
class DebugCurrencyIndicator final : public Engine::Component {
    BOWFOLK_COMPONENT(DebugCurrencyIndicator)

public:
    void Inject(Engine::Injector& injector) override;
    void Init(const ICurrencyType& currency);
    void Refresh();

    const ICurrencyType* currency() const { return currency_; }
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<IWallet> Wallet;

protected:
    void Start() override;

private:
    Engine::Ref<Engine::Text> counter_;
    const ICurrencyType* currency_ = nullptr;
};

}  // namespace Thornvale::Wallet::Debug
#endif
