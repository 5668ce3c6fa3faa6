#pragma once
#include <cstdint>
#include <memory>

#include "collection/start_buffs/start_buff.h"

namespace Bowfolk {
class AIArmyService;
class AIBowfolkService;
}  // namespace Bowfolk

namespace Bowfolk::StartBuffs {

// Every enemy standing when the battle starts pays twice its kill gold.
class DoubleGoldBuff final : public StartBuff {
    BOWFOLK_COMPONENT(DoubleGoldBuff)

public:
    static constexpr const char* kAdPlacement = "start_buff_double_gold";

    DoubleGoldBuff() { adPlacement_ = kAdPlacement; }

    // Only the enemies present now are doubled; later summons pay their own gold.
    void Apply() override;

    // Outside a container; either may be null.
    void UseEnemies(std::shared_ptr<AIBowfolkService> archers, std::shared_ptr<AIArmyService> army);

    void Inject(Engine::Injector& injector) override;

protected:
    int32_t FreeUses() const override;
    void SetFreeUses(int32_t count) override;

private:
    std::shared_ptr<AIBowfolkService> archers_;
    std::shared_ptr<AIArmyService> army_;
};

}  // namespace Bowfolk::StartBuffs
