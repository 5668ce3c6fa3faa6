#pragma once
#include <cstdint>
#include <memory>

#include "collection/start_buffs/start_buff.h"

namespace Bowfolk {
class Castle;
class Level;
class PlayerBowfolkService;
class PlayerController;
}  // namespace Bowfolk

namespace Bowfolk::StartBuffs {

// Raises the player's castle by its bonus annex for one battle and fills the annex's slots with
// extra archers, so the first volley already has them.
class CastleBuff final : public StartBuff {
    BOWFOLK_COMPONENT(CastleBuff)

public:
    static constexpr const char* kAdPlacement = "start_buff_castle";

    CastleBuff() { adPlacement_ = kAdPlacement; }

    void Apply() override;

    int32_t UnitsCount() const { return unitsCount_; }
    void SetUnitsCount(int32_t count) { unitsCount_ = count; }
    // Outside a container; the level may be null (the player's own castle and the zones' kinds).
    void UseBattle(Level* level, std::shared_ptr<PlayerBowfolkService> bowfolk, PlayerController* player);

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    int32_t FreeUses() const override;
    void SetFreeUses(int32_t count) override;

private:
    Castle* PlayerCastle() const;

    Engine::Ref<Level> level_;
    std::shared_ptr<PlayerBowfolkService> bowfolk_;
    Engine::Ref<PlayerController> player_;
    int32_t unitsCount_ = 8;
};

}  // namespace Bowfolk::StartBuffs
