/*
 * Connects a click to a link: Start subscribes to the button, and Open asks the subclass for the
 * address through Url and passes it to the URL opener. Both dependencies are optional at
 * injection, so they are checked at click time.
 */
#include "services/consent_social_profile/consent/open_gdpr_link_button.h"

#include "engine/core/game_object.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/serialization/field_visitor.h"
#include "engine/ui/button.h"
#include "platform/device/i_url_opener.h"
#include "services/consent_social_profile/consent/user_consent_settings.h"

namespace UCM {

void OpenGDPRLinkButton::Inject(Engine::Injector& injector) {
    settings_ = injector.TryGet<UserConsentSettings>();
    urlOpener_ = injector.TryGet<Platform::IUrlOpener>();
}

void OpenGDPRLinkButton::Visit(Engine::FieldVisitor& v) {
    v.Field("button", button_);
}

void OpenGDPRLinkButton::Start() {
    if (!button_) button_ = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = button_.Get())
        click_ = button->onClick().Subscribe([this] { Open(); });
    else
        Engine::Log::Error("[OpenGDPRLinkButton] No button on '{}'; the link cannot be opened", gameObject().name());
}

void OpenGDPRLinkButton::OnDestroy() {
    // The handler captures this, so it must not stay connected after the component is gone.
    click_.Disconnect();
}

void OpenGDPRLinkButton::Open() {
    if (!settings_ || !urlOpener_) {
        Engine::Log::Error("[OpenGDPRLinkButton] No consent settings or no way to open a link; nothing opens");
        return;
    }
    urlOpener_->OpenURL(Url());
}

std::string OpenPrivacyPolicyButton::Url() const {
    // Open has already ruled out null settings; the empty string covers a call that comes another
    // way.
    return settings() ? settings()->PrivacyLink() : std::string();
}

std::string OpenTermsOfUseButton::Url() const {
    return settings() ? settings()->TermsLink() : std::string();
}

}  // namespace UCM
