#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "persistence/contracts/god_asset.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk {
class GodCurrencies;
class GodLevelAccess;
class GodsShop;
}  // namespace Bowfolk

namespace Gameplay::UI {

// The gods screen's upgrade button: the second-currency price and a look for each of ready, too
// few tokens and too little of the second currency. A press upgrades, or opens the offer of what
// is short.
class UIGodUpgradeButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodUpgradeButton)

public:
    static constexpr float kTweenDuration = 0.25f;
    static constexpr float kScalePower = -0.1f;
    // The look the button shows.
    enum class Look { Ready, NotEnoughCards, NotEnoughGems };

    void SetGod(const Thornvale::Bowfolk::GodAsset* asset) { asset_ = asset; }
    // Without a price the button shows the too-few-tokens look: nothing can be bought.
    void UpdateView();
    void OnClick();

    const Thornvale::Bowfolk::GodAsset* Asset() const { return asset_; }
    Look look() const { return look_; }
    // The button inside, whose click buys (the gods tutorial fires it from its own button).
    Engine::Button* button() const { return button_.Get(); }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OpenCardsOffer();
    void OpenGemOffer();
    void Play(const std::string& sound);

    std::shared_ptr<Bowfolk::GodsShop> shop_;
    std::shared_ptr<Bowfolk::GodLevelAccess> levels_;
    std::shared_ptr<Bowfolk::GodCurrencies> currencies_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    Engine::Ref<Engine::GameObject> readyState_;
    Engine::Ref<Engine::GameObject> notEnoughCardsState_;
    Engine::Ref<Engine::GameObject> notEnoughGemsState_;
    std::vector<Engine::Ref<Engine::Text>> priceLabels_;
    Engine::Ref<Engine::Button> button_;
    // Sound data asset names ("Sounds/Data/Upgrade"); empty plays nothing.
    std::string upgradeSound_;
    std::string upgradeNotAvailableSound_;
    const Thornvale::Bowfolk::GodAsset* asset_ = nullptr;
    Look look_ = Look::NotEnoughCards;
    Engine::Tween clickTween_;
    Engine::Connection click_;
};

}  // namespace Gameplay::UI
