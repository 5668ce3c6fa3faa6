#pragma once
#include <memory>
#include <string_view>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_popup_screen.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class ICurrencyBalances;
class UIController;
class UIScreenAnimation;
}  // namespace Thornvale::UI

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;
class ISkinsShop;

// The popup that offers one skin: its picture and name, and one button that buys it (or equips
// it when the player owns it already). Dismissing it leaves the skin as it was.
class UIGetNewSkin final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIGetNewSkin)

public:
    static constexpr std::string_view kAddressableKey = "UIGetNewSkin";

    // Takes the skin to offer, notes that it has now been presented, and fills the view.
    void Setup(std::shared_ptr<Skins::ISkin> skin);
    // The buy (or equip) button's press; ignored while a purchase attempt runs.
    void OnBuyPressed();

    Skins::ISkin* skin() const { return skin_.get(); }
    bool isBuying() const { return isBuying_; }

    // Outside a container.
    void UseServices(std::shared_ptr<ISkinsService> skins, std::shared_ptr<ISkinsShop> shop);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    void Refresh();
    Engine::Task<void> Buy(std::shared_ptr<Skins::ISkin> skin);

    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<ISkinsShop> shop_;
    std::shared_ptr<Thornvale::UI::ICurrencyBalances> balances_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;

    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> displayName_;
    Engine::Ref<Engine::Button> buyButton_;
    Engine::Ref<Engine::Text> buyLabel_;
    Engine::Ref<Engine::Image> priceIcon_;
    Engine::Ref<Engine::GameObject> adsIcon_;
    Engine::Ref<Engine::Button> selectButton_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<Engine::Button> noThanksButton_;
    Engine::Ref<Thornvale::UI::UIScreenAnimation> animation_;

    std::shared_ptr<Skins::ISkin> skin_;
    bool isBuying_ = false;
    Engine::ConnectionSet buttons_;
};

}  // namespace Bowfolk
