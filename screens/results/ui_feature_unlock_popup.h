#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "framework/ui/ui_screen.h"
#include "screens/contracts/i_feature_unlock_popup.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Engine

namespace Bowfolk {

// The notice that a menu feature has opened: the background dims, a padlock over the feature's
// icon shakes and fades while the icon bounces, the header and the name pop in with a burst of
// sparks, and the popup closes by itself after a pause. The player cannot close it early, so the
// back key does nothing here.
class UIFeatureUnlockPopup final : public Thornvale::UI::UIScreen, public IFeatureUnlockPopup {
    BOWFOLK_COMPONENT(UIFeatureUnlockPopup)

public:
    using IFeatureUnlockPopup::kAddressableKey;

    void Setup(const std::string& icon, const std::string& featureName) override;
    // The name label's text: the name in the highlight colour, then " unlocked!".
    static std::string UnlockedText(const std::string& featureName);
    // Punches the icon and then the name label, then starts the close timer; for callers outside
    // the popup's own flow.
    void PlayBounce();

    // Whether the close timer is running (the lock animation has ended).
    bool autoCloseStarted() const { return autoClose_.IsActive(); }
    float autoCloseDelay() const { return autoCloseDelay_; }
    void Visit(Engine::FieldVisitor& v) override;

protected:
    Engine::Sequence PlayShowAnimation() override;
    Engine::Sequence PlayCloseAnimation() override;
    void OnStartClose() override;
    void OnDestroy() override;

private:
    Engine::Sequence LockAnimation();
    void StartAutoClose();
    void KillRunning();

    Engine::Ref<Engine::CanvasGroup> backgroundGroup_;
    Engine::Ref<Engine::Transform> panelRoot_;
    Engine::Ref<Engine::Text> headerLabel_;
    Engine::Ref<Engine::Image> featureIcon_;
    Engine::Ref<Engine::Text> featureNameLabel_;
    Engine::Ref<Engine::Transform> iconContainer_;
    Engine::Ref<Engine::CanvasGroup> lockCanvasGroup_;
    Engine::Ref<Engine::Transform> lockIconTransform_;
    Engine::Ref<Engine::GameObject> unlockParticles_;

    float shakeAngleFrom_ = -20.0f;
    float shakeAngleTo_ = 20.0f;
    int32_t shakeRepeats_ = 4;
    float shakeStepTime_ = 0.07f;
    float lockFadeDuration_ = 0.25f;
    float bouncePunch_ = 0.3f;
    float bounceDuration_ = 0.5f;
    int32_t bounceVibrato_ = 3;
    float bounceElasticity_ = 0.5f;
    float autoCloseDelay_ = 2.5f;
    float closeFadeDuration_ = 0.2f;
    float closeScaleDuration_ = 0.2f;

    Engine::Sequence lock_;
    Engine::Sequence bounce_;
    Engine::Tween autoClose_;
};

}  // namespace Bowfolk
