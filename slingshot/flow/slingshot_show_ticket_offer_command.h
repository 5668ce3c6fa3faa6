#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/task.h"
#include "framework/commands/lockable_command.h"

namespace Engine {
class Injector;
class SignalBus;
class World;
}  // namespace Engine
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

class ISlingshotTicketsPass;
class SlingshotShooter;
class SlingshotUITicketsOfferFree;

// A launch found no ticket: the free ticket offer opens and holds the chain until it closes. A
// bought ticket lets the attempt go on with the shooter reset; closing without one, or an offer
// that can not be shown, returns the mode to its menu. The chain is released on every way out,
// also when the scene goes with the offer open.
class SlingshotShowTicketOfferCommand final : public Thornvale::Core::LockableCommand {
public:
    void Inject(Engine::Injector& injector);
    // The offer's ticket-bought event: the first one that finds a ticket resets the shooter.
    void OnTicketBought();
    bool TicketPurchased() const { return ticketPurchased; }

protected:
    void Execute() override;

private:
    static Engine::Task<void> RunOffer(std::shared_ptr<SlingshotShowTicketOfferCommand> self,
                                       std::string requestId);
    void SwitchToMenu();

    std::shared_ptr<Thornvale::Core::IProvider<Thornvale::UI::UIController>> UIControllerProvider;
    std::shared_ptr<Thornvale::Core::IProvider<SlingshotShooter>> ShooterProvider;
    std::shared_ptr<ISlingshotTicketsPass> TicketsPass;
    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> FeaturesConfig;
    Engine::World* World = nullptr;

    bool ticketPurchased = false;
    Engine::Ref<SlingshotUITicketsOfferFree> offer;
};

}  // namespace SlingshotGame
