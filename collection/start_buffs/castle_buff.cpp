/*
 * Once its tile is chosen, adds the bonus annex to the player's castle and mans its slots with
 * extra archers. Inject or UseBattle supplies the battle objects, and Apply, run when the buffs
 * screen begins to close, uses them. Apply works in a fixed order: annex, slot count, archers,
 * then the player's shooters and turn.
 */
#include "collection/start_buffs/castle_buff.h"

#include <algorithm>

#include "battle/level/level.h"
#include "battle/scene/castle.h"
#include "battle/scene/level_content.h"
#include "battle/sides/player_bowfolk_service.h"
#include "battle/sides/player_controller.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "persistence/game_saves/game_save_components.h"

namespace Bowfolk::StartBuffs {

void CastleBuff::Inject(Engine::Injector& injector) {
    StartBuff::Inject(injector);
    if (auto level = injector.TryGet<Level>()) level_ = level.get();
    bowfolk_ = injector.TryGet<PlayerBowfolkService>();
    if (auto player = injector.TryGet<PlayerController>()) player_ = player.get();
}

void CastleBuff::UseBattle(Level* level, std::shared_ptr<PlayerBowfolkService> bowfolk,
                           PlayerController* player) {
    level_ = level;
    bowfolk_ = std::move(bowfolk);
    player_ = player;
}

int32_t CastleBuff::FreeUses() const {
    return economy() ? economy()->CastleBuffCount() : 0;
}

void CastleBuff::SetFreeUses(int32_t count) {
    if (economy()) economy()->SetCastleBuffCount(count);
}

Castle* CastleBuff::PlayerCastle() const {
    // A level with content decides the answer, even when its castle is null; the player controller
    // is asked only when there is no level or no content.
    if (Level* level = level_.Get())
        if (LevelContent* content = level->PlayerContent()) return content->Castle();
    PlayerController* player = player_.Get();
    return player ? player->PlayerCastle() : nullptr;
}

void CastleBuff::Apply() {
    if (!IsActive()) return;
    Castle* castle = PlayerCastle();
    PlayerController* player = player_.Get();
    CastleModule* annex = castle ? castle->SubModule() : nullptr;
    // All three are checked before anything changes, so a failed buff leaves no half-raised
    // castle.
    if (!annex || !player || !bowfolk_) {
        Engine::Log::Error(
            "[CastleBuff] No player castle with a bonus annex, or no player side; the buff does nothing");
        return;
    }
    annex->gameObject().SetActive(true);
    castle->AddModule(annex);
    castle->SetupBounds();
    // The extra archers take the last slots, which the annex has just added.
    const int max = player->GetUnitMaxCount();
    const UnitArchetype* skin = level_ ? level_->Skin() : nullptr;
    int added = 0;
    // With max 20 and unitsCount_ 8 the slots are 13 to 20; with max 5 the start would be -2, so
    // it is raised to 1 and slots 1 to 5 are tried.
    for (int slot = std::max(max - unitsCount_ + 1, 1); slot <= max && unitsCount_ > 0; ++slot)
        if (bowfolk_->AddArcherOnIndex(skin, slot)) ++added;
    Engine::Log::Info("[CastleBuff] The annex joins the castle with {} more archers on slots up to {}", added,
                      max);
    // Comes after the loop, so the archers just added are there to be collected before the turn
    // starts.
    player->CollectShooters();
    player->StartTurn();
}

void CastleBuff::Visit(Engine::FieldVisitor& v) {
    StartBuff::Visit(v);
    v.Field("unitsCount", unitsCount_);
}

}  // namespace Bowfolk::StartBuffs
