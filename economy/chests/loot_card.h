#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Meta::LootCards {

// One card of loot (a picture, a name and a count) with its appearance: it pops in from a
// larger scale while fading in, shrinks past its size and springs back under a flash of its
// cover. The chest screen and the god cards result use it.
class LootCard final : public Engine::Component {
    BOWFOLK_COMPONENT(LootCard)

public:
    void Setup(const std::string& logo, const std::string& name, int32_t count,
               const std::string& countPrefix);
    // The reveal on the chest screen: with effects, at once, at showAnimationSpeed.
    void ShowCard();
    // The result row's appearance, at resultAnimationSpeed.
    void AnimateResult(float delay, bool withEffects);
    // Stops the appearance where it is and makes the card invisible.
    void Hide();

    bool IsAppearing() const { return appearance_.IsActive(); }
    float startScale() const { return startScale_; }
    float minScale() const { return minScale_; }
    float startCoverFade() const { return startCoverFade_; }
    float appearanceTime() const { return appearanceTime_; }
    float punchTime() const { return punchTime_; }
    float showAnimationSpeed() const { return showAnimationSpeed_; }
    float resultAnimationSpeed() const { return resultAnimationSpeed_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void PlayAppearance(bool withEffects, float delay, float speed);
    void KillAppearance();
    void SetParticleShown(bool shown);

    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Ref<Engine::Image> lootLogo_;
    Engine::Ref<Engine::Text> nameText_;
    Engine::Ref<Engine::Text> countText_;
    Engine::Ref<Engine::Image> cover_;
    Engine::Ref<Engine::GameObject> appearanceParticle_;
    float startScale_ = 1.3f;
    float minScale_ = 0.8f;
    float startCoverFade_ = 0.33f;
    float appearanceTime_ = 0.0f;
    float punchTime_ = 0.0f;
    float showAnimationSpeed_ = 2.2f;
    float resultAnimationSpeed_ = 1.2f;
    Engine::Sequence appearance_;
};

}  // namespace Meta::LootCards
