/*
 * Decides when touches reach the slingshot game and turns the first one in the menu into an
 * attempt. A menu registers itself, TryStartAttempt swaps it for the playing state and announces
 * the start, and ShowGameScreen then brings the game screen asynchronously. A return to the menu
 * or an ending shot arrives as a signal and clears that state through StopAttempt. Each start,
 * stop and disposal raises generation_, by which a screen that loads late can tell that its
 * attempt is over.
 */
#include "slingshot/flow/slingshot_attempt_start_controller.h"

#include <exception>

#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "framework/commands/provider.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/ui_controller.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_input_service.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/screens/slingshot_ui_game_screen.h"
#include "slingshot/screens/slingshot_ui_menu_screen.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

namespace SlingshotGame {

void SlingshotAttemptStartController::Inject(Engine::Injector& injector) {
    Services s;
    s.SignalBus = &injector.container().signalBus();
    s.Shooter = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    s.UI = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    s.Input = injector.TryGet<ISlingshotInputReceiver>();
    s_ = std::move(s);
}

void SlingshotAttemptStartController::Initialize() {
    if (s_.SignalBus) {
        Engine::SignalBus& bus = *s_.SignalBus;
        subscriptions_.push_back(bus.Subscribe<SlingshotSwitchToMenu>([this] { StopAttempt(); }));
        subscriptions_.push_back(bus.Subscribe<SlingshotLevelFailing>([this] { StopAttempt(); }));
        subscriptions_.push_back(bus.Subscribe<SlingshotLevelCompleting>([this] { StopAttempt(); }));
        subscriptions_.push_back(
            bus.Subscribe<SlingshotTicketOfferRequested>([this] { OnTicketOfferRequested(); }));
    }
    WatchClosingScreens();
}

void SlingshotAttemptStartController::WatchClosingScreens() {
    // The scene's screen controller may register after the scene's services start.
    Thornvale::UI::UIController* ui = UI();
    // Several entry points call this, so a controller that is already watched is skipped and its
    // closing event is not subscribed to twice.
    if (disposed_ || !ui || watchedUI_.Get() == ui) return;
    watchedUI_ = Engine::Ref<Thornvale::UI::UIController>(ui);
    screenClosing_ =
        ui->ClosingEvent().Subscribe([this](Thornvale::UI::UIScreen* screen) { OnScreenClosing(screen); });
}

void SlingshotAttemptStartController::Dispose() {
    ++generation_;
    disposed_ = true;
    subscriptions_.clear();
    screenClosing_.Disconnect();
}

SlingshotShooter* SlingshotAttemptStartController::Shooter() const {
    return s_.Shooter ? s_.Shooter->instance() : nullptr;
}

Thornvale::UI::UIController* SlingshotAttemptStartController::UI() const {
    return s_.UI ? s_.UI->instance() : nullptr;
}

bool SlingshotAttemptStartController::CanReceiveInput() const {
    if (disposed_ || ticketOfferPending_) return false;
    const SlingshotShooter* shooter = Shooter();
    if (!shooter || !shooter->IsInputReady()) return false;
    const Thornvale::UI::UIController* ui = UI();
    if (ui && ui->HasInputOverlay<SlingshotUIMenuScreen, SlingshotUIGameScreen>()) return false;
    if (menu_.Get()) return true;
    // playing_ stays true until StopAttempt runs, so the shooter's state is what shuts the gate
    // between the end of the shot and the ending signal.
    return playing_ && shooter->State() != SlingshotShooterState::Finished;
}

bool SlingshotAttemptStartController::TryStartAttempt() {
    if (!CanReceiveInput()) return false;
    if (playing_) return true;
    SlingshotUIMenuScreen* menu = menu_.Get();
    if (!menu) return false;
    // The state changes before the signal and the menu's closing, so a handler that calls back in
    // finds the attempt already running.
    menu_ = {};
    playing_ = true;
    // With generation_ at 4 this attempt gets 5; a StopAttempt moves it on to 6, and a screen
    // arriving for 5 is then closed unshown.
    const int version = ++generation_;
    if (SlingshotShooter* shooter = Shooter()) shooter->ResetAttempt();
    if (s_.SignalBus) s_.SignalBus->Fire<SlingshotLevelStarted>();
    menu->Close(false);
    ShowGameScreen(shared_from_this(), version).Forget();
    return true;
}

Engine::Task<void> SlingshotAttemptStartController::ShowGameScreen(
    std::shared_ptr<SlingshotAttemptStartController> self, int version) {
    std::exception_ptr failure;
    try {
        Thornvale::UI::UIController* ui = self->UI();
        if (!ui) co_return;
        SlingshotUIGameScreen* screen = co_await ui->AddScreenAsync<SlingshotUIGameScreen>();
        if (!screen) co_return;
        // The wait may have outlasted the attempt. playing_ alone can not tell this attempt from a
        // later one, hence the version.
        if (self->disposed_ || !self->playing_ || self->generation_ != version) {
            screen->Close(true);
            co_return;
        }
        screen->Show();
    } catch (const Engine::OperationCanceled&) {
        co_return;  // the scene went first
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    Engine::Log::Error("[SlingshotAttemptStartController] The game screen could not be shown: {}",
                       Thornvale::UI::FailureText(failure));
    // Only the attempt that is still current goes back to the menu; a late failure of an older one
    // must not end its successor.
    if (!self->disposed_ && self->playing_ && self->generation_ == version && self->s_.SignalBus)
        self->s_.SignalBus->Fire<SlingshotSwitchToMenu>();
}

void SlingshotAttemptStartController::RegisterMenu(SlingshotUIMenuScreen* screen) {
    WatchClosingScreens();
    menu_ = Engine::Ref<SlingshotUIMenuScreen>(screen);
}

void SlingshotAttemptStartController::UnregisterMenu(SlingshotUIMenuScreen* screen) {
    // A menu that closes after another has registered leaves the newer one in place.
    if (menu_.Get() == screen) menu_ = {};
}

// Also forgets the menu, so touches are refused until the next RegisterMenu; a menu registered
// before this runs would be lost.
void SlingshotAttemptStartController::StopAttempt() {
    playing_ = false;
    ticketOfferPending_ = false;
    menu_ = {};
    ++generation_;
    CancelDrag();
}

void SlingshotAttemptStartController::OnTicketOfferRequested() {
    // The closing event is what lifts the flag set below. Without the subscription the gate would
    // stay shut until StopAttempt.
    WatchClosingScreens();
    ticketOfferPending_ = true;
    CancelDrag();
}

void SlingshotAttemptStartController::OnScreenClosing(Thornvale::UI::UIScreen* screen) {
    if (dynamic_cast<SlingshotUITicketsOfferFree*>(screen)) ticketOfferPending_ = false;
}

void SlingshotAttemptStartController::CancelDrag() {
    if (s_.Input) s_.Input->CancelDrag();
}

}  // namespace SlingshotGame
