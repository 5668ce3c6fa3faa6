#pragma once
#include <memory>

#include "slingshot/contracts/i_slingshot_tickets_pass.h"

namespace Engine {
class Injector;
}
namespace Thornvale::Wallet {
class IWallet;
}

namespace SlingshotGame {

// Checks for and spends the one slingshot ticket of a launch.
class SlingshotTicketsPass final : public ISlingshotTicketsPass {
public:
    SlingshotTicketsPass() = default;
    explicit SlingshotTicketsPass(std::shared_ptr<Thornvale::Wallet::IWallet> wallet)
        : wallet_(std::move(wallet)) {}
    void Inject(Engine::Injector& injector);

    bool HaveTickets() const override;
    bool TrySpendTicket() override;

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

}  // namespace SlingshotGame
