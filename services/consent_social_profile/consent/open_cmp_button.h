#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/routines/owned.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class GameObject;
class SignalBus;
}  // namespace Engine

namespace Bowfolk {
class IUserConsentManager;
}

namespace UCM {

// The consent-settings button: shown only when the privacy-options form may be offered, it opens
// that form once at a time, with a loading view meanwhile, and reports CMPOpeningFailed when the
// opening ended in an error.
class OpenCMPButton final : public Engine::Component {
    BOWFOLK_COMPONENT(OpenCMPButton)

public:
    void Inject(Engine::Injector& injector) override;
    void Visit(Engine::FieldVisitor& v) override;
    void OpenCMP();
    void ShowNoInternetConnection();

    bool inProgress() const { return inProgress_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Owned<void> Open();
    Engine::Routine Watch();

    std::shared_ptr<Engine::SignalBus> SignalBus;
    std::shared_ptr<::Bowfolk::IUserConsentManager> manager_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> loadingView_;
    Engine::Connection click_;
    Engine::Coroutine watcher_;
    bool inProgress_ = false;
    bool successful_ = false;
};

}  // namespace UCM
