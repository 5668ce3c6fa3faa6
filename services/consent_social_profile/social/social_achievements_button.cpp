/*
 * Opens the platform's achievements screen from a UI button. Awake settles which button is meant,
 * OnEnable subscribes to its clicks and OnDisable disconnects, so a click reaches the service only
 * between those two.
 */
#include "services/consent_social_profile/social/social_achievements_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "services/consent_social_profile/contracts/i_social_service.h"

namespace Ombrel::Social {

void SocialAchievementsButton::Inject(Engine::Injector& injector) {
    social_ = injector.TryGet<ISocialService>();
}

void SocialAchievementsButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void SocialAchievementsButton::Awake() {
    // A template that names no button means the one on this object.
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
}

void SocialAchievementsButton::OnEnable() {
    // The handler captures this, so the connection is kept in click_ for OnDisable to end.
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] { OnClick(); });
    else
        Engine::Log::Error(
            "[SocialAchievementsButton] No button on '{}'; the achievements cannot be opened from it",
            gameObject().name());
}

void SocialAchievementsButton::OnDisable() {
    click_.Disconnect();
}

void SocialAchievementsButton::OnClick() {
    // Injection accepts a missing service, so the check is made at each click: the button stays
    // usable and the log says why nothing opens.
    if (!social_) {
        Engine::Log::Error("[SocialAchievementsButton] No games service; the achievements do not open");
        return;
    }
    social_->ShowAchievementUI();
}

}  // namespace Ombrel::Social
