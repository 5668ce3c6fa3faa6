/*
 * Shows the free ticket offer and keeps the command locked until the offer has an outcome: bought,
 * closed, failed, or gone with its scene. Execute checks whether an offer may open, takes the lock
 * and starts RunOffer, a coroutine that waits frame by frame and releases the lock as its last
 * step. OnTicketBought runs during that wait and sets ticketPurchased, which RunOffer reads
 * afterwards to choose between going on and returning to the menu. One request id links the opened
 * signal to the closed one.
 */
#include "slingshot/flow/slingshot_show_ticket_offer_command.h"

#include <exception>

#include "engine/core/connection.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/di/injector.h"
#include "engine/di/signal_bus.h"
#include "engine/log/log.h"
#include "engine/random/uuid.h"
#include "engine/routines/tasks.h"
#include "framework/commands/provider.h"
#include "framework/ui/failure_text.h"
#include "framework/ui/ui_controller.h"
#include "persistence/configs/features_config.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"

namespace SlingshotGame {

void SlingshotShowTicketOfferCommand::Inject(Engine::Injector& injector) {
    UIControllerProvider = injector.TryGet<Thornvale::Core::IProvider<Thornvale::UI::UIController>>();
    ShooterProvider = injector.TryGet<Thornvale::Core::IProvider<SlingshotShooter>>();
    TicketsPass = injector.TryGet<ISlingshotTicketsPass>();
    SignalBus = injector.TryGet<Engine::SignalBus>();
    FeaturesConfig = injector.TryGet<Thornvale::Bowfolk::FeaturesConfig>();
    World = injector.container().world();
}

void SlingshotShowTicketOfferCommand::SwitchToMenu() {
    if (SignalBus) SignalBus->Fire<SlingshotSwitchToMenu>();
}

void SlingshotShowTicketOfferCommand::Execute() {
    // A missing config counts as switched off. This return and the next one come before Lock, so
    // they have nothing to release.
    if (!FeaturesConfig || !FeaturesConfig->SlingshotModeEnabled) {
        SwitchToMenu();
        return;
    }
    Thornvale::UI::UIController* ui = UIControllerProvider ? UIControllerProvider->instance() : nullptr;
    // An offer already on screen is left to the run that opened it; this call sends no signal and
    // takes no lock.
    if (ui && ui->HasActiveScreen<SlingshotUITicketsOfferFree>()) return;
    Lock();
    std::string requestId = Engine::Uuid::NewText();
    if (SignalBus) SignalBus->Fire(SlingshotTicketOfferOpened(requestId));
    // The task is detached, so it gets a shared pointer that keeps the command alive until it
    // ends; the command must therefore be owned by a shared_ptr. The id is moved only now, after
    // the opened signal has used it.
    RunOffer(std::static_pointer_cast<SlingshotShowTicketOfferCommand>(shared_from_this()),
             std::move(requestId))
        .Forget();
}

// Being static with parameters by value, the coroutine keeps its own copies of both across every
// suspension.
Engine::Task<void> SlingshotShowTicketOfferCommand::RunOffer(
    std::shared_ptr<SlingshotShowTicketOfferCommand> self, std::string requestId) {
    // The command can run again, so the result of an earlier offer must not count for this one.
    self->ticketPurchased = false;
    self->offer = {};
    std::exception_ptr failure;
    bool unavailable = false;
    bool sceneGone = false;
    // Both connections are declared outside the try block so that they can be cut below whichever
    // way it ends.
    Engine::Connection bought;
    Engine::Connection closing;
    try {
        Thornvale::UI::UIController* ui =
            self->UIControllerProvider ? self->UIControllerProvider->instance() : nullptr;
        SlingshotUITicketsOfferFree* screen =
            ui ? co_await ui->AddScreenAsync<SlingshotUITicketsOfferFree>(
                     std::string(SlingshotUITicketsOfferFree::kAddressableKey))
               : nullptr;
        if (!screen) {
            unavailable = true;
        } else {
            self->offer = Engine::Ref<SlingshotUITicketsOfferFree>(screen);
            screen->SetShowReason("not_enough_tickets");
            bought = screen->TicketBought().Subscribe([command = self.get()] { command->OnTicketBought(); });
            bool closed = false;
            // Connected before Show, so that a close raised while showing is not missed.
            closing = screen->OnClosed().Subscribe([&closed] { closed = true; });
            screen->Show();
            // Until it has closed, or is gone with its scene, which closes nothing.
            while (!closed) {
                // The reference turns empty when the screen is destroyed, and no closed event can
                // then end the loop. Since closed is tested first, a screen that closed and was
                // then destroyed still counts as closed.
                if (!self->offer.Get() || !self->World) {
                    sceneGone = true;
                    break;
                }
                co_await Engine::Tasks::NextFrame(*self->World);
            }
        }
    } catch (const Engine::OperationCanceled&) {
        // The screen controller went with its scene before the offer could show.
        sceneGone = true;
        // A cancel before the screen arrived leaves the offer empty, so it is reported as
        // unavailable. If the screen still exists, it is treated like a close without a ticket.
        unavailable = !self->offer.Get() && !self->ticketPurchased;
    } catch (...) {
        failure = std::current_exception();
    }
    // Cut before any signal or the unlock, so that a late screen event can not reach a finished
    // run.
    bought.Disconnect();
    closing.Disconnect();
    // A failure wins over the other outcomes and returns to the menu even after a purchase. A
    // purchase without a failure matches no branch: no closed signal is sent and the mode stays
    // where it is.
    if (failure) {
        if (self->SignalBus) self->SignalBus->Fire(SlingshotTicketOfferClosed(requestId, true));
        Engine::Log::Error("[SlingshotShowTicketOfferCommand] The ticket offer failed: {}",
                           Thornvale::UI::FailureText(failure));
        self->SwitchToMenu();
    } else if (unavailable) {
        if (self->SignalBus) self->SignalBus->Fire(SlingshotTicketOfferClosed(requestId, true));
        if (!sceneGone) self->SwitchToMenu();
    } else if (!self->ticketPurchased) {
        if (self->SignalBus) self->SignalBus->Fire(SlingshotTicketOfferClosed(requestId, false));
        // With the scene gone there is no menu to go back to.
        if (!sceneGone) self->SwitchToMenu();
    }
    self->Unlock();
}

void SlingshotShowTicketOfferCommand::OnTicketBought() {
    // An event that finds no ticket leaves the flag down, so a later one can still succeed; after
    // the first success, repeats do nothing.
    if (ticketPurchased || !TicketsPass || !TicketsPass->HaveTickets()) return;
    ticketPurchased = true;
    if (SlingshotShooter* shooter = ShooterProvider ? ShooterProvider->instance() : nullptr)
        shooter->ConfirmTicketPurchase();
    if (Thornvale::UI::UIController* ui = UIControllerProvider ? UIControllerProvider->instance() : nullptr)
        ui->UpdateNodes();
}

}  // namespace SlingshotGame
