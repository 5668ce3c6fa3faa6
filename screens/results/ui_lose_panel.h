#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"

namespace Engine {
class RectTransform;
class Text;
class Transform;
}  // namespace Engine
namespace Thornvale::Wallet {
class IBackpack;
}

namespace Bowfolk {

// The lose screen's panel: it drops in and fades up, then the skull and the coins pop in, the
// battle's gold counts up beside them, and the rewarded-gold and fast-restart buttons follow.
class UILosePanel final : public Engine::Component {
    BOWFOLK_COMPONENT(UILosePanel)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

    // Lifts the panel by offsetY, makes it transparent, shrinks its pieces to nothing and reads
    // "0" gold: where the animation starts from.
    void StartPosition();
    // Plays the panel's entrance at once; the rewarded-gold button only comes up when offered.
    void LoseAnim(bool showAdReward);

    int currentCoins() const { return currentCoins_; }
    const Engine::Sequence& animation() const { return animation_; }

private:
    std::shared_ptr<Thornvale::Wallet::IBackpack> backpack_;

    int offsetY_ = 300;
    float appearanceTime_ = 0.5f;
    float scaleTime_ = 0.3f;
    float coinTime_ = 0.3f;
    Engine::Ref<Engine::Text> coinsCount_;
    Engine::Ref<Engine::Transform> skull_;
    Engine::Ref<Engine::Transform> coins_;
    Engine::Ref<Engine::Transform> buttonContinue_;
    Engine::Ref<Engine::Transform> fastContinue_;

    Engine::Ref<Engine::RectTransform> rect_;
    int currentCoins_ = 0;
    Engine::Sequence animation_;
};

}  // namespace Bowfolk
