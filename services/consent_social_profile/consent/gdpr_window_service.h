#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/task.h"

namespace Engine {
class Injector;
class World;
}  // namespace Engine

namespace Platform {
class IUrlOpener;
}

namespace UCM {

class GDPRWindowController;
class UserConsentContext;
class UserConsentLocalization;
class UserConsentSettings;

// The consent manager's terms window: opens it from the settings' template in the chosen
// language, tracks the one on screen, and stores the terms consent when a start-up window is
// accepted. A window from the settings screen only shows the texts and links again.
class GdprWindowService {
public:
    struct Services {
        std::shared_ptr<const UserConsentSettings> settings;
        std::shared_ptr<UserConsentLocalization> localization;
        std::shared_ptr<UserConsentContext> context;
        std::shared_ptr<Platform::IUrlOpener> urlOpener;
        Engine::World* world = nullptr;
    };

    explicit GdprWindowService(Services services);

    bool LastGdprWindowAccepted() const;
    // Completes when the window closes; an empty language code keeps the current language.
    Engine::Task<void> ShowGdprWindow(bool fromSettings, std::string languageCode);
    // Closes a window opened from the settings screen; false for none or a start-up one.
    bool CloseGdprWindow();
    // The start-up terms step: the window, then the accepted terms version stored with the
    // consent (an unanswered window stores nothing).
    Engine::Task<void> ShowTermsAndRecordAcceptance();

    Engine::Ref<GDPRWindowController> activeWindow() const;

private:
    struct State;
    static Engine::Task<void> Show(std::shared_ptr<State> state, bool fromSettings, std::string languageCode);
    static Engine::Task<void> ShowAndRecord(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace UCM
