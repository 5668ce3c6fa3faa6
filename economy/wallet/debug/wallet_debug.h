#pragma once
// Development builds only: the wallet debug views are not part of a release.
#if BOWFOLK_DEVELOPMENT
#include <memory>
#include <string>
#include <vector>

#include "economy/contracts/currency_type.h"
#include "economy/wallet/currency_factory.h"
#include "economy/wallet/debug/currency_debug_line.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/di/fwd.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/rect_transform.h"

namespace Thornvale::Wallet::Debug {

// The wallet debug panel: on its first frame, one line per registered currency, in
// registration order, made from the line template below this object; the panel grows by a
// line's height for each.
class WalletDebug final : public Engine::Component {
    BOWFOLK_COMPONENT(WalletDebug)

public:
    void Inject(Engine::Injector& injector) override;
    bool IsAnyCurrencies() const { return !currencyTypes_.empty(); }
    const std::vector<Engine::Ref<CurrencyDebugLine>>& lines() const { return walletDebugLines_; }
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<CurrencyFactory> Currencies;

protected:
    void Start() override;

private:
    Engine::DiContainer* instantiator_ = nullptr;
    Engine::Ref<Engine::RectTransform> panelRect_;
    std::string lineTemplate_;
    std::vector<Engine::Ref<CurrencyDebugLine>> walletDebugLines_;
    std::vector<const ICurrencyType*> currencyTypes_;
};

}  // namespace Thornvale::Wallet::Debug
#endif
