/*
 * Steps the registered animators from one Update hook and caches controllers by asset name. The
 * list holds plain pointers, so an animator has to be removed before it dies. Animators may come
 * and go while the pass runs: removal leaves a null hole that is swept afterwards, and additions
 * land behind the range being walked.
 */
#include "engine/animation/animator_system.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    hook_ = world.AddHook(FramePhase::Update, kAnimatorHookOrder, [this] { Update(); });
}

AnimatorSystem::~AnimatorSystem() = default;

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    // Erasing during a pass would shift later animators down and make the loop skip one, so the
    // slot is only emptied.
    for (Animator*& a : animators_) {
        if (a == &animator) {
            a = nullptr;
            hasHoles_ = true;
        }
    }
    if (!updating_) {
        std::erase(animators_, nullptr);
        hasHoles_ = false;
    }
}

size_t AnimatorSystem::count() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Update() {
    updating_ = true;
    // Animators enabled during the pass wait for the next frame.
    const size_t n = animators_.size();
    // Walks by index because an Add during the pass may reallocate the vector and would invalidate
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (!a || !a->isActiveAndEnabled()) continue;
        const Time& t = world_.time();
        a->Update(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime()
                                                                      : t.deltaTime());
    }
    updating_ = false;
    if (hasHoles_) {
        std::erase(animators_, nullptr);
        hasHoles_ = false;
    }
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(std::string_view assetName) {
    if (const auto it = controllers_.find(assetName); it != controllers_.end()) return it->second;
    auto controller = AnimatorController::Load(world_.GetOrCreateSystem<AssetStore>(), assetName);
    // A failed load is not cached, so the next request tries the store again.
    if (controller) controllers_.emplace(std::string(assetName), controller);
    return controller;
}

}  // namespace Engine
