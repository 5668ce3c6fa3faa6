#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class CanvasGroup;
class Random;
class RectTransform;
class Text;
}  // namespace Engine

namespace Bowfolk {

// One floating text of a lettering pool: rises towards its target and fades out over its
// lifetime, its coin icon nudged sideways by a random amount, then hides and puts everything back
// where it was so the pool can reuse it.
class UILetteringKilled final : public Engine::Component {
    BOWFOLK_COMPONENT(UILetteringKilled)

public:
    // "+" and the coins, rising to the anchored position (0, 1).
    void Setup(int coins);
    // The text, rising 50 above where the lettering stands.
    void Setup(const std::string& text);
    // The text, standing at `startPos` and rising 50 above it.
    void Setup(const std::string& text, const Engine::Vector2& startPos);
    void Show(const Engine::Vector2& target);
    // The generator of the coin icon's nudge; the world's shared one when none is given.
    void UseRandom(std::shared_ptr<Engine::Random> random) { random_ = std::move(random); }

    // Finished showing: free for the pool to reuse.
    bool Showed() const { return showed_; }
    float lifeTime() const { return lifeTime_; }
    Engine::RectTransform* coins() const { return coins_.Get(); }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    void Begin(const std::string& text);
    // Hides the lettering and puts its position and coin icon back (once per showing).
    void Finish();

    Engine::Ref<Engine::Text> coinCount_;
    Engine::Ref<Engine::RectTransform> coins_;
    float lifeTime_ = 3.0f;
    bool showed_ = false;
    Engine::Ref<Engine::RectTransform> rectTransform_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;
    Engine::Vector2 startPosition_;
    float coinOffset_ = 0.0f;
    bool showing_ = false;
    std::shared_ptr<Engine::Random> random_;
    Engine::Tween fade_;
    Engine::Tween move_;
};

}  // namespace Bowfolk
