#pragma once
// Development builds only: the button opens a chest for nothing.
#if BOWFOLK_DEVELOPMENT
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"

namespace Thornvale::Wallet {
class CurrencyFactory;
}

namespace Bowfolk {

class ChestOpeningCoordinator;

// A development button that opens its chest asset through the coordinator, as the shop would.
class TempOpenChest final : public Engine::Component {
    BOWFOLK_COMPONENT(TempOpenChest)

public:
    // Opens tempSetup with the source Shop; a chest that does not load is one error line.
    void Open();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChestOpeningCoordinator> coordinator_;
    std::shared_ptr<Thornvale::Wallet::CurrencyFactory> currencies_;
    Engine::Ref<Engine::Button> button_;
    std::string tempSetup_;
    Engine::Connection click_;
};

}  // namespace Bowfolk
#endif
