#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "persistence/contracts/god_asset.h"

namespace Thornvale::Wallet {
class IWallet;
}
namespace Bowfolk {
class GodCurrencies;
class GodLevelAccess;
}  // namespace Bowfolk

namespace Gameplay::UI {

// A god's tokens held against the tokens its next upgrade needs, as a count and a bar.
class UIGodCardBar final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGodCardBar)

public:
    void SetGod(const Thornvale::Bowfolk::GodAsset* asset) { asset_ = asset; }
    // Without a price, or with one needing no tokens, the bar reads full (nothing to divide by).
    void UpdateView();

    const Thornvale::Bowfolk::GodAsset* Asset() const { return asset_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Bowfolk::GodLevelAccess> levels_;
    std::shared_ptr<Bowfolk::GodCurrencies> currencies_;
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
    Engine::Ref<Engine::Text> countLabel_;
    Engine::Ref<Engine::Slider> slider_;
    Engine::Ref<Engine::Image> sliderFill_;
    Engine::Ref<Engine::GameObject> cardIcon_;
    Engine::Ref<Engine::GameObject> availableUpgrade_;
    std::string sliderFilledSprite_;
    std::string startSliderSprite_;
    const Thornvale::Bowfolk::GodAsset* asset_ = nullptr;
};

}  // namespace Gameplay::UI
