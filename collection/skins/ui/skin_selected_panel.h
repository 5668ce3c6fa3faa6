#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Thornvale::UI {
class ICurrencyBalances;
}

namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;
class ISkinsShop;

// The skins screen's panel for the picked skin: a larger picture, its name, and one button that
// equips it when owned or starts buying it (its price on the button, greyed out while a purchase
// could not succeed).
class SkinSelectedPanel final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinSelectedPanel)

public:
    void Setup(std::shared_ptr<ISkinsService> skins, std::shared_ptr<ISkinsShop> shop,
               std::shared_ptr<Thornvale::UI::ICurrencyBalances> balances);
    // Redraws the panel for the service's picked skin (hides its content with none).
    void Refresh();
    void OnButtonPressed();

    Engine::Button* button() const { return button_.Get(); }
    Engine::Text* buttonLabel() const { return buttonLabel_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Redraws once a purchase attempt has ended: the shop may report its change while the attempt
    // still holds the skin, when it cannot be bought again yet.
    Engine::Task<void> RefreshWhenEnded(Engine::Task<bool> attempt);

    std::shared_ptr<ISkinsService> skins_;
    std::shared_ptr<ISkinsShop> shop_;
    std::shared_ptr<Thornvale::UI::ICurrencyBalances> balances_;

    Engine::Ref<Engine::GameObject> content_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::Text> displayName_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> buttonLabel_;
    Engine::Ref<Engine::Image> priceIcon_;
    Engine::Ref<Engine::GameObject> adsIcon_;
    Engine::Connection pressed_;
};

}  // namespace Bowfolk
