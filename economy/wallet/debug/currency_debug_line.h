#pragma once
// Development builds only: the wallet debug views are not part of a release.
#if BOWFOLK_DEVELOPMENT
#include <cstdint>
#include <memory>
#include <string>

#include "economy/contracts/currency_type.h"
#include "economy/contracts/i_wallet.h"
#include "economy/wallet/debug/debug_currency_indicator.h"
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/io/prefs.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace Thornvale::Wallet::Debug {

// One currency's line of the wallet debug panel: its balance, an amount field remembered in
// the preferences under "DebugCurrency" + the currency's Name, and buttons that add the amount
// to the wallet or take it out.
class CurrencyDebugLine final : public Engine::Component {
    BOWFOLK_COMPONENT(CurrencyDebugLine)

public:
    static constexpr int32_t StartDefaultValue = 5000;

    void Inject(Engine::Injector& injector) override;
    void Init(const ICurrencyType& currency);

    // Button handlers: a credit of the amount (nothing for 0), and a spend of it (nothing when
    // the balance is lower).
    void Add();
    void Retrieve();

    int32_t CurrentInputAmount() const { return currentInputAmount_; }
    // Stores the amount and writes it under Key.
    void SetCurrentInputAmount(int32_t amount);
    std::string Key() const { return "DebugCurrency" + currencyName_; }
    // The field's end of edit: a whole number (clamped to the int range, a negative one to 0)
    // becomes the amount; other text keeps the amount it had, with a warning.
    void OnEndEdit(const std::string& text);

    const ICurrencyType* currency() const { return currency_; }
    void Visit(Engine::FieldVisitor& v) override;

    std::shared_ptr<IWallet> Wallet;
    std::shared_ptr<Engine::Prefs> Prefs;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAmount();

    Engine::Ref<DebugCurrencyIndicator> currencyIndicator_;
    Engine::Ref<Engine::InputField> field_;
    Engine::Ref<Engine::Button> addButton_;
    Engine::Ref<Engine::Button> retrieveButton_;
    const ICurrencyType* currency_ = nullptr;
    std::string currencyName_;
    int32_t currentInputAmount_ = StartDefaultValue;
    Engine::Connection addClick_;
    Engine::Connection retrieveClick_;
};

}  // namespace Thornvale::Wallet::Debug
#endif
