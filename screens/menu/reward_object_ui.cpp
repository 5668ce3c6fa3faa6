/*
 * Releases a set of flying icons and counts them in. Spawn makes the object from a reward type's
 * template, then Reward creates the icons and hands each the same arrival callback; the last
 * arrival runs the final callback and destroys the object. An icon or object that cannot be made
 * still counts as progress, so the caller's callback runs even when nothing can fly. CounterFor
 * finds a target on screen for the icons.
 */
#include "screens/menu/reward_object_ui.h"

#include <memory>

#include "economy/reward_particles/particles_attractors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/template_instantiator.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/rect_transform.h"
#include "screens/menu/reward_type.h"
#include "screens/menu/ui_resource.h"

namespace Bowfolk {

void RewardObjectUI::Visit(Engine::FieldVisitor& v) {
    v.Field("resourcePrefab", resourcePrefab_);
    v.Field("trail", trail_);
}

void RewardObjectUI::Reward(int count, Engine::Transform* begin, Engine::RectTransform* end,
                            std::function<void()> onPartReward, std::function<void()> callback) {
    // Shared by every icon of this reward.
    auto left = std::make_shared<int>(count);
    // The callbacks may themselves remove this object, so it is looked up again through the Ref
    // before being destroyed.
    const Engine::Ref<Engine::GameObject> self(&gameObject());
    if (count < 1) {
        // No icon would ever arrive to finish the reward: it completes now.
        Engine::Log::Warning("[RewardObjectUI] '{}' was asked for {} icons; the reward completes at once",
                             gameObject().name(), count);
        if (callback) callback();
        if (Engine::GameObject* object = self.Get()) Engine::Destroy(object);
        return;
    }
    // Each icon is handed this closure, and its copies share one counter. With three icons the
    // count goes 2, 1, 0, and only the third arrival gets past the test to the final callback. It
    // does not capture this, so a late arrival touches no member of a removed object.
    auto arrived = [left, self, onPartReward = std::move(onPartReward), callback = std::move(callback)] {
        --*left;
        if (onPartReward) onPartReward();
        if (*left >= 1) return;
        if (callback) callback();
        if (Engine::GameObject* object = self.Get()) Engine::Destroy(object);
    };
    auto& instantiator = world().GetOrCreateSystem<Engine::TemplateInstantiator>();
    for (int i = 0; i < count; ++i) {
        if (Engine::GameObject* trail = trail_.Get()) trail->SetActive(false);
        Engine::InstantiateOptions options;
        options.parent = &transform();
        options.position = transform().position();
        options.rotation = Engine::Quaternion::identity();
        Engine::GameObject* made =
            resourcePrefab_.empty() ? nullptr : instantiator.Instantiate(resourcePrefab_, options);
        UIResource* icon = made ? made->GetComponent<UIResource>() : nullptr;
        if (!icon) {
            Engine::Log::Error(
                "[RewardObjectUI] '{}' makes no UIResource icon from '{}'; the icon counts as arrived",
                gameObject().name(), resourcePrefab_);
            // A template without the icon component would otherwise leave a stray object under
            // this one.
            if (made) Engine::Destroy(made);
            // Without this the count would never reach zero and the final callback would never
            // run.
            arrived();
            continue;
        }
        made->transform().SetLocalScale(Engine::Vector3(0.9f, 0.9f, 0.9f));
        icon->Reward(begin, end, arrived);
    }
}

RewardObjectUI* RewardObjectUI::Spawn(Engine::World& world, const Gameplay::UI::RewardType& type, float value,
                                      Engine::Transform& parent, Engine::RectTransform* end,
                                      std::function<void()> onPartReward, std::function<void()> callback) {
    const std::string prefab = type.RewardObjectPrefab();
    Engine::InstantiateOptions options;
    options.parent = &parent;
    Engine::GameObject* made =
        prefab.empty() ? nullptr
                       : world.GetOrCreateSystem<Engine::TemplateInstantiator>().Instantiate(prefab, options);
    RewardObjectUI* object = made ? made->GetComponent<RewardObjectUI>() : nullptr;
    if (!object) {
        Engine::Log::Error(
            "[RewardObjectUI] The reward type {} has no flying object with a RewardObjectUI ('{}'); "
            "the reward completes without icons",
            type.TypeName(), prefab);
        if (made) Engine::Destroy(made);
        if (callback) callback();
        return nullptr;
    }
    // The icons start from the new object itself. A type whose count is 0, as in the base
    // RewardType, completes inside this call, so the callback has run before Spawn returns.
    object->Reward(type.GetUIObjectsCount(value), &object->transform(), end, std::move(onPartReward),
                   std::move(callback));
    return object;
}

Engine::RectTransform* RewardObjectUI::CounterFor(
    const Thornvale::Bowfolk::UI::ParticlesAttractors& attractors, Thornvale::Bowfolk::UI::AttractorKey key) {
    Thornvale::Bowfolk::UI::IParticlesAttractor* attractor = nullptr;
    Engine::Transform* spot =
        attractors.TryGetAttractor(key, attractor) && attractor ? attractor->Transform() : nullptr;
    // A dynamic_cast of null gives null, so this one result covers a missing attractor, a missing
    // spot and a spot that is not a RectTransform.
    auto* counter = dynamic_cast<Engine::RectTransform*>(spot);
    if (!counter)
        Engine::Log::Error("[RewardObjectUI] No counter on screen for the reward icons of attractor {}",
                           static_cast<int>(key));
    return counter;
}

}  // namespace Bowfolk
