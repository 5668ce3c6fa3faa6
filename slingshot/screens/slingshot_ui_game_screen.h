#pragma once
#include <memory>
#include <string>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class DiContainer;
class GameObject;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotShooter;
enum class SlingshotShooterState;

// The mode's in-flight screen, open while an attempt runs: the aiming and steering tutorials,
// the joystick, the steering and jetpack indications and the boost button.
class SlingshotUIGameScreen final : public Thornvale::UI::UIScreen {
    BOWFOLK_COMPONENT(SlingshotUIGameScreen)

public:
    static constexpr const char* kDefaultJetpackIndicationTemplate = "UI/Screens/Widget_SlingshotJetpackIndication";

    void Inject(Engine::Injector& injector) override;
    // Outside a container (tests): the shooter only, no indication made.
    void Use(std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> shooter) { Shooter_ = std::move(shooter); }
    void Visit(Engine::FieldVisitor& v) override;

    void RefreshTutorials(SlingshotShooterState state);
    bool IsFlyTutorialDismissed() const { return isFlyTutorialDismissed_; }

protected:
    void Start() override;

private:
    void DismissFlyTutorial();

    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter_;
    Engine::DiContainer* Instantiator_ = nullptr;
    Engine::Ref<Engine::GameObject> aimTutorial_;
    Engine::Ref<Engine::GameObject> flyTutorial_;
    std::string jetpackIndication_ = kDefaultJetpackIndicationTemplate;
    bool isFlyTutorialDismissed_ = false;
    Engine::Connection stateChanged_;
    Engine::Connection flightDragStarted_;
};

}  // namespace SlingshotGame
