#pragma once
#include <memory>

#include "collection/contracts/i_hero_cage_service.h"
#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
class Image;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
}
namespace Thornvale::Settings {
template <typename T>
class ISettingsInstance;
}

namespace Thornvale::Bowfolk::HeroCage {
class HeroCageService;
namespace Settings {
class HeroCageSettings;
}
}  // namespace Thornvale::Bowfolk::HeroCage

namespace Thornvale::Bowfolk::HeroCage::UI {

// The main menu's hero cage button: shows the active cage's picture, carries a badge while
// unspent keys are held, and opens the cage popup.
class UIHeroCageButton final : public Engine::Component, public ::Bowfolk::IHeroCageButton {
    BOWFOLK_COMPONENT(UIHeroCageButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    void UpdateView() override;
    // Opens and shows the cage popup.
    void OnClicked();

    Engine::Image* icon() const { return icon_.Get(); }
    Engine::GameObject* indicator() const { return indicator_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Task<void> OpenPopup();

    std::shared_ptr<HeroCageService> service_;
    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> controllers_;
    std::shared_ptr<Thornvale::Settings::ISettingsInstance<Settings::HeroCageSettings>> settings_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::GameObject> marker_;
    Engine::Ref<Engine::GameObject> indicator_;
    Engine::Connection stateChanged_;
    Engine::Connection clicked_;
};

}  // namespace Thornvale::Bowfolk::HeroCage::UI
