#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_screen.h"

namespace Engine {
class Button;
class SignalBus;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}

namespace SlingshotGame {

class SlingshotPrizesService;
class SlingshotShooter;

// What the win and lose screens share: the attempt's distance and coins, and one continue button
// that settles the attempt's rewards into the wallet and goes on. The screen remembers the attempt
// it was opened for, so a late press can not settle another one.
class SlingshotUIResultScreen : public Thornvale::UI::UIScreen {
public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Settles the rewards and fires the screen's going-on signal, once.
    void Continue();
    int AttemptId() const { return attemptId_; }

protected:
    // The screen's signal: SlingshotLevelCompleted or SlingshotLevelFailed.
    virtual void FireGoingOn(Engine::SignalBus& bus) = 0;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<SlingshotPrizesService> Prizes;
    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> ShooterProvider;
    Engine::Ref<Engine::Text> distanceText_;
    Engine::Ref<Engine::Text> coinsText_;
    Engine::Ref<Engine::Button> continueButton_;
    Engine::Connection clicked_;
    int attemptId_ = 0;
    bool wentOn_ = false;
};

}  // namespace SlingshotGame
