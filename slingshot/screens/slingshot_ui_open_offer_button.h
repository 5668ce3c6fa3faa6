#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/owned.h"

namespace Engine {
class Button;
}
namespace Thornvale::Bowfolk {
class FeaturesConfig;
}
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace SlingshotGame {

// What the menu's two ticket offer buttons share: hidden while the mode is off, and one popup
// opening at a time from a click.
class SlingshotUIOpenOfferButton : public Engine::Component {
public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDestroy() override;
    // Creates and shows the popup; the button's own object owns the wait.
    virtual Engine::Owned<void> Open() = 0;
    virtual void OnStarted() {}
    Thornvale::UI::UIController* controller() const;

    bool opening_ = false;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIController_;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig_;
    Engine::Ref<Engine::Button> button_;
    Engine::Connection clicked_;
};

}  // namespace SlingshotGame
