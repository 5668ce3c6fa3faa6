#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Bowfolk {
class BalanceConfig;
}

namespace UI::Screens::IdleMenu::Buttons {

// The main menu's gold offers button: it opens the gold offer sized to the cheapest upgrade.
class UIGoldOffersButton final : public Engine::Component {
    BOWFOLK_COMPONENT(UIGoldOffersButton)

public:
    // The cheapest of the army, castle and gear upgrades now.
    int32_t GetMinUpgradePrice() const;
    void Open();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Owned<void> OpenOffer();

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Bowfolk::BalanceConfig> balance_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection click_;
    bool opening_ = false;
};

}  // namespace UI::Screens::IdleMenu::Buttons
