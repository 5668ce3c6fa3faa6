/*
 * Presents the boss banner and ties an icon to the first boss found among the enemy's units. Setup
 * looks for that boss at once and otherwise retries on unit changes until TrySetupBoss succeeds.
 * Awake leaves the screen transparent and closed to input; OnStartShow switches on the banner and
 * its animators, and a coroutine reveals them a frame later.
 */
#include "screens/battle/ui_boss_screen.h"

#include "battle/sides/ai_controller.h"
#include "battle/units/boss.h"
#include "battle/units/unit.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/routines/coroutine.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/canvas_group.h"
#include "screens/battle/icon_in_world_pos.h"

namespace Bowfolk {

void UIBossScreen::UseEnemy(AIController* enemy) {
    enemy_ = enemy;
}

void UIBossScreen::Inject(Engine::Injector& injector) {
    UIScreen::Inject(injector);
    enemy_ = injector.TryGet<AIController>().get();
}

void UIBossScreen::Visit(Engine::FieldVisitor& v) {
    UIScreen::Visit(v);
    v.Field("animators", animators_);
    v.Field("bossScreen", bossScreen_);
    v.Field("bossIcon", bossIcon_);
    v.Field("canvasGroup", canvasGroup_);
}

void UIBossScreen::Awake() {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
    }
    if (Engine::GameObject* banner = bossScreen_.Get()) banner->SetActive(false);
    if (IconInWorldPos* icon = bossIcon_.Get()) icon->gameObject().SetActive(false);
}

void UIBossScreen::Setup() {
    if (TrySetupBoss()) return;
    // The boss may not be spawned yet.
    if (AIController* enemy = enemy_.Get())
        unitsChanged_ = enemy->OnUnitsStateChanged().Subscribe([this] { OnUnitsChanged(); });
}

// The result tells whether the search is over, not whether an icon is shown: a boss found without
// an icon to place also gives true, which ends the retries.
bool UIBossScreen::TrySetupBoss() {
    AIController* enemy = enemy_.Get();
    if (!enemy) return false;
    for (Unit* unit : enemy->GetUnits()) {
        Boss* boss = unit ? unit->gameObject().GetComponent<Boss>() : nullptr;
        if (!boss) continue;
        IconInWorldPos* icon = bossIcon_.Get();
        if (!icon) return true;
        // The death handler holds a reference instead of the raw pointer, since the icon may be
        // gone by the time the unit dies.
        const Engine::Ref<IconInWorldPos> iconRef(icon);
        bossDead_ = unit->OnDead().Subscribe([iconRef] {
            if (IconInWorldPos* shown = iconRef.Get()) shown->Hide();
        });
        icon->Setup(boss->IconTransform());
        icon->gameObject().SetActive(true);
        return true;
    }
    return false;
}

void UIBossScreen::OnUnitsChanged() {
    // Ending the subscription here keeps later unit changes from attaching the icon again.
    if (TrySetupBoss()) unitsChanged_.Disconnect();
}

void UIBossScreen::OnStartShow() {
    if (Engine::GameObject* banner = bossScreen_.Get()) banner->SetActive(true);
    for (const auto& ref : animators_)
        if (Engine::Animator* animator = ref.Get()) animator->SetEnabled(true);
    Engine::StartCoroutine(*this, RevealNextFrame());
}

Engine::Routine UIBossScreen::RevealNextFrame() {
    // The animators enabled in OnStartShow get a frame before the group turns opaque.
    co_await Engine::NextFrame{};
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
    }
}

void UIBossScreen::OnDestroy() {
    // The unit handler captures this, so it has to be cut before the screen goes.
    unitsChanged_.Disconnect();
    bossDead_.Disconnect();
    UIScreen::OnDestroy();
}

}  // namespace Bowfolk
