#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/contracts/money.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine
namespace Thornvale::Core {
template <typename T>
class IProvider;
}
namespace Thornvale::Wallet {
class IBackpack;
}

namespace Bowfolk {

class Level;
class RWRoulette;

// The animated content of the win screen: the crown, the horns, one row for each thing the
// battle paid with its count rising, then the continue button or the roulette.
class UIWinPanel : public Engine::Component {
    BOWFOLK_COMPONENT(UIWinPanel)

public:
    // Every element in its hidden start state, the panel raised and transparent.
    void StartPosition();
    // The show sequence of what the battle paid; `onRouletteShown` runs once the roulette is in,
    // `onDeclineShown` once its decline button is.
    Engine::Sequence WinAnim(bool showRoulette, bool hasKey,
                             const std::optional<Thornvale::Wallet::Money>& godTokenReward,
                             std::function<void()> onRouletteShown, std::function<void()> onDeclineShown);

    int32_t currentCoins() const { return currentCoins_; }
    int32_t currentGems() const { return currentGems_; }

    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::RectTransform* Rect();
    Engine::Transform* RouletteTransform() const;
    Engine::Transform* DeclineTransform() const;

    std::shared_ptr<Thornvale::Wallet::IBackpack> backpack_;
    std::shared_ptr<Thornvale::Core::IProvider<Level>> levels_;

    int32_t offsetY_ = 300;
    int32_t hornsCloseOffsetY_ = -150;
    float rayRotationTime_ = 0.05f;
    float appearanceTime_ = 0.5f;
    float scaleTime_ = 0.3f;
    float coinTime_ = 0.3f;
    float hornsTime_ = 0.3f;
    Engine::Vector3 nearHornsOpen_;
    Engine::Vector3 farHornsOpen_;
    std::vector<Engine::Ref<Engine::Transform>> horns_;

    Engine::Ref<Engine::Text> coinsCount_, gemsCount_, slingshotTicketsCount_, zeusTokensCount_,
        aresTokensCount_, ymirTokensCount_;
    Engine::Ref<Engine::Transform> crown_, coins_, gems_, slingshotTickets_, heroKey_, zeusTokens_,
        aresTokens_, ymirTokens_;
    Engine::Ref<Engine::Button> buttonContinue_, buttonAdContinue_, buttonAdX2_;
    Engine::Ref<RWRoulette> roulette_;
    Engine::Ref<Engine::Transform> davizerOffer_, noAdsOffer_, rays_;
    Engine::Ref<Engine::Image> x2RewardIcon_;
    std::string x2RewardSprite_, x2RewardSpriteWithGems_;

    Engine::Ref<Engine::RectTransform> rect_;
    Engine::Vector2 restingAnchoredPosition_;
    int32_t currentCoins_ = 0;
    int32_t currentGems_ = 0;
    Engine::Tween raysTween_;
};

}  // namespace Bowfolk
