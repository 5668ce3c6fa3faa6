#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
class UIScreenAnimation;
}  // namespace Thornvale::UI

namespace SlingshotGame {

class SlingshotTicketsShopItemView;

// What the two ticket offer popups share: their pack views with their offer reports, the show
// reason, the popup animation, the counter node chosen by what the packs cost, and closing
// once on the first purchase.
class SlingshotUITicketsOfferBase : public Thornvale::UI::UIScreen {
public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Why the offer opened, for its analytics ("not_enough_tickets", "icon_click").
    void SetShowReason(std::string reason) { showReason_ = std::move(reason); }
    const std::string& ShowReason() const { return showReason_; }
    bool TryCloseFromBackButton() override;

    const std::vector<Engine::Ref<SlingshotTicketsShopItemView>>& shopItemsViews() const { return shopItemsViews_; }
    bool isClosingAfterPurchase() const { return isClosingAfterPurchase_; }

protected:
    virtual std::string Placement() const = 0;
    // Whether the gems counter replaces the tickets counter.
    virtual bool WantsGemsCounter() const;
    // The first purchase, before the popup closes.
    virtual void OnFirstPurchase() {}

    bool CanCloseFromBackButton() const override { return true; }
    void Start() override;
    void OnDestroy() override;
    void OnStartShow() override;
    Engine::Sequence PlayShowAnimation() override;
    void OnStartClose() override;
    Engine::Sequence PlayCloseAnimation() override;

    void RefreshCurrencyNodes();
    virtual void BeforeCurrencyNodes() {}
    void OnItemBoughtSucceeded();
    void Listen(Engine::Connection connection) { connections_.push_back(std::move(connection)); }
    Thornvale::UI::UIController* controller() const;

    bool shown_ = false;
    bool offersInitialized_ = false;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;
    std::string showReason_ = "screen_open";
    std::vector<Engine::Ref<SlingshotTicketsShopItemView>> shopItemsViews_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;
    Engine::Ref<Engine::Button> closeButton_;
    bool isClosingAfterPurchase_ = false;
    std::vector<Engine::Connection> connections_;
};

}  // namespace SlingshotGame
