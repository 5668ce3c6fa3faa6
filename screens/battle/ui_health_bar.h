#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Bowfolk {

class IUnitsOwner;

// One side bar at the top of the battle screen: a bar whose width follows the share of units
// left (the player's side) or of health left (the enemy's), a trailing bar that shows the loss a
// moment later, a shake on every change, the living-unit count and the side's icon.
class UIHealthBar final : public Engine::Component {
    BOWFOLK_COMPONENT(UIHealthBar)

public:
    // Follows these owners from now on (recounting at every change of their units) and shows the
    // icon; `onlyCountAsPercent` measures living units instead of health.
    void Setup(std::vector<IUnitsOwner*> owners, const std::string& icon, bool onlyCountAsPercent);
    // Sums the owners still there and animates the bar to their share.
    void UpdateOwnersInfo();
    // The bar to `percent` (clamped to 0..1) of its span above minWidth, and the count text.
    void DoAnimation(float percent, int unitCount);
    // The percent of the chosen measure, then the form above.
    void DoAnimation(float currentHealth, float maxHealth, int unitCount, int totalUnitsCount);

    // The share `part` / `whole` in floating point: 0 when the whole is not above 0 (a side that
    // never had units, or bad data), else clamped to 0..1.
    static float Share(float part, float whole);
    // Seconds a change of width takes: waitTime scaled by the old width over the new one; 0 when
    // the new width is not above 0.
    static float DurationFor(float waitTime, float currentWidth, float newWidth);

    bool onlyCountAsPercent() const { return onlyCountAsPercent_; }
    const Engine::Tween& barTween() const { return barTween_; }
    const Engine::Tween& barBackTween() const { return barBackTween_; }
    const Engine::Tween& barShake() const { return barShake_; }
    int minWidth() const { return minWidth_; }
    int maxWidth() const { return maxWidth_; }

    void Visit(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Text> unitsCount_;
    Engine::Ref<Engine::Image> icon_;
    Engine::Ref<Engine::RectTransform> healthBar_;
    Engine::Ref<Engine::RectTransform> whiteBar_;
    float waitTime_ = 0.5f;
    int minWidth_ = 45;
    int maxWidth_ = 385;

    int width_ = 385 - 45;
    int heigth_ = 80;
    bool onlyCountAsPercent_ = false;
    std::vector<Engine::Ref<IUnitsOwner>> unitsOwners_;
    Engine::ConnectionSet ownerConnections_;
    Engine::Tween barTween_;
    Engine::Tween barBackTween_;
    Engine::Tween barShake_;
    // The shake's jolts, off the battle's shared generator.
    Engine::Random shakeRandom_{385};
};

}  // namespace Bowfolk
