#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
}

namespace Platform {
class IUrlOpener;
}

namespace UCM {

class UserConsentSettings;

// A button that opens one of the consent settings' links in the system browser; which link, its
// subclass says. It reads the link when clicked, so it always opens the current one.
class OpenGDPRLinkButton : public Engine::Component {
public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    void Open();

protected:
    void Start() override;
    void OnDestroy() override;
    virtual std::string Url() const = 0;
    const UserConsentSettings* settings() const { return settings_.get(); }

private:
    Engine::Ref<Engine::Button> button_;
    std::shared_ptr<UserConsentSettings> settings_;
    std::shared_ptr<Platform::IUrlOpener> urlOpener_;
    Engine::Connection click_;
};

// Opens the privacy policy.
class OpenPrivacyPolicyButton final : public OpenGDPRLinkButton {
    BOWFOLK_COMPONENT(OpenPrivacyPolicyButton)

protected:
    std::string Url() const override;
};

// Opens the terms of use.
class OpenTermsOfUseButton final : public OpenGDPRLinkButton {
    BOWFOLK_COMPONENT(OpenTermsOfUseButton)

protected:
    std::string Url() const override;
};

}  // namespace UCM
