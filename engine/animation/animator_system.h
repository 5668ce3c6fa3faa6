#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/world.h"

namespace Engine {

class Animator;

// Order of the animator update in the Update phase: after the tweens, so a tweened layer
// weight or parameter counts in the same frame.
inline constexpr int kAnimatorHookOrder = HookOrder::Tweens + 100;

// Updates a world's enabled animators once a frame (in the order they were enabled) and keeps
// the controllers read from the asset store, one copy per asset name.
class AnimatorSystem : public WorldSystem {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t count() const;

    // The controller of an asset, read once; null (after the store's error line) when missing.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view assetName);

private:
    void Update();

    World& world_;
    std::vector<Animator*> animators_;
    bool hasHoles_ = false;
    bool updating_ = false;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    Connection hook_;
};

}  // namespace Engine
