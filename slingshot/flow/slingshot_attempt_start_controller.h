#pragma once
#include <memory>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/routines/task.h"
#include "slingshot/contracts/i_slingshot_attempt_starter.h"

namespace Engine {
class Injector;
class SignalBus;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::UI {
class UIController;
class UIScreen;
}  // namespace Thornvale::UI

namespace SlingshotGame {

class ISlingshotInputReceiver;
class SlingshotShooter;

// The scene's gate between the mode's screens and its touches: the registered menu waits for the
// first touch, which starts an attempt and brings the game screen; a ticket offer, another popup
// or the end of the shot keep touches away from the game. A generation counter makes the late
// game screen of an attempt that already ended harmless.
class SlingshotAttemptStartController final
    : public ISlingshotAttemptStarter,
      public Engine::IInitializable,
      public Engine::IDisposable,
      public std::enable_shared_from_this<SlingshotAttemptStartController> {
public:
    struct Services {
        Engine::SignalBus* SignalBus = nullptr;
        std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> Shooter;
        std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UI;
        std::shared_ptr<ISlingshotInputReceiver> Input;
    };

    void Inject(Engine::Injector& injector);
    void Use(Services services) { s_ = std::move(services); }
    void Initialize() override;
    void Dispose() override;

    bool CanReceiveInput() const override;
    bool TryStartAttempt() override;
    void RegisterMenu(SlingshotUIMenuScreen* screen) override;
    void UnregisterMenu(SlingshotUIMenuScreen* screen) override;

    bool IsPlaying() const { return playing_; }
    bool IsTicketOfferPending() const { return ticketOfferPending_; }
    int Generation() const { return generation_; }

private:
    SlingshotShooter* Shooter() const;
    Thornvale::UI::UIController* UI() const;
    void StopAttempt();
    void OnTicketOfferRequested();
    void OnScreenClosing(Thornvale::UI::UIScreen* screen);
    void CancelDrag();
    void WatchClosingScreens();
    static Engine::Task<void> ShowGameScreen(std::shared_ptr<SlingshotAttemptStartController> self,
                                             int version);

    Services s_;
    Engine::Ref<SlingshotUIMenuScreen> menu_;
    bool playing_ = false;
    bool disposed_ = false;
    bool ticketOfferPending_ = false;
    int generation_ = 0;
    std::vector<Engine::Connection> subscriptions_;
    Engine::Ref<Thornvale::UI::UIController> watchedUI_;
    Engine::Connection screenClosing_;
};

}  // namespace SlingshotGame
