#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}

namespace Thornvale::Bowfolk::Meta::DailyRewards {

class DailyRewards;

// The main menu's calendar button: hidden until the calendar unlocks, then "Day N" with a
// marker while a day can be taken; a press opens the calendar window.
class DailyRewardsButton final : public Engine::Component {
    BOWFOLK_COMPONENT(DailyRewardsButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void UpdateView();
    void OnButtonClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<DailyRewards> calendar_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> marker_;
    Engine::Ref<Engine::Text> label_;
    std::vector<Engine::Connection> calendarEvents_;
    Engine::Connection clicked_;
};

}  // namespace Thornvale::Bowfolk::Meta::DailyRewards
