#pragma once
#include <functional>
#include <string>

#include "economy/reward_particles/reward_particles_types.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class RectTransform;
}
namespace Gameplay::UI {
class RewardType;
}
namespace Thornvale::Bowfolk::UI {
class ParticlesAttractors;
}

namespace Bowfolk {

// A reward won in the world that releases a group of flying icons (UIResource) towards a
// counter and reports each arrival, then removes itself once the last one is in.
class RewardObjectUI : public Engine::Component {
    BOWFOLK_COMPONENT(RewardObjectUI)

public:
    // Sends `count` icons from `begin` to `end`: `onPartReward` for each arrival, `callback`
    // after the last. Fewer than one icon completes at once, as there is nothing to wait for.
    virtual void Reward(int count, Engine::Transform* begin, Engine::RectTransform* end,
                        std::function<void()> onPartReward, std::function<void()> callback);

    void Visit(Engine::FieldVisitor& v) override;

    // Makes the reward type's flying object under `parent` and sends the icons of `value` from it
    // to `end`. A type with no such object (or one whose template has no RewardObjectUI) is one
    // error: nothing flies and `callback` runs at once, so the reward still completes. Returns
    // the object that flies, or null.
    static RewardObjectUI* Spawn(Engine::World& world, const Gameplay::UI::RewardType& type, float value,
                                 Engine::Transform& parent, Engine::RectTransform* end,
                                 std::function<void()> onPartReward, std::function<void()> callback);

    // The counter the reward particles of `key` fly to (the currency node's attractor spot), as
    // the target of flying icons; null, after an error line, when none is on screen.
    static Engine::RectTransform* CounterFor(const Thornvale::Bowfolk::UI::ParticlesAttractors& attractors,
                                             Thornvale::Bowfolk::UI::AttractorKey key);

private:
    std::string resourcePrefab_;
    Engine::Ref<Engine::GameObject> trail_;
};

}  // namespace Bowfolk
