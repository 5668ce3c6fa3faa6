/*
 * Connects the battle's sides to their bars once, in Start, from references that Inject or Use
 * must have supplied before. After that the bars follow their owners by themselves, and this
 * component takes no further part in their updates. The god label is filled separately and depends
 * only on the god service.
 */
#include "screens/battle/ui_health_bar_controller.h"

#include <string>

#include "battle/level/level.h"
#include "battle/level/level_pack.h"
#include "battle/sides/ai_controller.h"
#include "battle/sides/player_controller.h"
#include "battle/units/unit.h"
#include "battle/units/unit_settings.h"
#include "collection/gods/god_level_access.h"
#include "collection/gods/ui/ui_god_bar_info.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "screens/battle/ui_health_bar.h"

namespace Bowfolk {

namespace {

// The player's side icon: the helmet its archer units' settings name (they are made from the
// level's armament skin); empty while the castle has no unit yet.
std::string PlayerIcon(PlayerController& player) {
    // The first unit with a non-empty helmet name decides; null units and units without settings
    // are passed over.
    for (Unit* unit : player.GetUnits())
        if (unit && unit->Settings() && !unit->Settings()->helmetImage.empty())
            return unit->Settings()->helmetImage;
    return {};
}

}  // namespace

void UIHealthBarController::Inject(Engine::Injector& injector) {
    // The sides and the level are kept as Refs and checked again in Start, while the god service
    // is held by shared pointer.
    player_ = injector.TryGet<PlayerController>().get();
    enemy_ = injector.TryGet<AIController>().get();
    level_ = injector.TryGet<Level>().get();
    gods_ = injector.TryGet<GodLevelAccess>();
}

void UIHealthBarController::Use(PlayerController* player, AIController* enemy, Level* level,
                                std::shared_ptr<GodLevelAccess> gods) {
    player_ = player;
    enemy_ = enemy;
    level_ = level;
    gods_ = std::move(gods);
}

void UIHealthBarController::Visit(Engine::FieldVisitor& v) {
    v.Field("playerBar", playerBar_);
    v.Field("aiBar", aiBar_);
    v.Field("godBar", godBar_);
}

void UIHealthBarController::Start() {
    if (UIHealthBar* bar = playerBar_.Get()) {
        // The icon is read once here, so units that join later do not change it. With an empty
        // name Setup leaves the icon's present sprite alone.
        PlayerController* player = player_.Get();
        if (player)
            bar->Setup({player}, PlayerIcon(*player), true);
        else
            Engine::Log::Error("[UIHealthBarController] There is no player side; its bar stays as it is");
    }
    if (UIHealthBar* bar = aiBar_.Get()) {
        AIController* enemy = enemy_.Get();
        const Level* level = level_.Get();
        // Either a missing level or a missing pack ends in an empty name, and the enemy's bar is
        // still set up.
        const std::string icon = level && level->Pack() ? level->Pack()->helmetImage : std::string();
        if (enemy)
            bar->Setup({enemy}, icon, false);
        else
            Engine::Log::Error("[UIHealthBarController] There is no enemy side; its bar stays as it is");
    }
    SetupGodBar();
}

void UIHealthBarController::SetupGodBar() {
    Gameplay::UI::UIGodBarInfo* label = godBar_.Get();
    if (!label) return;
    // A missing service and a missing selection take the same path, so past the check below gods_
    // is known to be non-null.
    const Thornvale::Bowfolk::GodAsset* god = gods_ ? gods_->GetSelectedGod() : nullptr;
    if (!god) {
        label->gameObject().SetActive(false);
        return;
    }
    // Switched on again explicitly, so a call after a god is chosen brings back a label hidden by
    // an earlier one.
    label->gameObject().SetActive(true);
    // The service counts levels from 0, so a stored 2 is shown as 3.
    label->Setup(god->Name, gods_->GetGodLevel(god) + 1);
}

}  // namespace Bowfolk
