#pragma once
#include <memory>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"

namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Bowfolk {

// On the main menu's daily reward button: a click opens the free-reward popup, which then
// reports the show reason "tap".
class DailyRewardOpenButton final : public Engine::Component {
    BOWFOLK_COMPONENT(DailyRewardOpenButton)

public:
    static constexpr std::string_view kShowReason = "tap";

    void Open();

    void Inject(Engine::Injector& injector) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static Engine::Task<void> OpenPopup(Thornvale::UI::UIController& ui);

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Connection click_;
};

}  // namespace Bowfolk
