/*
 * Combines the canvas groups from an object up through its ancestors into one alpha and two flags.
 * The three Effective queries share a single upward walk and recompute on each call. A flag setter
 * that really changes its value marks the UI system's targets dirty.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <typename F>
void ForEachGroupUp(const GameObject& gameObject, F&& fn) {
    for (const Transform* t = &gameObject.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            fn(*g);
            // The stop takes effect only after the other groups on the same object are visited, so
            // a group that ignores its parents still counts itself and its neighbours.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetInteractable(bool v) {
    if (v == interactable_) return;
    interactable_ = v;
    TargetsChanged();
}

void CanvasGroup::SetBlocksRaycasts(bool v) {
    if (v == blocksRaycasts_) return;
    blocksRaycasts_ = v;
    TargetsChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool v) {
    if (v == ignoreParentGroups_) return;
    ignoreParentGroups_ = v;
    TargetsChanged();
}

void CanvasGroup::TargetsChanged() const {
    // A world may have no UI system, and then there is nothing to mark.
    if (auto* ui = world().TryGetSystem<UiSystem>()) ui->MarkTargetsDirty();
}

float CanvasGroup::EffectiveAlpha(const GameObject& gameObject) {
    float a = 1.0f;
    // Alpha 0.5 inside a parent of 0.5 gives 0.25; with no group at all it stays 1.
    ForEachGroupUp(gameObject, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& gameObject) {
    bool on = true;
    ForEachGroupUp(gameObject, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& gameObject) {
    bool on = true;
    ForEachGroupUp(gameObject, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

void CanvasGroup::Visit(FieldVisitor& v) {
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
    if (!v.IsReading()) return;
    // Reading fills the field directly and bypasses SetAlpha, so the clamp is repeated here.
    alpha_ = Mathf::Clamp01(alpha_);
    TargetsChanged();
}

}  // namespace Engine
