/*
 * Declares a node that is given a wallet and a currency name and shows that balance as text.
 * Inject or SetWallet supplies the balances, Initialize takes the first reading, and UpdateValue
 * has to be called for later changes to appear. The tween handles are kept between calls so that a
 * new change can finish the animation before it.
 */
#pragma once
#include <memory>
#include <string>

#include "economy/contracts/i_currency_balances.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_node.h"

namespace Thornvale::UI {

// A node that shows the balance of one currency, counting up or down with a punch when the
// balance changes.
class NodeCurrencyView : public UINode {
    BOWFOLK_COMPONENT(NodeCurrencyView)

public:
    void Inject(Engine::Injector& injector) override;
    void Initialize() override;
    void UpdateValue() override;

    int32_t currentValue() const { return currentValue_; }
    const std::string& currency() const { return currency_; }
    // Does not touch the text; the new currency appears at the next Initialize or UpdateValue.
    void SetCurrency(std::string currency) { currency_ = std::move(currency); }
    void SetAnimateOnUpdate(bool animate) { animateOnUpdate_ = animate; }
    void SetTextValue(Engine::Text* text) { textValue_ = text; }
    void SetWallet(std::shared_ptr<ICurrencyBalances> wallet) { Wallet = std::move(wallet); }
    // Running animations, for tests and debug views.
    bool IsAnimating() const { return punchTween_.IsActive() || valueTextTween_.IsActive(); }

    void Visit(Engine::FieldVisitor& v) override;

private:
    int32_t ReadAmount() const;
    void ShowValue(int32_t value);

    std::shared_ptr<ICurrencyBalances> Wallet;
    std::string currency_;
    Engine::Ref<Engine::Text> textValue_;
    bool animateOnUpdate_ = true;
    // Used for x, y and z alike, so the punch keeps the node's proportions.
    float punchForce_ = 0.0f;
    float punchTime_ = 0.0f;
    float updateValueTime_ = 0.0f;
    int32_t currentValue_ = 0;
    Engine::Tween punchTween_;
    Engine::Tween valueTextTween_;
};

}  // namespace Thornvale::UI
