/*
 * Writes a currency's name and balance into a text label, again after each wallet update.
 */
#include "economy/wallet/debug/debug_currency_indicator.h"

#if BOWFOLK_DEVELOPMENT
#include <string>

#include "engine/di/injector.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Wallet::Debug {

void DebugCurrencyIndicator::Inject(Engine::Injector& injector) {
    Wallet = injector.TryGet<IWallet>();
}

void DebugCurrencyIndicator::Init(const ICurrencyType& currency) {
    currency_ = &currency;
    Refresh();
}

void DebugCurrencyIndicator::Start() {
    if (Wallet) Tie(Wallet->UpdatedEvent().Subscribe([this] { Refresh(); }));
    // The subscription covers later changes only, so the present balance is drawn here.
    Refresh();
}

void DebugCurrencyIndicator::Refresh() {
    Engine::Text* counter = counter_.Get();
    // Init and Start may come in either order: a call made while something is still missing draws
    // nothing, and the later one fills the label.
    if (!counter || !currency_ || !Wallet) return;
    counter->SetText(std::string(currency_->Name()) + " : " +
                     Wallet->GetAmountOf(*currency_).ToStringFormatted());
}

void DebugCurrencyIndicator::Visit(Engine::FieldVisitor& v) {
    v.Field("counter", counter_);
}

}  // namespace Thornvale::Wallet::Debug
#endif
