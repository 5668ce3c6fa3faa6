/*
 * Drives one row of the debug panel: typed text becomes a stored amount, and the two buttons
 * credit or spend that amount. Init must come before Start, because the preference key contains
 * the currency's name. The button handlers do nothing until both a wallet and a currency are set.
 */
#include "economy/wallet/debug/currency_debug_line.h"

#if BOWFOLK_DEVELOPMENT
#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Wallet::Debug {

void CurrencyDebugLine::Inject(Engine::Injector& injector) {
    Wallet = injector.TryGet<IWallet>();
    Prefs = injector.TryGet<Engine::Prefs>();
}

void CurrencyDebugLine::Init(const ICurrencyType& currency) {
    currency_ = &currency;
    currencyName_ = std::string(currency.Name());
    if (DebugCurrencyIndicator* indicator = currencyIndicator_.Get()) indicator->Init(currency);
}

void CurrencyDebugLine::Start() {
    const int32_t stored = Prefs ? Prefs->GetInt(Key(), StartDefaultValue) : StartDefaultValue;
    // This also writes the value back, so the default of 5000 is saved the first time a currency
    // has no stored amount.
    SetCurrentInputAmount(stored);
    ShowAmount();
    if (Engine::InputField* field = field_.Get())
        Tie(field->onEndEdit().Subscribe([this](const std::string& text) { OnEndEdit(text); }));
}

void CurrencyDebugLine::OnEnable() {
    if (Engine::Button* add = addButton_.Get()) addClick_ = add->onClick().Subscribe([this] { Add(); });
    if (Engine::Button* retrieve = retrieveButton_.Get())
        retrieveClick_ = retrieve->onClick().Subscribe([this] { Retrieve(); });
}

// OnEnable subscribes anew each time, so the click connections are dropped here while the row is
// disabled.
void CurrencyDebugLine::OnDisable() {
    addClick_.Disconnect();
    retrieveClick_.Disconnect();
}

void CurrencyDebugLine::Add() {
    if (Wallet && currency_) Wallet->Add(Money(*currency_, currentInputAmount_));
}

void CurrencyDebugLine::Retrieve() {
    if (Wallet && currency_) Wallet->TrySpend(Money(*currency_, currentInputAmount_));
}

void CurrencyDebugLine::SetCurrentInputAmount(int32_t amount) {
    currentInputAmount_ = amount;
    if (Prefs) Prefs->SetInt(Key(), amount);
}

void CurrencyDebugLine::ShowAmount() {
    // Set without notifying, so that showing the amount does not count as a new input.
    if (Engine::InputField* field = field_.Get())
        field->SetTextWithoutNotify(std::to_string(currentInputAmount_));
}

// Trims spaces, parses into 64 bits and then clamps, so " 250 " gives 250, "-3" gives 0 and
// "3000000000" gives 2147483647. The field is rewritten in every case, so it shows the amount
// really in use.
void CurrencyDebugLine::OnEndEdit(const std::string& text) {
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too long even for 64 bits is still a number if the parser consumed all of the text;
    // its sign decides which limit applies.
    if (error == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
        // The parser leaves value untouched on overflow, so it is set by hand.
        value = digits.starts_with('-') ? 0 : std::numeric_limits<int32_t>::max();
    } else if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        // Text with trailing characters such as "12a", a leading plus sign or nothing at all ends
        // up here.
        Engine::Log::Warning("[CurrencyDebugLine] \"{}\" is no whole number; the {} amount stays {}", text,
                             currencyName_, currentInputAmount_);
        ShowAmount();
        return;
    }
    if (value < 0) value = 0;
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
    SetCurrentInputAmount(static_cast<int32_t>(value));
    ShowAmount();
}

void CurrencyDebugLine::Visit(Engine::FieldVisitor& v) {
    v.Field("currencyIndicator", currencyIndicator_);
    v.Field("field", field_);
    v.Field("addButton", addButton_);
    v.Field("retrieveButton", retrieveButton_);
}

}  // namespace Thornvale::Wallet::Debug
#endif
