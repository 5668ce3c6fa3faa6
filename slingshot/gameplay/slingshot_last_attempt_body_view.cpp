/*
 * Turns a copy of the stuntman into a stone figure with the outfit and pose of a saved attempt.
 * Restore loads the material and checks the hierarchy before it changes anything, then applies the
 * outfit, then the pose, and paints last. A failure returns false after a warning, and the service
 * then destroys the copy.
 */
#include "slingshot/gameplay/slingshot_last_attempt_body_view.h"

#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/renderer.h"
#include "engine/serialization/field_visitor.h"
#include "slingshot/gameplay/slingshot_body_pose.h"
#include "slingshot/gameplay/slingshot_stuntman_cloth.h"

namespace SlingshotGame {

namespace {

// The dynamic_cast accepts T and whatever derives from it, so a test for Engine::Renderer lets a
// MeshRenderer through as well.
template <typename T>
bool Is(const Engine::Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

}  // namespace

void SlingshotLastAttemptBodyView::Visit(Engine::FieldVisitor& v) {
    v.Field("statueMaterial", statueMaterial);
}

bool SlingshotLastAttemptBodyView::IsVisualOnly() const {
    bool gameplay = false;
    bool foreign = false;
    gameObject().VisitHierarchy(true, [&](const Engine::GameObject& go) {
        for (const auto& owned : go.components()) {
            const Engine::Component* c = owned.get();
            // An empty component slot counts as foreign, so a hierarchy with a hole in it is
            // refused.
            if (!c) {
                foreign = true;
                continue;
            }
            if (Is<Engine::Rigidbody>(c) || Is<Engine::Collider>(c) || Is<Engine::Joint>(c) ||
                Is<Engine::Animator>(c)) {
                gameplay = true;
                // One gameplay component already decides the result, so the other components of
                // this object need no look.
                return false;
            }
            if (Is<Engine::Transform>(c) || Is<Engine::MeshFilter>(c) || Is<Engine::Renderer>(c) ||
                Is<SlingshotLastAttemptBodyView>(c) || Is<SlingshotStuntmanClothSet>(c))
                continue;
            // The pointer is needed here, not just the type: an enabled controller has to fall
            // through and count as foreign.
            if (const auto* cloth = dynamic_cast<const SlingshotStuntmanUpgradeCloth*>(c);
                cloth && !cloth->enabled())
                continue;
            foreign = true;
        }
        return true;
    });
    return !gameplay && !foreign;
}

std::shared_ptr<Engine::Material> SlingshotLastAttemptBodyView::LoadStatueMaterial() const {
    // An empty name gives null without asking the asset system, and Restore treats that null as a
    // refusal.
    if (statueMaterial.empty()) return nullptr;
    return world().GetOrCreateSystem<Engine::RenderAssets>().LoadMaterial(statueMaterial);
}

bool SlingshotLastAttemptBodyView::Restore(const SlingshotAttemptBodyData& data) {
    const std::shared_ptr<Engine::Material> material = LoadStatueMaterial();
    if (!material || !IsVisualOnly()) {
        Engine::Log::Warning(kNeedsRebuilding);
        return false;
    }
    for (SlingshotStuntmanUpgradeCloth* cloth :
         gameObject().GetComponentsInChildren<SlingshotStuntmanUpgradeCloth>(true)) {
        cloth->SetEnabled(false);
        // A copy that has not woken yet has not gathered its outfits; it gathers them as its own
        // waking would.
        if (cloth->ClothSets.empty())
            for (SlingshotStuntmanClothSet* set :
                 SlingshotStuntmanUpgradeCloth::FindCloth(cloth->gameObject()))
                cloth->ClothSets.emplace_back(set);
        cloth->ApplyCloth(data.ClothIndex, false);
    }
    // By this point the copy already wears the saved outfit, so after a refused pose it is half
    // changed and has to be thrown away.
    if (!SlingshotBodyPose::TryApply(transform(), &data)) {
        Engine::Log::Warning(kIncompatiblePose);
        return false;
    }
    for (Engine::Renderer* renderer : gameObject().GetComponentsInChildren<Engine::Renderer>(true)) {
        // Only mesh renderers get the stone material; other kinds are switched off, or they would
        // still be drawn in their own look.
        if (!Is<Engine::MeshRenderer>(renderer)) {
            renderer->SetEnabled(false);
            continue;
        }
        // Named materials load first, so the statue keeps as many slots as the mesh draws with.
        renderer->ResolveMaterialNames();
        // A renderer with three slots gets a list of three entries that share the one material.
        renderer->SetSharedMaterials(
            std::vector<std::shared_ptr<Engine::Material>>(renderer->sharedMaterials().size(), material));
    }
    return true;
}

}  // namespace SlingshotGame
