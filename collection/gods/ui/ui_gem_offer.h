#pragma once
#include <memory>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/button.h"
#include "framework/ui/ui_popup_screen.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace UI::ScreensElements {
class UIGemsOffer;
}

namespace Gameplay::UI {

// The gem offer popup the gods screen opens when the second currency is short. Closing it
// refreshes an open gods screen.
class UIGemOffer final : public Thornvale::UI::UIPopupScreen {
    BOWFOLK_COMPONENT(UIGemOffer)

public:
    // Prepares the gem packs (none in the catalogue yet).
    void Setup();

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnScreenClosed() override;
    // The popup's own show and hide animation when it carries one.
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;

private:
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> closeButton_;
    Engine::Ref<::UI::ScreensElements::UIGemsOffer> gemsOffer_;
    Engine::Connection close_;
};

// Opens, sets up and shows the gem offer.
Engine::Task<void> OpenGemOfferScreen(Thornvale::UI::UIController& ui);

}  // namespace Gameplay::UI
