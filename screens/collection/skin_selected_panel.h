#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Thornvale::UI {
class ICurrencyBalances;
}
namespace Bowfolk::Skins {
class ISkin;
}

namespace Bowfolk {

class ISkinsService;
class ISkinsShop;

// The action button under the skin cards for the picked skin: "Select" for a bought one, its
// price (or "Claim", or the ads watched of the ads needed) for one for sale; hidden for a locked,
// equipped or missing skin.
class SkinSelectedPanel final : public Engine::Component {
    BOWFOLK_COMPONENT(SkinSelectedPanel)

public:
    void UpdateView();
    void OnButtonClick();

    Skins::ISkin* Skin() const { return skin_; }

    // Outside a container.
    void UseServices(std::shared_ptr<ISkinsService> service, std::shared_ptr<ISkinsShop> shop,
                     std::shared_ptr<Thornvale::UI::ICurrencyBalances> currencies);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen();
    // Redraws once a purchase attempt has ended; the panel may be gone by then.
    // Owned by the panel: it resumes only while the panel lives.
    Engine::Owned<void> UpdateWhenEnded(Engine::Task<bool> attempt);

    std::shared_ptr<ISkinsService> service_;
    std::shared_ptr<ISkinsShop> shop_;
    std::shared_ptr<Thornvale::UI::ICurrencyBalances> currencies_;
    Skins::ISkin* skin_ = nullptr;

    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Text> buttonText_;
    Engine::Ref<Engine::Image> availableCurrencyIcon_, notAvailableCurrencyIcon_, adIcon_;
    std::string buttonActiveSprite_;
    std::string buttonInactiveSprite_;
    Engine::ConnectionSet listening_;
};

}  // namespace Bowfolk
